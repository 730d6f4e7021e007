/*
 * Collects both sides' typing statistics from the events of play. Key events update per-key runs,
 * score and streak; a completed word folds its key log into running averages, fills the gauge and
 * ends with a hook call. The results live in one record per side, next to a best streak shared by
 * both sides. SummariseKeyStreaks condenses side 0's runs into the totals, so it has to run before
 * those totals are merged or cleared.
 */
#include "gamestate/typing_stats.h"

#include <algorithm>
#include <cstring>

#include "gamestate/game_record.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_averages.h"

namespace kwal {
namespace {

constexpr std::uint32_t kGaugeHudPart = 0x40;
constexpr std::int32_t kBonusLifeSound = 0x1AFFF;
// The gauge does not fill on this drill stage.
constexpr std::int16_t kNoGaugeStage = 34;
constexpr std::uint32_t kKeyPoints = 10;
// Words this light are too short to time.
constexpr std::uint32_t kMinSpeedWordWeight = 40;
// The least that gives both halves an interval: with 4 keys, interval 1 falls in the first half
// and intervals 2 and 3 in the second, while 3 keys would leave the first half empty.
constexpr int kMinAccelerationKeys = 4;
constexpr std::int32_t kMaxReactionMs = 30000;
constexpr std::int32_t kRightAnswer = 0x2000;
constexpr std::int32_t kWrongAnswer = 0x4000;
// Keeps one very long run from dominating the average; a run of 80 counts as 50.
constexpr std::uint32_t kLongestRunCap = 50;
constexpr std::uint32_t kLongRun = 10;
constexpr double kWeakKeyMissShare = 0.2;

// Zero is not a valid start for gauge_limit: an empty gauge would already count as full.
std::array<PlayerTypingStats, 2> MakeClearedRecords() {
  std::array<PlayerTypingStats, 2> records{};
  for (PlayerTypingStats& stats : records) stats.gauge_limit = kGaugeLimit;
  return records;
}

std::array<PlayerTypingStats, 2> g_stats = MakeClearedRecords();
// The best of both sides. Clearing a side's record leaves it alone; ResetTypingStatsState sets it
// to 0.
std::uint32_t g_game_best_streak = 0;

bool IsSide(int side) { return side == 0 || side == 1; }

// The judge's character code as the statistics count it.
std::int8_t KeyCode(std::int32_t key) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(key)); }

std::uint8_t KeyByte(std::int32_t key) { return static_cast<std::uint8_t>(key); }

// Undoes the sign of KeyCode. Callers test for a code above 0 first, so bytes from 128 up,
// negative as signed values, never reach a table through here.
std::uint8_t TableIndex(std::int8_t code) { return static_cast<std::uint8_t>(code); }

// The keys of a valid log came after the word appeared, and in order.
bool IsValidKeyLog(const StatsKeyLog& log) {
  // Equal times pass, as in a word of one key, where the first key is also the last.
  return log.first_key_time >= log.appearance_time && log.last_key_time >= log.first_key_time;
}

// The entries up to the first code 0.
int LoggedKeyCount(const StatsKeyLog& log) {
  int count = 0;
  while (count < kStatsKeyLogSize && log.entries[count].code != 0) ++count;
  return count;
}

bool WordHadMiss(const StatsKeyLog& log) {
  const int count = LoggedKeyCount(log);
  for (int i = 0; i < count; ++i) {
    if (log.entries[i].misses > 0) return true;
  }
  return false;
}

// The time from the previous key, shared among the key and the misses before it.
std::int32_t KeyInterval(const StatsKeyLog& log, int i) {
  const StatsKeyLogEntry& entry = log.entries[i];
  // The index must be at least 1. A key 300 ms after the previous one with 2 misses before it
  // gives 300 / 3 = 100 ms.
  return (entry.time - log.entries[i - 1].time) / (entry.misses + 1);
}

// One perfect word adds a little over 1 at the start of a streak and more as
// the streak grows, up to 8; the first word of a streak adds a hundredth
// more.
float GaugeStep(std::uint32_t streak) {
  // Squared as a double, since a 32-bit product would overflow at a streak of 65536. Streak 10
  // gives 0.740349 + 1 = 1.740349; the cap of 8 takes hold from streak 31.
  const double square = static_cast<double>(streak) * static_cast<double>(streak);
  double step = std::min(square * 0.00740349 + 1.0, static_cast<double>(kGaugeStepCap));
  if (streak == 1) step += 0.01;
  return static_cast<float>(step);
}

void UpdateSpeed(const StatsKeyLog& log, bool adjusted, TypingTotals& totals) {
  std::int64_t sum = 0;
  std::int64_t intervals = 0;
  // Starts at the second key, because the first has no key before it; its delay is measured as
  // reaction time instead.
  for (int i = 1; i < kStatsKeyLogSize && log.entries[i].code != 0; ++i) {
    sum += KeyInterval(log, i);
    ++intervals;
  }
  // Keys that came within the same millisecond have no speed to measure.
  if (intervals == 0 || sum <= 0) return;
  // Intervals of 200 and 300 ms average 250 ms, which makes 240 keys per minute.
  const double speed = 60000.0 / (static_cast<double>(sum) / static_cast<double>(intervals));
  // Both folds need the count from before this word, so it is read once and raised after them.
  const std::uint32_t count = totals.speed_count;
  FoldAverage(totals.speed, count, speed);
  FoldAverage(totals.adjusted_speed, count, AdjustedSpeed(speed, adjusted));
  totals.speed_count = count + 1;
}

// Compares typing speed in the two halves of a word. Unlike UpdateSpeed it uses the full time
// between keys, without sharing it among misses. All the rejections come before the first fold, so
// the five averages always cover the same words and can share one count.
void UpdateAcceleration(const StatsKeyLog& log, bool adjusted, TypingTotals& totals) {
  int keys = 0;
  while (keys < kStatsKeyLogSize && log.entries[keys].code > 0) ++keys;
  if (keys < kMinAccelerationKeys) return;
  std::int64_t first_sum = 0;
  std::int64_t first_count = 0;
  std::int64_t second_sum = 0;
  std::int64_t second_count = 0;
  for (int i = 1; i < keys; ++i) {
    if (log.entries[i].time == 0) continue;
    const std::int64_t interval = log.entries[i].time - log.entries[i - 1].time;
    // Interval i ends at key i, so with 8 keys intervals 1 to 3 belong to the first half and 4 to
    // 7 to the second.
    if (i < keys / 2) {
      first_sum += interval;
      ++first_count;
    } else {
      second_sum += interval;
      ++second_count;
    }
  }
  if (first_count == 0 || second_count == 0) return;
  const double first = static_cast<double>(first_sum) / static_cast<double>(first_count);
  const double second = static_cast<double>(second_sum) / static_cast<double>(second_count);
  // Also keeps zero and negative means, from keys with equal or disordered times, out of the
  // divisions below.
  if (first < 1.0 || second < 1.0) return;
  // What remains of the typing time after the first half's intervals: keys from 1000 to 1900 ms
  // with a first half of 300 ms leave 600 ms.
  const std::int64_t second_half_time =
      static_cast<std::int64_t>(log.last_key_time) - log.first_key_time - first_sum;
  if (second_half_time == 0) return;
  const std::uint32_t count = totals.acceleration_count;
  FoldAverage(totals.first_half_speed, count, 60000.0 / first);
  FoldAverage(totals.second_half_speed, count, 60000.0 / second);
  FoldAverage(totals.adjusted_first_half_speed, count, AdjustedSpeed(60000.0 / first, adjusted));
  FoldAverage(totals.adjusted_second_half_speed, count, AdjustedSpeed(60000.0 / second, adjusted));
  FoldAverage(totals.second_half_time, count, static_cast<double>(second_half_time));
  totals.acceleration_count = count + 1;
}

void UpdateAccuracyAndGenre(const JudgeStatsView& judge, TypingTotals& totals) {
  const StatsKeyLog& log = judge.key_log;
  const int keys = LoggedKeyCount(log);
  if (judge.unit_count <= 1 || keys == 0) return;
  std::int64_t misses = 0;
  int clean_keys = 0;
  for (int i = 0; i < keys; ++i) {
    misses += log.entries[i].misses;
    // A key is clean or not, however many misses it had. By the 90 percent test below, a word of
    // up to 10 keys needs all of them clean, while 19 of 20 is enough (190 > 180).
    if (log.entries[i].misses == 0) ++clean_keys;
  }
  const std::uint32_t count = totals.accuracy_count;
  // 9 keys with 1 miss give 9 / 10 = 0.9.
  FoldAverage(totals.accuracy, count, static_cast<double>(keys) / static_cast<double>(keys + misses));
  totals.accuracy_count = count + 1;

  // A word with a genre outside the table has still counted towards accuracy above.
  if (judge.genre < 0 || judge.genre >= kTypingGenreCount) return;
  GenreTotals& genre = totals.genres[judge.genre];
  genre.words = genre.words + 1;
  // Clean: more than 90 percent of the keys came without a miss.
  if (clean_keys * 10 > keys * 9) genre.clean_words = genre.clean_words + 1.0;
}

void UpdateReaction(const StatsKeyLog& log, TypingTotals& totals) {
  const std::int64_t reaction = static_cast<std::int64_t>(log.first_key_time) - log.appearance_time;
  // Both limits are excluded: a key in the same millisecond as the word, or one 30 seconds later,
  // is not a reaction.
  if (reaction <= 0 || reaction >= kMaxReactionMs) return;
  const std::uint32_t count = totals.reaction_count;
  FoldAverage(totals.reaction_time, count, static_cast<double>(reaction));
  totals.reaction_count = count + 1;
}

void UpdateJudgement(std::int32_t outcome_flags, TypingTotals& totals) {
  // One judgement is counted if either answer bit is set, and a success whenever the right-answer
  // bit is. Word quiz stages are left out here; CountJudgementSuccess and CountJudgementFailure
  // count without a stage test.
  if ((outcome_flags & (kRightAnswer | kWrongAnswer)) == 0 || IsBrainStage()) return;
  totals.judgement_count = totals.judgement_count + 1;
  if ((outcome_flags & kRightAnswer) != 0) totals.judgement_successes = totals.judgement_successes + 1;
}

// Wipes the whole record, items included; a caller that wants to keep something must copy it out
// first.
void ClearRecord(PlayerTypingStats& stats) {
  std::memset(&stats, 0, sizeof(stats));
  stats.gauge_limit = kGaugeLimit;
}

void FillGauge(int side, PlayerTypingStats& stats) {
  RecordServicesHost& host = GetRecordServicesHost();
  if ((host.HudPartMask(side) & kGaugeHudPart) == 0) return;
  // The step depends on the streak, so the caller must already have counted this word in it.
  stats.gauge += GaugeStep(stats.perfect_streak);
  if (GetStageNumber() == kNoGaugeStage) stats.gauge = 0.0f;
  // Below the limit nothing more happens. At or above it the side gains one life and the gauge
  // restarts from 0, without carrying the excess over.
  if (stats.gauge < stats.gauge_limit) return;
  host.QueueHudRequestSet(side);
  stats.gauge = 0.0f;
  host.AddPlayerLife(side, 1);
  PlaySeByKey(kBonusLifeSound);
}

void CountPerfectWord(int side, PlayerTypingStats& stats) {
  ++stats.perfect_streak;
  GetRecordServicesHost().QueueHudStreak(side, stats.perfect_streak);
  stats.best_perfect_streak = std::max(stats.best_perfect_streak, stats.perfect_streak);
  g_game_best_streak = std::max(g_game_best_streak, stats.perfect_streak);
  FillGauge(side, stats);
}

void CountWord(PlayerTypingStats& stats, std::uint8_t target_word_flag, int grade, int value, int points) {
  const std::int64_t words = stats.words_completed;
  // Uses the word count from before this word: a value of 200 after 3 words averaging 100 gives
  // (200 + 300) / 4 = 125. The sum is 64-bit, and the clamp keeps a negative average from wrapping
  // when stored unsigned.
  const std::int64_t average =
      (static_cast<std::int64_t>(value) + words * stats.average_word_value) / (words + 1);
  stats.average_word_value = static_cast<std::uint32_t>(std::clamp<std::int64_t>(average, 0, UINT32_MAX));
  // 0 stands for no lowest average yet, so the first word sets it.
  if (stats.lowest_average_word_value == 0 || stats.average_word_value < stats.lowest_average_word_value) {
    stats.lowest_average_word_value = stats.average_word_value;
  }
  stats.highest_average_word_value = std::max(stats.highest_average_word_value, stats.average_word_value);
  ++stats.words_completed;
  // A copy of the running average in whole milliseconds; it includes this word because the totals
  // are updated before CountWord runs.
  stats.reaction_time = static_cast<std::uint32_t>(stats.totals.reaction_time.get());
  stats.score += static_cast<std::uint32_t>(points);
  // A flagged target word or a grade outside the table still counts as a word and scores, but is
  // not entered under a grade. A full counter stays at its maximum instead of wrapping to 0.
  if (target_word_flag == 0 && grade >= 0 && grade < kWordGradeCount &&
      stats.grade_counts[grade] != UINT32_MAX) {
    ++stats.grade_counts[grade];
  }
}

}  // namespace

// Any side other than 1 gives side 0's record, so the index stays in range.
PlayerTypingStats& GetPlayerTypingStats(int side) { return g_stats[side == 1 ? 1 : 0]; }

std::uint32_t GetGameBestPerfectStreak() { return g_game_best_streak; }

void OnCorrectKeyStats(int side, SingleWordBoxClass* box, const JudgeStatsView& judge) {
  if (!IsSide(side)) return;
  RecordServicesHost& host = GetRecordServicesHost();
  PlayerTypingStats& stats = g_stats[side];
  host.ShowGuideKey(KeyByte(judge.last_key));
  host.ResetOnScreenKeyboard();

  // A correct key ends every key's run of misses that set a new longest.
  for (KeyRunRecord& run : stats.key_runs) {
    if (run.miss_run > run.longest_miss_run) {
      run.longest_miss_run = run.miss_run;
      run.miss_run = 0;
    }
  }
  const std::int8_t code = KeyCode(judge.last_key);
  if (code > 0) {
    KeyRunRecord& run = stats.key_runs[TableIndex(code)];
    ++run.correct_run;
    ++run.presses;
  }

  // The key runs above are kept even while statistics are off; just the score depends on this
  // test.
  if (!host.PlayState().statistics_off && judge.key_log.end_flag == 0) {
    stats.score += kKeyPoints;
    // Keys of the word's first unit count double.
    if (judge.current_unit == 0) stats.score += kKeyPoints;
  }
  RunCorrectKeyHook(side, box);
}

void OnMissKeyStats(int side, SingleWordBoxClass* box, const JudgeStatsView& judge) {
  if (!IsSide(side)) return;
  RecordServicesHost& host = GetRecordServicesHost();
  PlayerTypingStats& stats = g_stats[side];
  host.ResetOnScreenKeyboard();
  // A miss key of 0 means there is no key to flash, and the code test below leaves it out of the
  // key runs too.
  if (judge.miss_key != 0) host.FlashOnScreenKey(judge.miss_key);

  for (KeyRunRecord& run : stats.key_runs) {
    if (run.correct_run > run.longest_correct_run) {
      run.longest_correct_run = run.correct_run;
      run.correct_run = 0;
    }
  }
  const std::int8_t code = KeyCode(judge.miss_key);
  if (code > 0) {
    KeyRunRecord& run = stats.key_runs[TableIndex(code)];
    ++run.miss_run;
    // Presses count right and wrong keys alike, which makes them the base for the weak-key share
    // in SummariseKeyStreaks.
    ++run.presses;
    ++run.misses;
  }

  if (!host.PlayState().statistics_off) {
    // The HUD is told the streak's length before it is reset below. Further misses find a streak
    // of 0 and queue nothing.
    if (stats.perfect_streak != 0) {
      host.QueueHudStreakEnd(side, stats.perfect_streak);
      host.QueueHudStreakClear(side);
    }
    stats.perfect_streak = 0;
    stats.missed_word = 1;
  }
  RunMissKeyHook(side, box);
}

void OnWordCompleteStats(int side, SingleWordBoxClass* box, const JudgeStatsView& judge,
                         std::uint8_t target_word_flag, int grade, int value, int points) {
  if (box == nullptr || !IsSide(side)) return;
  RecordServicesHost& host = GetRecordServicesHost();
  PlayerTypingStats& stats = g_stats[side];
  host.ShowGuideKey(KeyByte(judge.last_key));
  host.ResetOnScreenKeyboard();
  // Runs even while statistics are off, and before CountWord, which reads the updated reaction
  // time.
  UpdateWordTotals(judge, stats.totals);

  // This word's keys alone, for the hook. The table stays empty while statistics are off.
  KeyStatsTable word_keys{};
  if (!host.PlayState().statistics_off) {
    if (WordHadMiss(judge.key_log)) {
      stats.perfect_streak = 0;
    } else {
      CountPerfectWord(side, stats);
    }
    CountWord(stats, target_word_flag, grade, value, points);
    AddKeyLogToKeyStats(judge.key_log, stats.keys);
    AddKeyLogToKeyStats(judge.key_log, word_keys);
  }
  // Comes last, so the hook runs with the side's record already covering this word.
  RunWordCompleteHook(side, box, grade, value, points, word_keys);
}

void UpdateWordTotals(const JudgeStatsView& judge, TypingTotals& totals) {
  const StatsKeyLog& log = judge.key_log;
  if (!IsValidKeyLog(log)) return;
  const bool adjusted = GetUserData().input_method != 0;
  // The weight limit applies to speed alone; the other measures each have their own limits.
  if (judge.word_weight >= kMinSpeedWordWeight) UpdateSpeed(log, adjusted, totals);
  UpdateAcceleration(log, adjusted, totals);
  UpdateAccuracyAndGenre(judge, totals);
  UpdateReaction(log, totals);
  UpdateJudgement(judge.outcome_flags, totals);
}

void AddKeyLogToKeyStats(const StatsKeyLog& log, KeyStatsTable& table) {
  if (!IsValidKeyLog(log)) return;
  // The first key has no interval, so it adds nothing to the table, not even to its hit ratio.
  for (int i = 1; i < kStatsKeyLogSize && log.entries[i].code != 0; ++i) {
    const StatsKeyLogEntry& entry = log.entries[i];
    // Skips the entry without ending the loop; a code of 0 is what ends it.
    if (entry.code <= 0 || entry.time <= 0) continue;
    KeyTotalsRecord& record = table[TableIndex(entry.code)];
    const std::uint32_t count = record.count;
    FoldAverage(record.average_interval, count, static_cast<double>(KeyInterval(log, i)));
    // A key hit at once scores 1; one that took 2 misses first scores 1 / 3.
    FoldAverage(record.hit_ratio, count, 1.0 / (static_cast<double>(entry.misses) + 1.0));
    record.count = count + 1;
  }
}

void CountActiveFrame(int side) {
  // Frames count while play timing is on and the host's top-state test holds, which leaves other
  // frames out of the active time.
  if (!IsSide(side) || !IsPlayTimingOn() || !GetRecordServicesHost().IsTopStateBelow(1)) return;
  ++g_stats[side].active_frames;
}

void CountJudgementSuccess(int side) {
  if (!IsSide(side)) return;
  TypingTotals& totals = g_stats[side].totals;
  totals.judgement_count = totals.judgement_count + 1;
  totals.judgement_successes = totals.judgement_successes + 1;
}

void CountJudgementFailure(int side) {
  if (!IsSide(side)) return;
  TypingTotals& totals = g_stats[side].totals;
  totals.judgement_count = totals.judgement_count + 1;
}

void ClearSideTypingStats(int side) {
  if (IsSide(side)) ClearRecord(g_stats[side]);
}

void StartSideRound(int side) {
  if (!IsSide(side)) return;
  // Cleared before the backpack is loaded, since clearing afterwards would wipe anything the load
  // puts in the record.
  ClearRecord(g_stats[side]);
  GetRecordServicesHost().LoadSideBackpack(side);
}

void StartSideFollowingRound(int side) {
  if (!IsSide(side)) return;
  PlayerTypingStats& stats = g_stats[side];
  // Holds the four item fields while the record is wiped, so items carry over to the next round
  // while score, streak and gauge start afresh.
  PlayerTypingStats kept;
  std::memcpy(kept.item_slots, stats.item_slots, sizeof kept.item_slots);
  std::memcpy(kept.pending_items, stats.pending_items, sizeof kept.pending_items);
  std::memcpy(kept.used_items, stats.used_items, sizeof kept.used_items);
  kept.used_item_count = stats.used_item_count;
  ClearRecord(stats);
  std::memcpy(stats.item_slots, kept.item_slots, sizeof kept.item_slots);
  std::memcpy(stats.pending_items, kept.pending_items, sizeof kept.pending_items);
  std::memcpy(stats.used_items, kept.used_items, sizeof kept.used_items);
  stats.used_item_count = kept.used_item_count;
}

void ResetTypingStatsState() {
  for (PlayerTypingStats& stats : g_stats) ClearRecord(stats);
  g_game_best_streak = 0;
}

// Drops just the key table and the totals; score, streaks, key runs and items stay.
void ClearRoundKeyStats() {
  for (PlayerTypingStats& stats : g_stats) {
    stats.keys = KeyStatsTable{};
    stats.totals = TypingTotals{};
  }
}

void SummariseKeyStreaks() {
  TypingTotals& totals = g_stats[0].totals;
  std::uint32_t longest = 0;
  std::uint32_t long_run_keys = 0;
  std::uint32_t weak_keys = 0;
  for (const KeyRunRecord& run : g_stats[0].key_runs) {
    longest = std::max(longest, std::min(run.longest_correct_run, kLongestRunCap));
    if (run.longest_correct_run >= kLongRun) ++long_run_keys;
    // The press test prevents a division by zero. A longest miss run of 2 in 10 presses is 0.2,
    // which already counts as weak.
    if (run.presses > 0 &&
        static_cast<double>(run.longest_miss_run) / static_cast<double>(run.presses) >= kWeakKeyMissShare) {
      ++weak_keys;
    }
  }
  // Each call adds one sample to the three averages, so calling it twice for a round would weight
  // that round double.
  const std::uint32_t count = totals.key_run_count;
  FoldAverage(totals.longest_run_average, count, longest);
  FoldAverage(totals.long_run_keys_average, count, long_run_keys);
  FoldAverage(totals.weak_keys_average, count, weak_keys);
  totals.key_run_count = count + 1;
}

}  // namespace kwal
