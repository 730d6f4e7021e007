#pragma once
// The typing statistics of a round, one record per play side: every judged
// key and every completed word is folded into the side's per-key statistics
// and word totals, its perfect-word streak, its typing score and the bonus
// gauge that grants an extra life. The word-box manager calls the handlers
// right after the typing judge answered; the result code merges side 0 into
// the current profile (typing_commit.h).

#include <array>
#include <cstddef>
#include <cstdint>

#include "gamestate/hook_slots.h"
#include "gamestate/judge_stats_view.h"
#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kWordGradeCount = 6;
inline constexpr int kSideItemSlots = 4;
inline constexpr int kUsedItemCapacity = 256;
inline constexpr float kGaugeLimit = 100.0f;
// The most one perfect word adds to the gauge.
inline constexpr float kGaugeStepCap = 8.0f;

// Runs of correct and missed presses of one key.
struct KeyRunRecord {
  std::uint32_t presses;  // correct and missed
  std::uint32_t misses;
  std::uint32_t correct_run;
  std::uint32_t longest_correct_run;
  std::uint32_t miss_run;
  std::uint32_t longest_miss_run;
};
static_assert(sizeof(KeyRunRecord) == 24);

using KeyRunTable = std::array<KeyRunRecord, 256>;

// In memory only; whole-record copies of it are kept by the story results.
struct PlayerTypingStats {
  std::uint8_t played;       // set by the story results for a chapter the side played
  std::uint8_t missed_word;  // a word of the round had a miss
  std::uint8_t damaged;      // the side took damage in the round
  std::uint8_t unused_3;
  std::uint32_t words_completed;
  std::uint32_t perfect_streak;  // words in a row without a miss
  std::uint32_t best_perfect_streak;
  std::uint32_t average_word_value;         // running average, truncated
  std::uint32_t lowest_average_word_value;  // 0 = not yet set
  std::uint32_t highest_average_word_value;
  std::uint32_t reaction_time;                  // the word totals' average, truncated
  std::uint32_t score;                          // typing points of the round
  std::uint32_t grade_counts[kWordGradeCount];  // saturating
  KeyStatsTable keys;
  float gauge;
  float gauge_limit;
  TypingTotals totals;
  KeyRunTable key_runs;
  std::uint32_t active_frames;
  std::uint16_t item_slots[kSideItemSlots];  // 0 = empty
  std::uint16_t pending_items[kSideItemSlots];
  std::uint16_t used_item_count;
  std::uint16_t used_items[kUsedItemCapacity];
  std::uint8_t unused_13130[2];
  // Written by the result screens: the quiz's missed questions (when any)
  // and the play's time in milliseconds.
  std::uint32_t miss_total;
  std::int32_t play_time_ms;
  std::uint8_t reserved[340];
};
static_assert(sizeof(PlayerTypingStats) == 13480);
static_assert(offsetof(PlayerTypingStats, words_completed) == 4);
static_assert(offsetof(PlayerTypingStats, grade_counts) == 36);
static_assert(offsetof(PlayerTypingStats, keys) == 60);
static_assert(offsetof(PlayerTypingStats, gauge) == 6204);
static_assert(offsetof(PlayerTypingStats, totals) == 6212);
static_assert(offsetof(PlayerTypingStats, key_runs) == 6452);
static_assert(offsetof(PlayerTypingStats, active_frames) == 12596);
static_assert(offsetof(PlayerTypingStats, item_slots) == 12600);
static_assert(offsetof(PlayerTypingStats, miss_total) == 13132);
static_assert(offsetof(PlayerTypingStats, play_time_ms) == 13136);

// Side 0 or 1 (any other side gives side 0's record).
PlayerTypingStats& GetPlayerTypingStats(int side);
// The longest perfect streak of any side since the program started.
std::uint32_t GetGameBestPerfectStreak();

// The handlers of the word-box manager. `box` is only passed on to the hooks.
void OnCorrectKeyStats(int side, SingleWordBoxClass* box, const JudgeStatsView& judge);
void OnMissKeyStats(int side, SingleWordBoxClass* box, const JudgeStatsView& judge);
// `grade` 0 to 5, `value` the word's answer to the hit (its shown speed),
// `points` its word score; `target_word_flag` the owning target's word flag
// (a word counts in the grade counters only while it is 0). Nothing happens
// without a box.
void OnWordCompleteStats(int side, SingleWordBoxClass* box, const JudgeStatsView& judge,
                         std::uint8_t target_word_flag, int grade, int value, int points);

// The word's speed, acceleration, accuracy, genre, reaction and judgement.
void UpdateWordTotals(const JudgeStatsView& judge, TypingTotals& totals);
// Each logged key's interval and hit ratio into its key record.
void AddKeyLogToKeyStats(const StatsKeyLog& log, KeyStatsTable& table);

// Each frame: counts the frame while play is timed and nothing is open on
// the game-state stack.
void CountActiveFrame(int side);
// A judgement of a game mode: success or failure.
void CountJudgementSuccess(int side);
void CountJudgementFailure(int side);

// The whole record 0, the gauge limit 100.
void ClearSideTypingStats(int side);
// Clears the record and gives the side its starting items.
void StartSideRound(int side);
// A round that goes on from the one before (the story's next chapter): the
// record cleared, but the items the side carries, waits for and has used
// kept as they are.
void StartSideFollowingRound(int side);
// Both sides' key tables and word totals 0.
void ClearRoundKeyStats();
// Side 0's key runs into its word totals, once per round.
void SummariseKeyStreaks();
// Back to the state at program start: both records cleared and no best
// streak of the game yet.
void ResetTypingStatsState();

}  // namespace kwal
