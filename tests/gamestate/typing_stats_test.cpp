/*
 * Checks the statistics kept for each side while a round is typed: scores, key runs, streaks, the
 * gauge, word averages and the totals later used for ratings. Key and word events go in through
 * the On...Stats calls with a JudgeStatsView describing the word; results are read from the side's
 * record, from the calls host_ and sound_ collected, and from the hooks. UpdateWordTotals,
 * AddKeyLogToKeyStats and SummariseKeyStreaks are also run directly, so that their formulas can be
 * checked with small numbers. Some results depend on shared settings such as the stage number,
 * input method and play flags, which have to be set before the call.
 */
#include "gamestate/typing_stats.h"

#include <gtest/gtest.h>

#include "gamestate/game_record.h"
#include "gamestate/record_fixture.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

using test::TypedWord;
using Calls = std::vector<std::string>;

class TypingStatsTest : public test::RecordServicesTest {
 protected:
  // Returns a reference to the live record, so tests can both prepare and inspect a side through
  // it.
  PlayerTypingStats& Side(int side) { return GetPlayerTypingStats(side); }

  // A stand-in for the word box the manager passes; the statistics only
  // hand it on.
  SingleWordBoxClass* box_ = reinterpret_cast<SingleWordBoxClass*>(&box_storage_);
  // Only the address of this member goes into box_, so it does not matter that it is initialised
  // after the pointer.
  int box_storage_ = 0;
};

// A word typed as A (1000 ms), B (1200 ms, one miss before it), C (1300 ms),
// D (1600 ms), shown at 500 ms.
JudgeStatsView FourKeyWord() {
  return TypedWord({{'A', 1000}, {'B', 1200, 1}, {'C', 1300}, {'D', 1600}}, 500);
}

// No key has a miss, and the first key comes 50 ms after the word appears, so completing it
// extends a perfect streak.
JudgeStatsView CleanWord() { return TypedWord({{'K', 100}, {'A', 200}}, 50); }

// The -1 and null defaults differ from what the tests pass, so a value the hook never received
// stands out.
struct HookCall {
  int side = -1;
  SingleWordBoxClass* box = nullptr;
  int grade = -1;
  int value = -1;
  int points = -1;
  KeyStatsTable word_keys{};
  int runs = 0;
};
// The recording hooks are free functions and cannot reach the fixture, so they leave their
// arguments here. Tests that read it assign {} first, because the run count carries on otherwise.
HookCall g_hook;

void RecordWordHook(int side, SingleWordBoxClass* box, int grade, int value, int points,
                    const KeyStatsTable& word_keys) {
  // The right side is built before the assignment, so the old run count is read and raised by one.
  // The key table is copied, which lets a test look at it after the call that supplied it has
  // returned.
  g_hook = {side, box, grade, value, points, word_keys, g_hook.runs + 1};
}

void RecordKeyHook(int side, SingleWordBoxClass* box) {
  g_hook.side = side;
  g_hook.box = box;
  ++g_hook.runs;
}

TEST_F(TypingStatsTest, CorrectKeysScoreAndExtendTheirRun) {
  SetCorrectKeyHook(RecordKeyHook);
  g_hook = {};
  JudgeStatsView judge;
  judge.last_key = 'k';
  judge.current_unit = 0;
  OnCorrectKeyStats(1, box_, judge);
  // A key is worth 10 points, doubled to 20 in unit 0; the second key, in unit 1, brings the total
  // to 30.
  EXPECT_EQ(Side(1).score, 20u) << "keys of the first unit count double";
  judge.current_unit = 1;
  OnCorrectKeyStats(1, box_, judge);
  EXPECT_EQ(Side(1).score, 30u);
  EXPECT_EQ(Side(1).key_runs['k'].correct_run, 2u);
  EXPECT_EQ(Side(1).key_runs['k'].presses, 2u);
  // 107 is the character code of 'k'.
  EXPECT_EQ(host_.calls, (Calls{"ShowKey 107", "ResetKeyboard", "ShowKey 107", "ResetKeyboard"}));
  EXPECT_EQ(g_hook.runs, 2);
  EXPECT_EQ(g_hook.side, 1);
  EXPECT_EQ(g_hook.box, box_);

  judge.key_log.end_flag = 1;  // a restarted word earns nothing
  OnCorrectKeyStats(1, box_, judge);
  host_.play_state.statistics_off = true;
  judge.key_log.end_flag = 0;
  OnCorrectKeyStats(1, box_, judge);
  EXPECT_EQ(Side(1).score, 30u);
  // The restarted word and the switched-off statistics each add one to the run of 2, though
  // neither adds points.
  EXPECT_EQ(Side(1).key_runs['k'].correct_run, 4u) << "runs are counted all the same";
  EXPECT_EQ(Side(0).score, 0u);
}

TEST_F(TypingStatsTest, AMissEndsTheStreakAndRecordsLongerRuns) {
  SetMissKeyHook(RecordKeyHook);
  g_hook = {};
  KeyRunRecord& k = Side(0).key_runs['k'];
  KeyRunRecord& j = Side(0).key_runs['j'];
  // k's current run beats its record of 3, while j's run of 2 stays below its record of 4, so one
  // miss on a third key exercises both outcomes.
  k.correct_run = 5;
  k.longest_correct_run = 3;
  j.correct_run = 2;
  j.longest_correct_run = 4;
  Side(0).perfect_streak = 6;
  JudgeStatsView judge;
  judge.miss_key = 'x';

  OnMissKeyStats(0, box_, judge);

  EXPECT_EQ(k.longest_correct_run, 5u);
  EXPECT_EQ(k.correct_run, 0u);
  EXPECT_EQ(j.longest_correct_run, 4u);
  EXPECT_EQ(j.correct_run, 2u) << "a run short of the longest is left as it is";
  const KeyRunRecord& x = Side(0).key_runs['x'];
  EXPECT_EQ(x.miss_run, 1u);
  EXPECT_EQ(x.presses, 1u);
  EXPECT_EQ(x.misses, 1u);
  EXPECT_EQ(Side(0).perfect_streak, 0u);
  EXPECT_EQ(Side(0).missed_word, 1);
  // 120 is the code of 'x', and the streak's length of 6 is reported before it is cleared.
  EXPECT_EQ(host_.calls, (Calls{"ResetKeyboard", "FlashKey 120", "StreakEnd 0 6", "StreakClear 0"}));
  EXPECT_EQ(g_hook.runs, 1);

  // Without a streak to end, nothing is shown; a correct key ends the miss run.
  host_.calls.clear();
  OnMissKeyStats(0, box_, judge);
  EXPECT_EQ(host_.calls, (Calls{"ResetKeyboard", "FlashKey 120"}));
  judge.last_key = 'x';
  OnCorrectKeyStats(0, box_, judge);
  // The two misses in a row become the record when the correct key ends them.
  EXPECT_EQ(x.longest_miss_run, 2u);
  EXPECT_EQ(x.miss_run, 0u);
  EXPECT_EQ(x.correct_run, 1u);
}

// Growth = min(8, streak^2 x 0.00740349 + 1), a hundredth more for the first
// word of a streak; not rounded to whole steps.
TEST_F(TypingStatsTest, GaugeGrowthFollowsTheStreakUpToItsCapOf8) {
  // Bit 0x40 of the display mask stands for the gauge; without it the gauge would not grow.
  host_.hud_mask[0] = 0x40;
  struct Case {
    std::uint32_t streak;
    float growth;
  };
  constexpr Case kCases[] = {
      {1, 1.0174035f},  {2, 1.029614f}, {11, 1.8958222f}, {12, 2.0661026f}, {30, 7.663141f},
      {31, 8.0f},       {33, 8.0f},     {100, 8.0f},
  };
  for (const Case& c : kCases) {
    // Completing the word raises the streak by one before the growth is worked out, so it is
    // seeded one lower. Streak 2 gives 4 * 0.00740349 + 1 = 1.029614, and streak 31 would give
    // about 8.11 and is cut to 8.
    Side(0).perfect_streak = c.streak - 1;
    Side(0).gauge = 0.0f;
    OnWordCompleteStats(0, box_, CleanWord(), 0, 0, 0, 0);
    EXPECT_EQ(Side(0).perfect_streak, c.streak);
    EXPECT_FLOAT_EQ(Side(0).gauge, c.growth) << "streak " << c.streak;
  }
}

TEST_F(TypingStatsTest, AFullGaugeGivesALife) {
  host_.hud_mask[1] = 0x40;
  // Growth of about 1.017 takes 99.5 past the limit of 100. The gauge then restarts at 0 and the
  // excess of about 0.517 is not carried over.
  Side(1).gauge = 99.5f;
  OnWordCompleteStats(1, box_, CleanWord(), 0, 0, 0, 0);
  EXPECT_EQ(Side(1).gauge, 0.0f);
  EXPECT_EQ(host_.lives[1], 1);
  EXPECT_EQ(sound_.effects, (std::vector<std::int32_t>{0x1AFFF}));
  EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "Bonus 1"), host_.calls.end());

  // Without the gauge part of the display the gauge stands still.
  host_.hud_mask[1] = 0;
  OnWordCompleteStats(1, box_, CleanWord(), 0, 0, 0, 0);
  EXPECT_EQ(Side(1).gauge, 0.0f);
  // Drill stage 34 never fills it.
  host_.hud_mask[1] = 0x40;
  SetStageNumber(34);
  OnWordCompleteStats(1, box_, CleanWord(), 0, 0, 0, 0);
  EXPECT_EQ(Side(1).gauge, 0.0f);
}

TEST_F(TypingStatsTest, CompletedWordsCountStreaksGradesAndAverages) {
  SetWordCompleteHook(RecordWordHook);
  g_hook = {};
  // The last four arguments are the target flag, the grade, the word's value and its points.
  OnWordCompleteStats(0, box_, CleanWord(), 0, 2, 300, 1200);
  OnWordCompleteStats(0, box_, CleanWord(), 0, 2, 100, 800);
  EXPECT_EQ(Side(0).perfect_streak, 2u);
  EXPECT_EQ(Side(0).best_perfect_streak, 2u);
  EXPECT_GE(GetGameBestPerfectStreak(), 2u);
  OnWordCompleteStats(0, box_, FourKeyWord(), 1, 5, 50, 0);  // a miss, and a target flag set

  const PlayerTypingStats& stats = Side(0);
  EXPECT_EQ(stats.perfect_streak, 0u);
  EXPECT_EQ(stats.best_perfect_streak, 2u);
  EXPECT_EQ(stats.words_completed, 3u);
  EXPECT_EQ(stats.average_word_value, 150u);  // 300, then (100 + 300) / 2, then (50 + 400) / 3
  // The running average went 300, 200, 150; both extremes follow that average and not the single
  // word values, or the lowest would be 50.
  EXPECT_EQ(stats.lowest_average_word_value, 150u);
  EXPECT_EQ(stats.highest_average_word_value, 300u);
  EXPECT_EQ(stats.score, 2000u);
  EXPECT_EQ(stats.grade_counts[2], 2u);
  EXPECT_EQ(stats.grade_counts[5], 0u) << "a flagged target's word is not graded";
  EXPECT_EQ(stats.reaction_time, 200u);  // (50 + 50 + 500) / 3 ms
  EXPECT_EQ(host_.calls.back(), "ResetKeyboard");
  EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "Streak 0 2"), host_.calls.end());

  EXPECT_EQ(g_hook.runs, 3);
  EXPECT_EQ(g_hook.grade, 5);
  EXPECT_EQ(g_hook.value, 50);
  EXPECT_EQ(g_hook.points, 0);
  EXPECT_EQ(g_hook.word_keys['B'].count, 1u) << "the hook gets the word's own key table";
  // 'A' opens the four-key word and so has no interval to count. In the two earlier words it was
  // the second key, hence the 2 in the round's table below.
  EXPECT_EQ(g_hook.word_keys['A'].count, 0u);
  EXPECT_EQ(stats.keys['A'].count, 2u) << "the round's table has the earlier words too";
}

TEST_F(TypingStatsTest, NothingIsCountedForAWordWithoutABoxOrWhileStatisticsAreOff) {
  OnWordCompleteStats(0, nullptr, CleanWord(), 0, 0, 10, 10);
  EXPECT_EQ(Side(0).words_completed, 0u);
  // Without a box not even the word totals change, unlike the case below where statistics are off.
  EXPECT_EQ(Side(0).totals.reaction_count, 0u);

  SetWordCompleteHook(RecordWordHook);
  g_hook = {};
  host_.play_state.statistics_off = true;
  OnWordCompleteStats(0, box_, FourKeyWord(), 0, 0, 10, 10);
  EXPECT_EQ(Side(0).words_completed, 0u);
  EXPECT_EQ(Side(0).keys['B'].count, 0u);
  EXPECT_EQ(Side(0).totals.reaction_count, 1u) << "the word totals are kept all the same";
  EXPECT_EQ(g_hook.runs, 1);
  // The hook still runs, but the key table it receives is empty because the key log was not
  // evaluated.
  EXPECT_EQ(g_hook.word_keys['B'].count, 0u);
}

TEST_F(TypingStatsTest, WordTotalsOfAFourKeyWord) {
  // The input method is read during UpdateWordTotals, so it must be set first; with 1, speeds are
  // also kept raised by a factor of 1.3.
  GetUserData().input_method = 1;
  JudgeStatsView judge = FourKeyWord();
  judge.genre = 3;
  TypingTotals totals{};
  UpdateWordTotals(judge, totals);

  // Intervals shared with the misses: 100, 100, 300 ms.
  EXPECT_EQ(totals.speed_count, 1u);
  // The mean of 100, 100 and 300 ms is 500 / 3 ms, and 60000 divided by that is 360 keys a minute.
  // The adjusted speed is 360 * 1.3 = 468.
  EXPECT_DOUBLE_EQ(totals.speed, 360.0);
  EXPECT_DOUBLE_EQ(totals.adjusted_speed, 468.0);
  // Halves: 200 ms, then 100 and 300 ms; the second half took 1600 - 1000 - 200 ms.
  EXPECT_EQ(totals.acceleration_count, 1u);
  // Here intervals are not shared with misses: the first half is 200 ms, the second averages (100
  // + 300) / 2 = 200 ms, and both give 60000 / 200 = 300.
  EXPECT_DOUBLE_EQ(totals.first_half_speed, 300.0);
  EXPECT_DOUBLE_EQ(totals.second_half_speed, 300.0);
  EXPECT_DOUBLE_EQ(totals.adjusted_first_half_speed, 390.0);
  EXPECT_DOUBLE_EQ(totals.second_half_time, 400.0);
  EXPECT_EQ(totals.accuracy_count, 1u);
  // Four correct keys out of five presses, the miss before 'B' included.
  EXPECT_DOUBLE_EQ(totals.accuracy, 0.8);
  EXPECT_EQ(totals.genres[3].words, 1u);
  EXPECT_DOUBLE_EQ(totals.genres[3].clean_words, 0.0) << "three clean keys of four is not above 90 percent";
  EXPECT_EQ(totals.reaction_count, 1u);
  EXPECT_DOUBLE_EQ(totals.reaction_time, 500.0);
  EXPECT_EQ(totals.judgement_count, 0u);

  // A second word folds into the running averages.
  GetUserData().input_method = 0;
  // Even 100 ms steps give a speed of 600, and a word shown at -1000 with its first key at 0 gives
  // a reaction of 1000 ms.
  UpdateWordTotals(TypedWord({{'A', 0}, {'B', 100}, {'C', 200}, {'D', 300}, {'E', 400}}, -1000), totals);
  EXPECT_EQ(totals.speed_count, 2u);
  EXPECT_DOUBLE_EQ(totals.speed, (360.0 + 600.0) / 2);
  EXPECT_DOUBLE_EQ(totals.adjusted_speed, (468.0 + 600.0) / 2) << "romaji speeds are not raised";
  EXPECT_EQ(totals.reaction_count, 2u);
  EXPECT_DOUBLE_EQ(totals.reaction_time, (500.0 + 1000.0) / 2);
}

TEST_F(TypingStatsTest, WhatEachWordTotalNeeds) {
  struct Case {
    const char* what;
    JudgeStatsView judge;
    // The expected counts, in the order the rows list them; 0 means that the word must not
    // contribute to that total.
    std::uint32_t speed, acceleration, accuracy, reaction, genre_words;
  };
  JudgeStatsView light = FourKeyWord();
  light.word_weight = 39;
  JudgeStatsView one_unit = FourKeyWord();
  one_unit.unit_count = 1;
  one_unit.genre = 0;
  JudgeStatsView late = FourKeyWord();
  // This puts the reaction at exactly 30000 ms, which is already too long to count.
  late.key_log.appearance_time = late.key_log.first_key_time - 30000;
  JudgeStatsView early = FourKeyWord();
  // The first key now precedes the word by 1 ms, and such a log is rejected as a whole.
  early.key_log.appearance_time = early.key_log.first_key_time + 1;
  JudgeStatsView backwards = FourKeyWord();
  backwards.key_log.last_key_time = backwards.key_log.first_key_time - 1;
  // All intervals are 0 ms, which leaves no finite speed to compute, yet accuracy and the 100 ms
  // reaction still count.
  JudgeStatsView same_millisecond = TypedWord({{'A', 100}, {'B', 100}, {'C', 100}, {'D', 100}}, 0);
  const Case kCases[] = {
      {"three keys", TypedWord({{'A', 100}, {'B', 200}, {'C', 300}}), 1, 0, 1, 1, 0},
      {"a light word", light, 0, 1, 1, 1, 0},
      {"one unit", one_unit, 1, 1, 0, 1, 0},
      {"30 s to the first key", late, 1, 1, 1, 0, 0},
      {"a key before the word appeared", early, 0, 0, 0, 0, 0},
      {"a last key before the first", backwards, 0, 0, 0, 0, 0},
      {"keys in one millisecond", same_millisecond, 0, 0, 1, 1, 0},
  };
  for (const Case& c : kCases) {
    TypingTotals totals{};
    UpdateWordTotals(c.judge, totals);
    EXPECT_EQ(totals.speed_count, c.speed) << c.what;
    EXPECT_EQ(totals.acceleration_count, c.acceleration) << c.what;
    EXPECT_EQ(totals.accuracy_count, c.accuracy) << c.what;
    EXPECT_EQ(totals.reaction_count, c.reaction) << c.what;
    EXPECT_EQ(totals.genres[0].words, c.genre_words) << c.what;
  }
}

TEST_F(TypingStatsTest, CleanGenreWordsAndJudgements) {
  TypingTotals totals{};
  JudgeStatsView judge = TypedWord({{'A', 100}, {'B', 200}}, 0);
  judge.genre = 5;
  // The two flags used here each count as one judgement, and one of the two as a success. The
  // words have no misses, so both are clean for the genre whatever the judgement says.
  judge.outcome_flags = 0x2000;
  UpdateWordTotals(judge, totals);
  judge.outcome_flags = 0x4000;
  UpdateWordTotals(judge, totals);
  EXPECT_EQ(totals.genres[5].words, 2u);
  EXPECT_DOUBLE_EQ(totals.genres[5].clean_words, 2.0);
  EXPECT_EQ(totals.judgement_count, 2u);
  EXPECT_EQ(totals.judgement_successes, 1u);

  SetStageNumber(55);  // the word quiz judges its answers itself
  UpdateWordTotals(judge, totals);
  // On stage 55 the same flag adds nothing, so the count stays at 2.
  EXPECT_EQ(totals.judgement_count, 2u);

  // These helpers add straight to the side's round record and take no word.
  CountJudgementSuccess(1);
  CountJudgementFailure(1);
  EXPECT_EQ(Side(1).totals.judgement_count, 2u);
  EXPECT_EQ(Side(1).totals.judgement_successes, 1u);
}

TEST_F(TypingStatsTest, KeyLogIntoTheKeyTable) {
  KeyStatsTable table{};
  JudgeStatsView judge = FourKeyWord();
  // The code is stored signed: -20 is the byte 236. Its press adds nothing to the table, but its
  // time still counts as the previous key for the next entry.
  judge.key_log.entries[4] = {-20, 1700, 0};  // a code above 127 is skipped
  judge.key_log.entries[5] = {'C', 1900, 3};
  AddKeyLogToKeyStats(judge.key_log, table);
  EXPECT_EQ(table['A'].count, 0u) << "the first key has no interval";
  EXPECT_EQ(table['B'].count, 1u);
  EXPECT_DOUBLE_EQ(table['B'].average_interval, 100.0);
  // One miss before 'B' makes two presses for one hit, and its 200 ms are divided by the same two
  // presses.
  EXPECT_DOUBLE_EQ(table['B'].hit_ratio, 0.5);
  EXPECT_EQ(table['C'].count, 2u);
  // The second 'C' is measured from the skipped entry, 1900 - 1700 = 200 ms, and not from 'D' at
  // 1600.
  EXPECT_DOUBLE_EQ(table['C'].average_interval, (100.0 + 50.0) / 2);  // 200 ms over 4 presses
  EXPECT_DOUBLE_EQ(table['C'].hit_ratio, (1.0 + 0.25) / 2);
  EXPECT_EQ(table[static_cast<std::uint8_t>(-20)].count, 0u);
}

TEST_F(TypingStatsTest, ActiveFramesCountWhilePlayIsTimed) {
  SetPlayTimingFlag(true);
  CountActiveFrame(0);
  host_.top_state = 2;
  CountActiveFrame(0);
  host_.top_state = 0;
  SetPlayTimingFlag(false);
  CountActiveFrame(0);
  // Of the three calls only the first counts: the second has top_state at 2, the third has timing
  // off.
  EXPECT_EQ(Side(0).active_frames, 1u);
}

TEST_F(TypingStatsTest, KeyRunSummary) {
  KeyRunTable& runs = Side(0).key_runs;
  // The first value is the number of presses, the fourth the longest run and the last the misses.
  runs['a'] = {100, 0, 0, 80, 0, 0};  // capped at 50
  runs['b'] = {20, 10, 0, 10, 0, 4};  // a long run; misses 4 / 20 make it weak
  runs['c'] = {10, 1, 0, 9, 0, 1};
  SummariseKeyStreaks();
  const TypingTotals& totals = Side(0).totals;
  EXPECT_EQ(totals.key_run_count, 1u);
  EXPECT_DOUBLE_EQ(totals.longest_run_average, 50.0);
  // Runs of 80 and 10 count as long and 9 does not. For weak keys, 4 misses in 20 presses are
  // enough while 1 in 10 is not.
  EXPECT_DOUBLE_EQ(totals.long_run_keys_average, 2.0);
  EXPECT_DOUBLE_EQ(totals.weak_keys_average, 1.0);
  runs = KeyRunTable{};
  SummariseKeyStreaks();
  // The second summary adds a longest run of 0, so the average becomes (50 + 0) / 2; the totals
  // were kept when the run table was emptied.
  EXPECT_DOUBLE_EQ(totals.longest_run_average, 25.0);
}

TEST_F(TypingStatsTest, RoundStartClearsTheRecord) {
  Side(1).score = 5;
  Side(1).gauge_limit = 30.0f;
  StartSideRound(1);
  EXPECT_EQ(Side(1).score, 0u);
  // The limit goes back to its starting value of 100 and not to zero like the score.
  EXPECT_EQ(Side(1).gauge_limit, 100.0f);
  EXPECT_EQ(host_.calls, (Calls{"LoadSideBackpack 1"}));
  Side(0).keys['a'].count = 3;
  Side(0).score = 9;
  ClearRoundKeyStats();
  EXPECT_EQ(Side(0).keys['a'].count, 0u);
  // Clearing the key statistics leaves the rest of the side's record in place.
  EXPECT_EQ(Side(0).score, 9u);
}

}  // namespace
}  // namespace kwal
