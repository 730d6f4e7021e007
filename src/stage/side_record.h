#pragma once
// The two play sides (side 0 the local keyboard, side 1 the second keyboard or
// the clone opponent): each has a `PlayerSideRecord` with its play state,
// lives, score, key and hit counts, continue bookkeeping, aim and the data of
// its damage and shot effects; beside them stand the side globals. The typing
// core, the display, the enemies and the game modes read and write the
// fields; the in-game player runs the side state machine over them.

#include <cstddef>
#include <cstdint>

#include "typing/play_sides.h"

namespace kwal {

class PlayerTask;

inline constexpr int kPlaySideCount = 2;
inline constexpr int kSideStageStatusCount = 7;  // stage numbers 0 to 6
inline constexpr int kSideShotEffectCount = 3;
inline constexpr int kGradedStageCount = 88;
inline constexpr int kKillGradeCount = 5;

// Stage status values before the result screens write an outcome.
inline constexpr std::int32_t kStageNotEntered = 6;
inline constexpr std::int32_t kStageEntered = 5;

// One of the side's three shot effects.
struct SideShotEffect {
  std::int16_t side;
  std::int16_t active;
  float direction_x;
  float direction_y;
  float direction_z;
  std::int32_t yaw;  // 16-bit angles
  std::int32_t pitch;
  std::int32_t roll;
  std::int32_t age;  // frames
};
static_assert(sizeof(SideShotEffect) == 32);

// The side's on-screen damage effect.
struct SideDamageEffect {
  std::int32_t active;
  std::int32_t frames;
  float screen_x;
  std::int32_t kind;
  std::int32_t sides_at_hit;  // sides in the game when the hit came
  std::int32_t penalty;
  std::int32_t roll;
  std::int32_t pending;  // set by `DamagePlayer`
  std::int32_t source;   // the attack code
  std::int32_t time_penalty;
  std::int32_t hurt_voice_index;
};
static_assert(sizeof(SideDamageEffect) == 44);

// `PlayerSideRecord`. Laid out field for field as the game's 2,124-byte record,
// in which the owner pointer took 4 bytes; here it takes a native pointer.
struct PlayerSideRecord {
  PlayerTask* owner;
  std::int32_t side;
  std::int32_t state;        // player state 0 to 13
  std::int32_t saved_state;  // entered after the please-wait state
  std::int32_t flags;        // 0x1 started or joined in this game, 0x2 the game was played by both sides
  std::int32_t lives;        // 0 to 9 (life mode)
  std::int32_t lives_at_start;
  std::int32_t score;  // word score total
  std::int32_t stage_statuses[kSideStageStatusCount];
  std::int32_t frames_in_play;  // in state 5 while play is active
  std::int32_t qualified;       // 1 after 30 seconds of play with at least 10 successes
  std::int32_t invincible_frames;
  std::int32_t continues;
  std::int32_t continue_counter;  // 0x9fff at the start of a countdown, -68 a frame
  std::int32_t game_over_timer;
  std::int32_t damage_count;
  float aim_x;  // the last shot's aim point, screen units from the centre
  float aim_y;
  std::int32_t shot_flag;  // fired this frame
  std::int32_t magazine;
  std::int32_t magazine_companion;
  std::int32_t total_keys;       // attempts: keys judged (once each) and shots fired
  std::int32_t correct_keys;     // successes: correct and completing keys, frames whose shot reached a target
  std::int32_t hits_this_frame;  // targets hit or defeated by the side; cleared every frame
  std::int32_t earlier_attempts;
  std::int32_t earlier_successes;
  SideShotEffect shot_effects[kSideShotEffectCount];
  std::int16_t next_shot_effect;
  SideDamageEffect damage_effect;
  std::int32_t stage_grade_counters[kGradedStageCount][kKillGradeCount];
  std::int32_t effect_flags[2];  // the bonus displays' pending flags
  std::int32_t icon_frame;
  std::int16_t life_notice_frames;  // 34 at start
  std::int16_t life_notice_lives_before;
  std::int32_t display_flags;  // 0x2 blink the join prompt
  std::int32_t player_rank;    // 0 to 6, written by the rank display; 6 for a side that did not play
  // Bit 0: a mode controller (time attack, the staff roll, the word quiz,
  // boss mode) runs the side; every stage start clears it. Whether the side
  // played is bit 0x1 of `flags`.
  std::int32_t mode_flags;
  // The rest of the game's record: fields that other parts of play keep in
  // it and name when they are built.
  std::int32_t further_fields[16];
};

// The game's offsets, for a record whose owner took 4 bytes.
inline constexpr std::size_t kSideRecordBase = offsetof(PlayerSideRecord, side) - 4;
static_assert(offsetof(PlayerSideRecord, score) - kSideRecordBase == 28);
static_assert(offsetof(PlayerSideRecord, stage_statuses) - kSideRecordBase == 32);
static_assert(offsetof(PlayerSideRecord, frames_in_play) - kSideRecordBase == 60);
static_assert(offsetof(PlayerSideRecord, aim_x) - kSideRecordBase == 88);
static_assert(offsetof(PlayerSideRecord, total_keys) - kSideRecordBase == 108);
static_assert(offsetof(PlayerSideRecord, correct_keys) - kSideRecordBase == 112);
static_assert(offsetof(PlayerSideRecord, shot_effects) - kSideRecordBase == 128);
static_assert(offsetof(PlayerSideRecord, next_shot_effect) - kSideRecordBase == 224);
static_assert(offsetof(PlayerSideRecord, damage_effect) - kSideRecordBase == 228);
static_assert(offsetof(PlayerSideRecord, stage_grade_counters) - kSideRecordBase == 272);
static_assert(offsetof(PlayerSideRecord, effect_flags) - kSideRecordBase == 2032);
static_assert(offsetof(PlayerSideRecord, icon_frame) - kSideRecordBase == 2040);
static_assert(offsetof(PlayerSideRecord, life_notice_frames) - kSideRecordBase == 2044);
static_assert(offsetof(PlayerSideRecord, display_flags) - kSideRecordBase == 2048);
static_assert(sizeof(PlayerSideRecord) - kSideRecordBase == 2124);

// The side globals.
struct SideGlobals {
  int play_style = kNobodyPlays;                  // the side setting, set every frame by `PostPlayerTask`
  std::int16_t playing_side_count = 0;            // in play with lives left
  std::int16_t sides_in_game = 0;                 // started or joined, not yet out of continues
  int player_count_mode = 0;                      // per stage; 2 after `EVENT_PCCHG`
  int notice_side = -1;                           // -1 none
  std::uint8_t damage_lock[kPlaySideCount] = {};  // damage refused while set
  int waiting[kPlaySideCount] = {};               // counting down to a continue, or free to join
  int kills = 0;
  float kill_distance_sum = 0.0f;
  int kill_value_sum = 0;
  int item_pickups = 0;
  int penalty_total = 0;  // lives lost (life mode) or penalty frames (time mode)
  int no_damage_run = 0;  // frames of active play since the last damage
  int longest_no_damage_run = 0;
};

// Side 0 or 1; any other number gives side 0's record. Both start in player
// state 9 (not playing).
PlayerSideRecord& GetSideRecord(int side);
// Both records and the side globals as the program starts with them.
void ResetSideRecords();

// The player state of side 0 or 1 (4 to 8 while the side takes part in the
// stage, 4 waiting to continue, 9 not playing). Other sides read 9 and are
// not written.
int GetSidePlayState(int side);
void SetSidePlayState(int side, int state);
// `IsSideActive`: the side's play state is 4 to 8 (it takes part in the stage).
bool IsSideActive(int side);
SideGlobals& GetSideGlobals();

// The side records as the typing core sees them: judged keys counted per
// side, word scores, the play style. Stage play hands this to
// `SetPlaySides` (typing/play_sides.h).
PlaySides& GetSideRecordBook();

}  // namespace kwal
