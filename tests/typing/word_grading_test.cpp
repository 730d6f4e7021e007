/*
 * Checks how a completed word turns into a grade, a score and difficulty points. Each test makes a
 * judge with chosen times and cost, and the Grade helper passes it to GradeCompletedWord with two
 * fakes. Results are read from the returned WordGrade, from the side scores kept in FakeSides and
 * from the points recorded by FakeWordServices. Both fakes belong to the fixture, so their
 * contents add up over several calls within one test. The last tests call AddPlayerScore and
 * DrillTimeBucket directly.
 */
#include "typing/word_grading.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "typing/word_list_fixture.h"

namespace kwal {
namespace {

// Both sides report that they are playing whatever the style, so a test that changes style changes
// that one condition alone.
class FakeSides : public PlaySides {
 public:
  void CountJudgedKey(int, bool) override {}
  int PlayStyle() const override { return style; }
  int SideState(int) const override { return kSideStatePlaying; }
  std::int32_t SideScore(int side) const override { return scores[static_cast<std::size_t>(side)]; }
  void SetSideScore(int side, std::int32_t score) override { scores[static_cast<std::size_t>(side)] = score; }

  int style = kSide0Alone;
  std::array<std::int32_t, 2> scores = {0, 0};
};

// The times are milliseconds on one clock. Restarts keep their default, and a test that needs some
// sets them on the returned judge.
TypingJudge CompletedWord(std::uint32_t cost, std::int32_t shown, std::int32_t lock, std::int32_t complete) {
  TypingJudge judge;
  judge.cost = cost;
  judge.key_log.shown_time = shown;
  judge.key_log.lock_time = lock;
  judge.key_log.complete_time = complete;
  return judge;
}

class WordGradingTest : public testing::Test {
 protected:
  WordGrade Grade(const TypingJudge& judge, int player = 0, bool single_key = false,
                  bool multi_word = false) {
    return GradeCompletedWord(judge, player, single_key, multi_word, services_, sides_);
  }

  FakeWordServices services_;
  FakeSides sides_;
};

// Lock-on to completion takes 1000 ms for four tenths of the cost, 250 ms each, so the speed is
// (500 - 250) / 500 = 0.5. The base is 400 for cost 40. The speed adds 1.75 to the factor and the
// reaction of 0.5 adds 0.25, which gives 400 * 3 = 1200.
TEST_F(WordGradingTest, WorkedExampleAlone) {
  const WordGrade grade = Grade(CompletedWord(40, 0, 1500, 2500));
  EXPECT_EQ(grade.grade, 2);
  EXPECT_EQ(grade.score, 1200);
  EXPECT_TRUE(grade.scored);
  EXPECT_EQ(sides_.scores[0], 1200);
  EXPECT_EQ(services_.difficulty_points, std::vector<int>{30});
}

// The same word as in the worked example, now for player 1: the doubled score goes to that side's
// slot and the other stays at 0.
TEST_F(WordGradingTest, BothSidesPlayingScoreTwice) {
  sides_.style = kBothSidesPlay;
  const WordGrade grade = Grade(CompletedWord(40, 0, 1500, 2500), 1);
  EXPECT_EQ(grade.score, 2400);
  EXPECT_EQ(sides_.scores, (std::array<std::int32_t, 2>{0, 2400}));
}

struct GradeCase {
  std::int32_t per_tenth;  // milliseconds per tenth of the cost, from lock to completion
  int grade;
  int bonus;
};

void PrintTo(const GradeCase& c, std::ostream* out) { *out << c.per_tenth << " ms"; }

// Takes WithParamInterface because WordGradingTest already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class WordGradeTable : public WordGradingTest, public testing::WithParamInterface<GradeCase> {};

// Cost 100: the word takes ten times per_tenth; speed = (500 - per_tenth) / 500.
TEST_P(WordGradeTable, SpeedGivesGradeAndDifficultyBonus) {
  const GradeCase& c = GetParam();
  const WordGrade grade = Grade(CompletedWord(100, 0, 0, 10 * c.per_tenth));
  EXPECT_EQ(grade.grade, c.grade);
  EXPECT_EQ(services_.difficulty_points, std::vector<int>{c.bonus});
}

// The v in the remarks is the speed times 100. The pair 145 and 150 marks a border: 71 still earns
// grade 0, while exactly 70 falls to grade 1. At 500 ms the speed reaches 0, and slower words,
// whose speed would be negative, stay in grade 5 with the same -40.
INSTANTIATE_TEST_SUITE_P(Speeds, WordGradeTable,
                         testing::Values(GradeCase{125, 0, 80},   // v 75
                                         GradeCase{145, 0, 80},   // v 71
                                         GradeCase{150, 1, 60},   // v 70
                                         GradeCase{250, 2, 30},   // v 50
                                         GradeCase{300, 2, 30},   // v 40
                                         GradeCase{375, 3, 10},   // v 25
                                         GradeCase{400, 4, 0},    // v 20
                                         GradeCase{450, 4, 0},    // v 10
                                         GradeCase{500, 5, -40},  // v 0
                                         GradeCase{900, 5, -40}));

// Both words keep speed 0.5, so each scores 400 * 2.75 = 1100. In the second, 0 - 5000 wraps to
// 4294962296, which counts as very late; a signed delay of -5000 would look like a very quick
// reaction.
TEST_F(WordGradingTest, LateLockOnEarnsNoReaction) {
  // Locked on 3 s after showing, typed at speed 0.5: factor 1 + 1.75.
  EXPECT_EQ(Grade(CompletedWord(40, 0, 3000, 4000)).score, 1100);
  // Lock time reset to 0 after the word was shown at 5000: a huge unsigned delay.
  EXPECT_EQ(Grade(CompletedWord(40, 5000, 0, 1000)).score, 1100);
}

// Taken as signed, -500 ms over four tenths would be -125 each and a speed of 1.25, faster than
// instant typing. The expected grade 5 rules that out.
TEST_F(WordGradingTest, CompletionBeforeLockOnEarnsNoSpeed) {
  const WordGrade grade = Grade(CompletedWord(40, 0, 1500, 1000));
  EXPECT_EQ(grade.grade, 5);
  EXPECT_EQ(grade.score, 500);  // reaction 0.5 only: factor 1.25
}

// A restart takes away the score but not the judgement: the grade and the 30 difficulty points are
// those of the worked example.
TEST_F(WordGradingTest, RestartedWordScoresNothing) {
  TypingJudge judge = CompletedWord(40, 0, 1500, 2500);
  judge.key_log.restarts = 1;
  const WordGrade grade = Grade(judge);
  EXPECT_EQ(grade.grade, 2);
  EXPECT_EQ(grade.score, 0);
  EXPECT_FALSE(grade.scored);
  EXPECT_EQ(sides_.scores[0], 0);
  EXPECT_EQ(services_.difficulty_points, std::vector<int>{30});
}

// The late lock-on, the long typing time and the two restarts would each cost points elsewhere.
// Here the score stays flat, and no difficulty points are recorded.
TEST_F(WordGradingTest, SingleKeyWordAlwaysScoresAHundred) {
  TypingJudge judge = CompletedWord(10, 0, 9000, 30000);
  judge.key_log.restarts = 2;
  const WordGrade grade = Grade(judge, 0, true);
  EXPECT_EQ(grade.score, kSingleKeyWordScore);
  EXPECT_TRUE(grade.scored);
  EXPECT_EQ(sides_.scores[0], 100);
  EXPECT_TRUE(services_.difficulty_points.empty());
}

TEST_F(WordGradingTest, MultiWordBoxAndSuspendedScoringGradeWithoutScore) {
  WordGrade grade = Grade(CompletedWord(40, 0, 1500, 2500), 0, false, true);
  EXPECT_EQ(grade.grade, 2);
  EXPECT_FALSE(grade.scored);
  services_.game_flags = kScoringSuspended;
  grade = Grade(CompletedWord(40, 0, 1500, 2500));
  EXPECT_EQ(grade.score, 0);
  EXPECT_FALSE(grade.scored);
  // The services are shared by both calls, so this shows that neither the multi-word box nor the
  // suspended scoring recorded any points.
  EXPECT_TRUE(services_.difficulty_points.empty());
  EXPECT_EQ(sides_.scores[0], 0);
}

// The second call adds INT32_MAX to a side already at the cap. That sum does not fit in 32 signed
// bits, so the limit has to be applied without overflowing. The call still returns true although
// the score does not move.
TEST_F(WordGradingTest, SideScoreStopsAtTheCap) {
  sides_.scores[0] = 9'999'990;
  EXPECT_TRUE(AddPlayerScore(sides_, 0, 100));
  EXPECT_EQ(sides_.scores[0], kMaxSideScore);
  sides_.scores[1] = kMaxSideScore;
  EXPECT_TRUE(AddPlayerScore(sides_, 1, INT32_MAX));
  EXPECT_EQ(sides_.scores[1], kMaxSideScore);
}

TEST_F(WordGradingTest, NothingToAddIsRefused) {
  sides_.scores[0] = 5;
  EXPECT_FALSE(AddPlayerScore(sides_, 0, 0));
  EXPECT_FALSE(AddPlayerScore(sides_, 0, -100));
  EXPECT_EQ(sides_.scores[0], 5);
}

// The bucket is the time taken divided by 1500, rounded down and held at 5: 4499 gives 2, 7500
// gives 5 and so does 60000.
TEST(DrillTimeBucket, OneAndAHalfSecondsEach) {
  for (const auto& [taken, bucket] :
       {std::pair{0, 0}, std::pair{1499, 0}, std::pair{1500, 1}, std::pair{4499, 2}, std::pair{7499, 4},
        std::pair{7500, 5}, std::pair{60000, 5}}) {
    // Showing starts at 1000, not 0, so that a bucket taken from complete_time alone would fail:
    // 2499 would give 1 where 0 is expected.
    JudgeKeyLog log;
    log.shown_time = 1000;
    log.complete_time = 1000 + taken;
    EXPECT_EQ(DrillTimeBucket(log), bucket) << taken;
  }
}

}  // namespace
}  // namespace kwal
