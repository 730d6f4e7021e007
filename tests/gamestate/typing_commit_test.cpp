/*
 * Checks how a round's typing statistics are folded into a player's stored profile and how the
 * ability history is kept. Committing first pushes the profile's present ability scores onto the
 * history, then merges side 0's round into the selected slot; the clearing form also empties the
 * round records of both sides. Averages are merged by weight of their counts, while plain tallies
 * are added. The guest slot is left unchanged by a commit.
 */
#include "gamestate/typing_commit.h"

#include <gtest/gtest.h>

#include "gamestate/ability_rating.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_fixture.h"
#include "gamestate/typing_stats.h"

namespace kwal {
namespace {

using TypingCommitTest = test::RecordServicesTest;

TEST_F(TypingCommitTest, MergingWeighsEachGroupByItsCounts) {
  TypingTotals profile{};
  profile.speed_count = 3;
  profile.speed = 300.0;
  profile.adjusted_speed = 390.0;
  profile.reaction_count = 2;
  profile.reaction_time = 800.0;
  profile.judgement_count = 5;
  profile.judgement_successes = 4;
  profile.genres[2] = {};
  profile.genres[2].words = 7;
  profile.genres[2].clean_words = 5.0;

  TypingTotals round{};
  round.speed_count = 1;
  round.speed = 400.0;
  round.adjusted_speed = 520.0;
  round.reaction_time = 123.0;  // with a count of 0: not merged
  round.accuracy_count = 2;
  round.accuracy = 0.5;
  round.judgement_count = 2;
  round.judgement_successes = 2;
  round.genres[2].words = 3;
  round.genres[2].clean_words = 3.0;

  MergeTypingTotals(round, profile);
  EXPECT_EQ(profile.speed_count, 4u);
  // (3 * 300 + 1 * 400) / 4 = 325, and the adjusted speed is (3 * 390 + 520) / 4 = 422.5.
  EXPECT_DOUBLE_EQ(profile.speed, 325.0);
  EXPECT_DOUBLE_EQ(profile.adjusted_speed, 422.5);
  EXPECT_EQ(profile.reaction_count, 2u);
  EXPECT_DOUBLE_EQ(profile.reaction_time, 800.0);
  EXPECT_EQ(profile.accuracy_count, 2u);
  // The profile had no accuracy samples, so the round's average is taken over whole.
  EXPECT_DOUBLE_EQ(profile.accuracy, 0.5);
  EXPECT_EQ(profile.judgement_count, 7u);
  EXPECT_EQ(profile.judgement_successes, 6u);
  EXPECT_EQ(profile.genres[2].words, 10u);
  // Clean words are a tally despite being a double, so 5 and 3 add up to 8 without weighting.
  EXPECT_DOUBLE_EQ(profile.genres[2].clean_words, 8.0);

  KeyStatsTable profile_keys{};
  profile_keys['q'].count = 1;
  profile_keys['q'].average_interval = 100.0;
  profile_keys['q'].hit_ratio = 1.0;
  KeyStatsTable round_keys{};
  round_keys['q'].count = 3;
  round_keys['q'].average_interval = 300.0;
  round_keys['q'].hit_ratio = 0.5;
  MergeKeyStats(round_keys, profile_keys);
  EXPECT_EQ(profile_keys['q'].count, 4u);
  // (1 * 100 + 3 * 300) / 4 = 250, and the hit ratio is (1 * 1.0 + 3 * 0.5) / 4 = 0.625.
  EXPECT_DOUBLE_EQ(profile_keys['q'].average_interval, 250.0);
  EXPECT_DOUBLE_EQ(profile_keys['q'].hit_ratio, 0.625);
}

TEST_F(TypingCommitTest, CommitRecordsTheProfileBeforeTheRoundThenMerges) {
  SelectPlayerSlot(2);
  PlayerData& profile = GetPlayerData(2);
  profile.word_totals.speed_count = 1;
  profile.word_totals.adjusted_speed = 260.0;
  profile.ability_history[0].valid = 1;
  profile.ability_history[0].typing_score = 12.5f;
  // The score has to be taken before the commit, because the merge changes the totals it is
  // computed from.
  const float score_before = ComputeTypingScore(profile);

  PlayerTypingStats& round = GetPlayerTypingStats(0);
  round.totals.speed_count = 1;
  round.totals.adjusted_speed = 460.0;
  round.keys['z'].count = 2;
  GetPlayerTypingStats(1).totals.speed_count = 9;  // side 1 is never merged

  CommitAndClearTypingStats();

  EXPECT_EQ(profile.ability_history[0].valid, 1u);
  // The pushed entry matches the old totals (adjusted speed 260), which proves that the history is
  // written before the merge raises it to (260 + 460) / 2 = 360.
  EXPECT_FLOAT_EQ(profile.ability_history[0].typing_score, score_before);
  EXPECT_FLOAT_EQ(profile.ability_history[0].abilities[0], 50.0f);
  EXPECT_FLOAT_EQ(profile.ability_history[1].typing_score, 12.5f) << "older entries move down";
  EXPECT_EQ(profile.word_totals.speed_count, 2u);
  EXPECT_DOUBLE_EQ(profile.word_totals.adjusted_speed, 360.0);
  EXPECT_EQ(profile.key_totals['z'].count, 2u);
  EXPECT_EQ(GetPlayerTypingStats(0).totals.speed_count, 0u);
  // Side 1's 9 words are dropped: they are cleared here, yet the profile's count above is 2 and
  // not 11.
  EXPECT_EQ(GetPlayerTypingStats(1).totals.speed_count, 0u);
}

TEST_F(TypingCommitTest, TheGuestKeepsNothing) {
  SelectPlayerSlot(kGuestSlot);
  GetPlayerTypingStats(0).totals.speed_count = 1;
  CommitTypingStats();
  EXPECT_EQ(GetGuestPlayerData().word_totals.speed_count, 0u);
  EXPECT_EQ(GetGuestPlayerData().ability_history[0].valid, 0u);
}

TEST_F(TypingCommitTest, AbilityHistoryKeepsTheNewest100) {
  PlayerData& profile = GetPlayerData(1);
  // Each entry is marked with its own index, so a shift by one place can be read from the scores.
  for (int i = 0; i < kAbilityHistoryEntries; ++i)
    profile.ability_history[i].typing_score = static_cast<float>(i);
  PushAbilityHistory(1);
  EXPECT_EQ(profile.ability_history[0].valid, 1u);
  EXPECT_EQ(profile.ability_history[0].typing_score, 0.0f) << "empty totals score 0";
  EXPECT_EQ(profile.ability_history[1].typing_score, 0.0f);
  // The entry marked 98 now sits in the last place, and the one marked 99 has fallen off the end.
  EXPECT_EQ(profile.ability_history[99].typing_score, 98.0f);
}

TEST_F(TypingCommitTest, AbilityRecordCarriesTheKeysInTheUnusedValues) {
  PlayerData& profile = GetPlayerData(0);
  profile.word_totals.speed_count = 1;
  profile.word_totals.adjusted_speed = 260.0;
  for (char code : {'a', 'b', 'c', 'd', 'e', 'f'}) {
    KeyTotalsRecord& record = profile.key_totals[static_cast<std::uint8_t>(code)];
    record.count = 1;
    // The ratios fall from 1.0 for 'a' to 0.5 for 'f', so six keys compete for five places in each
    // ranking.
    record.hit_ratio = 1.0 - (code - 'a') * 0.1;  // 'a' the best
  }
  const AbilityRecord record = GetProfileAbilityRecord(0);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  EXPECT_FLOAT_EQ(record.abilities[0], 50.0f);
  // Bytes 24 to 28 hold the five weakest keys, worst first, and bytes 29 to 33 the five strongest,
  // best first. Keys 'b' to 'e' appear in both lists because only six have counts.
  EXPECT_EQ(std::string(bytes + 24, bytes + 29), "fedcb");
  EXPECT_EQ(std::string(bytes + 29, bytes + 34), "abcde");
  EXPECT_EQ(bytes[34], 0);

  GetPlayerTypingStats(0).keys['k'].count = 1;
  GetPlayerTypingStats(0).keys['k'].hit_ratio = 1.0;
  // Places without a counted key are filled with 0.
  EXPECT_EQ(GetRoundStrongestKeys(), (RankedKeys{'k', 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kwal
