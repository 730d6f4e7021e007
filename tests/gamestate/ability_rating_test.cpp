/*
 * Pins the numbers by which typing totals turn into ability values, genre scores, a typing score
 * and a rank, using hand-built totals. ComputeAbilityValues and ComputeGenreScores take the totals
 * directly, while ComputeTypingScore and GetProfileRank take a whole profile, whose experience
 * counts too. Rank 0 is the best grade and 5 the lowest. The thresholds behind ScoreToRank persist
 * between calls, so the test that replaces them switches them back before it ends. The read-outs
 * and key rankings at the end need no profile.
 */
#include "gamestate/ability_rating.h"

#include <gtest/gtest.h>

#include <memory>

#include "gamestate/record_fixture.h"
#include "gamestate/typing_readouts.h"

namespace kwal {
namespace {

using AbilityRatingTest = test::RecordServicesTest;

// The inputs that score 0, 50 and 100, then the exponents used below and above the middle one.
constexpr AbilityCurve kSpeed{99, 260, 601, 1.5, 1.3};

// Totals with every ability and every genre at its best.
TypingTotals BestTotals() {
  TypingTotals totals{};
  totals.speed_count = 1;
  totals.adjusted_speed = 700.0;
  totals.acceleration_count = 1;
  totals.adjusted_first_half_speed = 601.0;
  totals.adjusted_second_half_speed = 601.0;
  // Equal halves still count as a speed-up, because 20 is added to their difference: 20 keys per
  // minute over 500 ms is 2400 per minute per minute.
  totals.second_half_time = 500.0;
  totals.accuracy_count = 1;
  totals.accuracy = 0.99;
  totals.reaction_count = 1;
  totals.reaction_time = 250.0;
  totals.judgement_count = 10;
  totals.judgement_successes = 10;
  totals.key_run_count = 1;
  totals.long_run_keys_average = 70.0;
  for (GenreTotals& genre : totals.genres) {
    genre.words = 4;
    genre.clean_words = 4.0;
  }
  return totals;
}

TEST_F(AbilityRatingTest, CurvePoints) {
  EXPECT_DOUBLE_EQ(EvaluateAbilityCurve(260, kSpeed), 50.0);
  EXPECT_DOUBLE_EQ(EvaluateAbilityCurve(99, kSpeed), 0.0);
  EXPECT_DOUBLE_EQ(EvaluateAbilityCurve(20, kSpeed), 0.0);
  EXPECT_DOUBLE_EQ(EvaluateAbilityCurve(601, kSpeed), 100.0);
  EXPECT_DOUBLE_EQ(EvaluateAbilityCurve(900, kSpeed), 100.0);
  // Below the middle the curve is 50 * (1 - (80 / 161)^1.5), above it 50 + 50 * (140 / 341)^1.3,
  // where 80 = 260 - 180 and 140 = 400 - 260.
  EXPECT_NEAR(EvaluateAbilityCurve(180, kSpeed), 32.486773, 1e-5);
  EXPECT_NEAR(EvaluateAbilityCurve(400, kSpeed), 65.716497, 1e-5);
}

TEST_F(AbilityRatingTest, AbilitiesOfMeasuredTotals) {
  TypingTotals totals{};
  totals.speed_count = 3;
  totals.adjusted_speed = 260.9;  // truncated to 260
  totals.acceleration_count = 1;
  totals.adjusted_first_half_speed = 200.0;
  totals.adjusted_second_half_speed = 210.0;
  totals.second_half_time = 2000.0;
  totals.reaction_count = 1;
  totals.reaction_time = 500.0;
  totals.judgement_count = 10;
  totals.judgement_successes = 8;
  totals.key_run_count = 1;
  totals.longest_run_average = 20.0;
  totals.long_run_keys_average = 3.0;
  totals.weak_keys_average = 2.0;

  const AbilityValues values = ComputeAbilityValues(totals);
  EXPECT_FLOAT_EQ(values[0], 50.0f);
  // A speed-up of 900 keys per minute per minute, and the speeds themselves.
  EXPECT_FLOAT_EQ(values[1], static_cast<float>(900 * 0.02 + 2.2 * 1.92 * 4));
  // accuracy_count is still 0 here, and an unmeasured ability gets the middle value as long as
  // other totals exist; wholly empty totals give 0 instead.
  EXPECT_FLOAT_EQ(values[2], 50.0f) << "accuracy not measured";
  EXPECT_NEAR(values[3], 76.689694, 1e-4);
  EXPECT_FLOAT_EQ(values[4], 50.0f);  // 80 percent
  // The terms follow long_run_keys_average (3), longest_run_average (20) and weak_keys_average
  // (2), about 31.83 together.
  EXPECT_FLOAT_EQ(values[5], static_cast<float>(3 * 1.5 + 20.0 / 5 + 70.0 / 3));
  EXPECT_EQ(values[6], 0.0f);
  EXPECT_EQ(values[8], 0.0f);

  // A zero time must not be divided by: the 900 * 0.02 = 18 drops out and only the part for the
  // speeds stays.
  totals.second_half_time = 0.0;  // no speed-up to measure
  EXPECT_FLOAT_EQ(ComputeAbilityValues(totals)[1], static_cast<float>(2.2 * 1.92 * 4));
}

TEST_F(AbilityRatingTest, EmptyTotalsRateNothing) {
  const TypingTotals empty{};
  for (float value : ComputeAbilityValues(empty)) EXPECT_EQ(value, 0.0f);
  for (float score : ComputeGenreScores(empty)) EXPECT_EQ(score, 0.0f);
  auto profile = std::make_unique<PlayerData>();
  *profile = PlayerData{};
  profile->experience_points = 50000;
  // Experience alone earns nothing: without typing totals even 50000 points leave the score at 0
  // and the rank at the lowest.
  EXPECT_EQ(ComputeTypingScore(*profile), 0.0f);
  EXPECT_EQ(GetProfileRank(*profile), 5);
}

TEST_F(AbilityRatingTest, GenreScoresInTheirOrder) {
  TypingTotals totals{};
  totals.genres[1] = {};  // no words: 50
  totals.genres[0].words = 4;
  totals.genres[0].clean_words = 3.0;  // 75 percent
  totals.genres[2].words = 5;
  totals.genres[2].clean_words = 2.0;  // 40 percent
  totals.genres[3].words = 10;
  totals.genres[3].clean_words = 6.0;  // 60 percent
  totals.genres[4].words = 2;
  totals.genres[4].clean_words = 2.0;
  totals.genres[5].words = 1;
  const GenreScores scores = ComputeGenreScores(totals);
  // The scores are not in the order of totals.genres: they come from genres 0, 2, 4 and 5, then 1
  // and 3, which both give 50. Genre 5 has a word but no clean one, so it gets 0, unlike genre 1,
  // which has no words.
  EXPECT_EQ(scores, (GenreScores{67.0f, 24.0f, 100.0f, 0.0f, 50.0f, 50.0f}));
}

TEST_F(AbilityRatingTest, TheBestAbilitiesScore90Point1AndGradeA) {
  auto profile = std::make_unique<PlayerData>();
  *profile = PlayerData{};
  profile->word_totals = BestTotals();
  for (float value : ComputeAbilityValues(profile->word_totals))
    EXPECT_TRUE(value == 100.0f || value == 0.0f);
  for (float score : ComputeGenreScores(profile->word_totals)) EXPECT_EQ(score, 100.0f);

  struct Case {
    std::uint32_t experience;
    float score;
  };
  // Experience adds at most 0.1: 7000 is halfway between 2000 and 12000 and adds 0.05, and more
  // than 12000 adds nothing further. The sum stays under the 95 that rank 0 needs.
  constexpr Case kCases[] = {{0, 90.0f}, {1999, 90.0f}, {7000, 90.05f}, {12000, 90.1f}, {500000, 90.1f}};
  for (const Case& c : kCases) {
    profile->experience_points = c.experience;
    EXPECT_NEAR(ComputeTypingScore(*profile), c.score, 1e-4) << c.experience;
    EXPECT_EQ(GetProfileRank(*profile), 1) << "grade A";
  }
}

TEST_F(AbilityRatingTest, AnUnevenPlayerScoresLess) {
  auto profile = std::make_unique<PlayerData>();
  *profile = PlayerData{};
  profile->word_totals = BestTotals();
  profile->word_totals.long_run_keys_average = 0.0;
  profile->word_totals.weak_keys_average = 1e9;  // key balance 0
  // With no experience the best totals score 90, so losing key balance alone costs about 5.08.
  EXPECT_NEAR(ComputeTypingScore(*profile), 84.915329, 1e-4);
}

TEST_F(AbilityRatingTest, GradesByTheDefaultThresholds) {
  struct Case {
    float score;
    int rank;
  };
  // A score equal to a threshold earns that grade, and one below the last threshold still gets
  // rank 5.
  constexpr Case kCases[] = {{100, 0}, {95, 0}, {94.99f, 1}, {80, 1}, {79.9f, 2}, {65, 2},
                             {50, 3},  {35, 4}, {34.9f, 5},  {0, 5},  {-3, 5}};
  for (const Case& c : kCases) EXPECT_EQ(ScoreToRank(c.score), c.rank) << c.score;
  EXPECT_EQ(GetRankThresholds(), (RankThresholds{95, 80, 65, 50, 35, 0}));
}

TEST_F(AbilityRatingTest, AReplacedGradeSharingTheNextThresholdIsNeverGiven) {
  const RankThresholds replaced = {90, 90, 60, -1, 20, 0};
  SetRankThresholds(true, replaced);
  EXPECT_EQ(GetRankThresholds(), replaced);
  struct Case {
    float score;
    int rank;
  };
  // 99 reaches rank 0's 90 but gets 1, since rank 1 has the same threshold. Rank 3's -1 is passed
  // over as well: 40 misses 60, and goes to rank 4 by its 20.
  constexpr Case kCases[] = {{99, 1}, {90, 1}, {70, 2}, {40, 4}, {19, 5}};
  for (const Case& c : kCases) EXPECT_EQ(ScoreToRank(c.score), c.rank) << c.score;
  // With false the array passed in is ignored and the default thresholds apply again.
  SetRankThresholds(false, replaced);
  EXPECT_EQ(ScoreToRank(99), 0);
}

TEST_F(AbilityRatingTest, ReadOuts) {
  TypingTotals totals{};
  EXPECT_EQ(GetStatSpeed(totals), 0.0f);
  EXPECT_EQ(GetStatAcceleration(totals), 0.0f);
  EXPECT_EQ(GetStatJudgement(totals), 0.0f);
  totals.speed = 300.0;
  totals.first_half_speed = 200.0;
  totals.second_half_speed = 250.0;
  totals.second_half_time = 600.0;
  totals.judgement_count = 4;
  totals.judgement_successes = 3;
  totals.accuracy = 0.9;
  totals.reaction_time = 640.0;
  // The counts for speed, accuracy and reaction are still 0: these read-outs use the stored values
  // without asking whether they were measured.
  EXPECT_FLOAT_EQ(GetStatSpeed(totals), 200.0f);
  EXPECT_FLOAT_EQ(GetStatAcceleration(totals), 7.0f);  // (20 + 250 - 200) / (600 / 60)
  EXPECT_FLOAT_EQ(GetStatJudgement(totals), 0.75f);
  EXPECT_FLOAT_EQ(GetStatAccuracy(totals), 0.9f);
  EXPECT_FLOAT_EQ(GetStatReflex(totals), 640.0f);
  totals.second_half_speed = 100.0;
  // (20 + 100 - 200) / 10 would be -8.
  EXPECT_EQ(GetStatAcceleration(totals), 0.0f) << "never below 0";
}

TEST_F(AbilityRatingTest, WeakestAndStrongestKeys) {
  KeyStatsTable keys{};
  const auto measure = [&keys](char code, double hit_ratio, double interval) {
    // The cast keeps a char that is signed from becoming a negative index.
    KeyTotalsRecord& record = keys[static_cast<std::uint8_t>(code)];
    record.count = 1;
    record.hit_ratio = hit_ratio;
    record.average_interval = interval;
  };
  EXPECT_EQ(GetWeakestKeys(keys), (RankedKeys{}));
  measure('a', 0.5, 200);
  measure('b', 0.5, 100);
  measure('c', 1.0, 300);
  // A lower hit ratio is weaker, and on a tie the shorter interval ranks as weaker, so b (100)
  // comes before a (200). Keys never measured are left out and their places stay 0.
  EXPECT_EQ(GetWeakestKeys(keys), (RankedKeys{'b', 'a', 'c', 0, 0}));
  EXPECT_EQ(GetStrongestKeys(keys), (RankedKeys{'c', 'a', 'b', 0, 0}));
  measure('d', 0.9, 150);
  measure('e', 0.25, 150);
  measure('f', 1.0, 120);
  // Six keys compete for five places: c, the strongest, drops off this list and e, the weakest,
  // off the other.
  EXPECT_EQ(GetWeakestKeys(keys), (RankedKeys{'e', 'b', 'a', 'd', 'f'}));
  EXPECT_EQ(GetStrongestKeys(keys), (RankedKeys{'c', 'f', 'd', 'a', 'b'}));
}

}  // namespace
}  // namespace kwal
