#pragma once
// The sound-effect tables: which file a 32-bit effect key plays. Two sets,
// the plain starts (`PlaySe`) and the starts with a handle
// (`PlaySeWithHandle`), each a common table and one table per stage area,
// every table ended by the key -1.
//
// Apart from the 43 keys (n << 12) | 0xFFF of the common play table, a key is
// (index << 16) | group. A row names an effect file, or one of two markers:
// "SEUNKNOWN" (the key plays nothing) and "SELOOPOFF" (the key stops the
// looping effect whose key is the row's value). A looping row's SELOOPOFF row
// follows it, one index higher.

#include <cstdint>
#include <span>

namespace kwal {

struct SeTableEntry {
  std::int32_t key;
  const char* name;
  // 0 one-shot, 1 looping; for a SELOOPOFF row, the key of the loop it stops.
  std::int32_t value;
};

inline constexpr std::int32_t kSeTableEnd = -1;
inline constexpr std::int32_t kSeOneShot = 0;
inline constexpr std::int32_t kSeLooping = 1;

inline constexpr char kSeUnknown[] = "SEUNKNOWN";
inline constexpr char kSeLoopOff[] = "SELOOPOFF";

// The effect files the rows name (RIFF WAVE content despite the extension).
inline constexpr char kSeFileKey[] = "media\\se_key.aif";
inline constexpr char kSeFileMiss[] = "media\\se_miss.aif";
inline constexpr char kSeFileWord[] = "media\\se_word.aif";
inline constexpr char kSeFileCursor[] = "media\\se_cursor.aif";
inline constexpr char kSeFileDecide[] = "media\\se_decide.aif";
inline constexpr char kSeFileCancel[] = "media\\se_cancel.aif";
inline constexpr char kSeFileShot[] = "media\\se_shot.aif";
inline constexpr char kSeFileHit[] = "media\\se_hit.aif";
inline constexpr char kSeFileAlarmLoop[] = "media\\se_alarm_loop.aif";
// The human-type enemies' voices: a moan, a second moan, the shout of an
// attack, a footstep, the grunt of a hit and the death cry.
inline constexpr char kSeFileEnemyMoan[] = "media\\se_enemy_moan.aif";
inline constexpr char kSeFileEnemySecondMoan[] = "media\\se_enemy_moan2.aif";
inline constexpr char kSeFileEnemyAttack[] = "media\\se_enemy_attack.aif";
inline constexpr char kSeFileEnemyStep[] = "media\\se_enemy_step.aif";
inline constexpr char kSeFileEnemyHit[] = "media\\se_enemy_hit.aif";
inline constexpr char kSeFileEnemyDeath[] = "media\\se_enemy_death.aif";
// Effects the word quizzes name by file; each has its own key of the common
// play table (see the quiz's sound keys).
inline constexpr char kSeFileBoardShown[] = "media\\reload2mirt.aif";
inline constexpr char kSeFileItemsRecalled[] = "media\\item_d2.aif";
inline constexpr char kSeFileNoMiss[] = "media\\KWL_congratulation.aif";
// The fifth boss's own: its positioned crackle, its minions' launches,
// bursts and lightning, and the shattering guard.
inline constexpr char kSeFileArcCrackle[] = "media\\se_arc_kuttuki.aif";
inline constexpr char kSeFileShotLaunch[] = "media\\se_lsbs_shot10.aif";
inline constexpr char kSeFileShotHoming[] = "media\\se_lsbs_shot11.aif";
inline constexpr char kSeFileShotBurst[] = "media\\se_tama_koware.aif";
inline constexpr char kSeFileGlass[] = "media\\se_glass1.aif";
inline constexpr char kSeFileThunderLow[] = "media\\se_thunder_06.aif";
inline constexpr char kSeFileThunderHigh[] = "media\\se_thunder_07.aif";
// Its other one-shots (rows 0x37 to 0x49: shots, hits, the patterns'
// sounds, the roulette's) and its four loops (rows 0x6F, 0x71, 0x73 and
// 0x75, each stopped by the row after it), each in a file of its own named
// after the sound.
inline constexpr const char* kBoss5SeFiles[] = {
    "media\\se_lsbs_shot1.aif",     "media\\se_lsbs_shot9.aif",      "media\\se_bullet_met4.aif",
    "media\\se_bullet_met5.aif",    "media\\se_las_dmgs01.aif",      "media\\se_las_dmgl02.aif",
    "media\\se_thunder_01.aif",     "media\\se_gls_tobi.aif",        "media\\se_lsbs_mov1.aif",
    "media\\se_lsbs_mov2.aif",      "media\\se_las_danmatuma03.aif", "media\\se_las_danmatuma02.aif",
    "media\\se_bobobo.aif",         "media\\se_flash.aif",           "media\\se_lsbs_explosion.aif",
    "media\\se_little_chrg_01.aif", "media\\se_little_chrg_03.aif",  "media\\se_rrte_stop_01.aif",
    "media\\se_roulette_revol.aif",
};
inline constexpr const char* kBoss5LoopFiles[] = {
    "media\\se_lfe_loop.aif",
    "media\\se_wind1.aif",
    "media\\se_engy_chrg_02.aif",
    "media\\se_lsbs_mov3.aif",
};

enum class SeSet { kPlay, kHandle };

inline constexpr std::int32_t kSeAreaCount = 8;
inline constexpr std::int32_t kNoSeArea = -1;

// The tables, each with its end row.
std::span<const SeTableEntry> GetCommonSeTable(SeSet set);
// Empty for an area outside 0..7.
std::span<const SeTableEntry> GetAreaSeTable(SeSet set, std::int32_t area);

// The area whose table a stage's effects come from; kNoSeArea for a stage
// of no area. The play set counts a few more stages than the handle set.
std::int32_t GetSeStageArea(SeSet set, std::int32_t stage_number);

// The row of `key` in `table` (walked to its end row), or null. Sets the
// current row value to the row's value, -1 when not found.
const SeTableEntry* FindSeTableEntry(std::span<const SeTableEntry> table, std::int32_t key);
std::int32_t GetCurrentSeRowValue();

// The data behind GetCommonSeTable and GetAreaSeTable (se_tables_*.cpp).
std::span<const SeTableEntry> CommonPlaySeRows();
std::span<const SeTableEntry> CommonHandleSeRows();
std::span<const SeTableEntry> AreaPlaySeRows(std::int32_t area);
std::span<const SeTableEntry> AreaHandleSeRows(std::int32_t area);

}  // namespace kwal
