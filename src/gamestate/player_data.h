#pragma once
// One player profile as stored in the save file: a byte-exact record of
// 522,896 bytes. Four of them and a guest profile live in the game record
// (user_data.h). Sub-blocks whose contents belong to other parts of the game
// (result entries, clone records, award records, progress flags) are kept as
// bytes of the right size here and read through those parts' services.

#include <array>
#include <cstddef>
#include <cstdint>

#include "gamestate/le_field.h"
#include "gamestate/local_time_record.h"
#include "gamestate/option_block.h"

namespace kwal {

inline constexpr std::size_t kProfileKeyTableSize = 1024;
inline constexpr int kRecordTableCount = 59;
inline constexpr int kTopRecordsPerTable = 10;
inline constexpr int kHistoryEntriesPerTable = 50;
inline constexpr int kAbilityHistoryEntries = 100;
inline constexpr int kCloneSlotCount = 9;
inline constexpr int kAwardRecordCount = 256;
inline constexpr int kProfileValueCount = 255;
inline constexpr int kCarriedItemCount = 4;

// A clone opponent's record (network services).
struct CloneRecord {
  std::uint8_t bytes[8152];
};
static_assert(sizeof(CloneRecord) == 8152);

// One entry of a top-10 table or a play history, written by the result and
// profile screens.
struct RecordEntry {
  std::uint8_t bytes[120];
};
static_assert(sizeof(RecordEntry) == 120);

// One achievement or unlock record (award system).
struct AwardRecord {
  std::uint8_t state;  // 1 = earned; bit 7 = already shown
  std::uint8_t unused;
  LocalTimeRecord earned;  // system time (UTC) when it was earned
};
static_assert(sizeof(AwardRecord) == 18);

// Per-key typing totals, indexed by key code.
struct KeyTotalsRecord {
  LeU32 count;  // presses measured
  std::uint8_t unused[4];
  LeF64 average_interval;  // ms to the previous key, divided by (misses + 1)
  LeF64 hit_ratio;         // average of 1 / (misses + 1)
};
static_assert(sizeof(KeyTotalsRecord) == 24);

// Per-key records of all 256 key codes.
using KeyStatsTable = std::array<KeyTotalsRecord, 256>;
static_assert(sizeof(KeyStatsTable) == 256 * 24);

struct GenreTotals {
  LeU32 words;
  std::uint8_t unused[4];
  LeF64 clean_words;  // a floating sum
};
static_assert(sizeof(GenreTotals) == 16);

// The word totals of a round or a profile.
struct TypingTotals {
  LeU32 speed_count;
  std::uint8_t unused_4[4];
  LeF64 adjusted_speed;  // keys per minute, x 1.3 when the input method is not romaji
  LeF64 speed;
  LeU32 acceleration_count;
  std::uint8_t unused_28[4];
  LeF64 adjusted_first_half_speed;
  LeF64 adjusted_second_half_speed;
  LeF64 first_half_speed;
  LeF64 second_half_speed;
  LeF64 second_half_time;  // ms
  LeU32 accuracy_count;
  std::uint8_t unused_76[4];
  LeF64 accuracy;  // keys / (keys + misses)
  LeU32 reaction_count;
  std::uint8_t unused_92[4];
  LeF64 reaction_time;  // ms from a word's appearance to its first key
  LeU32 judgement_count;
  LeU32 judgement_successes;
  LeU32 key_run_count;
  std::uint8_t unused_116[4];
  LeF64 longest_run_average;
  LeF64 long_run_keys_average;
  LeF64 weak_keys_average;
  GenreTotals genres[6];
};
static_assert(sizeof(TypingTotals) == 240);
static_assert(offsetof(TypingTotals, adjusted_speed) == 8);
static_assert(offsetof(TypingTotals, acceleration_count) == 24);
static_assert(offsetof(TypingTotals, second_half_time) == 64);
static_assert(offsetof(TypingTotals, accuracy) == 80);
static_assert(offsetof(TypingTotals, reaction_time) == 96);
static_assert(offsetof(TypingTotals, judgement_successes) == 108);
static_assert(offsetof(TypingTotals, longest_run_average) == 120);
static_assert(offsetof(TypingTotals, weak_keys_average) == 136);
static_assert(offsetof(TypingTotals, genres) == 144);

struct AbilityHistoryEntry {
  LeU32 valid;  // 1
  LeF32 typing_score;
  LeF32 abilities[9];
  LeF32 genre_scores[6];
};
static_assert(sizeof(AbilityHistoryEntry) == 68);

struct PlayerData {
  std::uint8_t in_use;    // 0 = empty slot
  std::uint8_t name[32];  // Shift-JIS, zero-terminated
  std::uint8_t age;
  LeU16 birth_year;
  std::uint8_t birth_month;
  std::uint8_t birth_day;
  std::uint8_t unused_38[4];
  std::uint8_t creation_choices[2];
  LeU16 profile_values[kProfileValueCount];  // value 1 is never left 0
  LeU16 carried_items[kCarriedItemCount];    // item ids
  LeU16 backpack_item;                       // 1 to 20
  std::uint8_t unused_564[2];
  LeU16 profile_code;  // 49 or 52, from the first creation choice
  std::uint8_t unused_568[8];
  KeyStatsTable key_totals;
  std::uint8_t key_totals_unused[24];
  TypingTotals word_totals;
  RecordEntry top_records[kRecordTableCount][kTopRecordsPerTable];
  RecordEntry play_histories[kRecordTableCount][kHistoryEntriesPerTable];  // newest first
  AbilityHistoryEntry ability_history[kAbilityHistoryEntries];             // newest first
  std::uint8_t progress_flags[584];
  OptionBlock options;
  std::uint8_t selected_clone_index;
  CloneRecord clones[kCloneSlotCount];
  LeU32 experience_points;
  std::uint8_t daily_award_counter;
  std::uint8_t unused_512557;
  AwardRecord achievements[kAwardRecordCount];
  AwardRecord unlocks[kAwardRecordCount];
  LocalTimeRecord last_daily_reset;
  std::uint8_t key_table[kProfileKeyTableSize];  // zero-terminated character list
  std::uint8_t unused_522814[14];
  LeU32 play_time_ms;
  std::uint8_t unused_522832[28];
  LocalTimeRecord creation_time;
  LocalTimeRecord second_time;  // equal to the creation time at creation
  std::uint8_t unused_522892[4];
};

static_assert(sizeof(PlayerData) == 522896);
static_assert(offsetof(PlayerData, name) == 1);
static_assert(offsetof(PlayerData, age) == 33);
static_assert(offsetof(PlayerData, birth_year) == 34);
static_assert(offsetof(PlayerData, birth_month) == 36);
static_assert(offsetof(PlayerData, birth_day) == 37);
static_assert(offsetof(PlayerData, creation_choices) == 42);
static_assert(offsetof(PlayerData, profile_values) == 44);
static_assert(offsetof(PlayerData, carried_items) == 554);
static_assert(offsetof(PlayerData, backpack_item) == 562);
static_assert(offsetof(PlayerData, profile_code) == 566);
static_assert(offsetof(PlayerData, key_totals) == 576);
static_assert(offsetof(PlayerData, word_totals) == 6744);
static_assert(offsetof(PlayerData, top_records) == 6984);
static_assert(offsetof(PlayerData, play_histories) == 77784);
static_assert(offsetof(PlayerData, ability_history) == 431784);
static_assert(offsetof(PlayerData, progress_flags) == 438584);
static_assert(offsetof(PlayerData, options) == 439168);
static_assert(offsetof(PlayerData, selected_clone_index) == 439183);
static_assert(offsetof(PlayerData, clones) == 439184);
static_assert(offsetof(PlayerData, experience_points) == 512552);
static_assert(offsetof(PlayerData, daily_award_counter) == 512556);
static_assert(offsetof(PlayerData, achievements) == 512558);
static_assert(offsetof(PlayerData, unlocks) == 517166);
static_assert(offsetof(PlayerData, last_daily_reset) == 521774);
static_assert(offsetof(PlayerData, key_table) == 521790);
static_assert(offsetof(PlayerData, play_time_ms) == 522828);
static_assert(offsetof(PlayerData, creation_time) == 522860);
static_assert(offsetof(PlayerData, second_time) == 522876);

// An empty profile: all bytes 0, an empty key table, the default options,
// profile value 1 and the backpack item 1.
void ResetPlayerData(PlayerData& profile);
// The same on a profile whose bytes are all zero already.
void FillEmptyPlayerData(PlayerData& zeroed_profile);

}  // namespace kwal
