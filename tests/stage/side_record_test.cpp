/*
 * Checks what a side's record takes in during play: the play states that count as active, the
 * judged keys and the score. The records and side globals are shared state, reached directly by
 * side number or through the book that JudgeKey and AddPlayerScore are given. Each test therefore
 * starts from blank records.
 */
#include "stage/side_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"
#include "typing/word_grading.h"

namespace kwal {
namespace {

class SideRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    GetSideRecord(0) = PlayerSideRecord{};
    GetSideRecord(1) = PlayerSideRecord{};
    GetSideGlobals() = SideGlobals{};
  }
};

TEST_F(SideRecordTest, ASideIsActiveInPlayStatesFourToEight) {
  for (int state = 0; state <= 10; ++state) {
    SetSidePlayState(1, state);
    EXPECT_EQ(IsSideActive(1), state >= 4 && state <= 8) << state;
  }
  // Only sides 0 and 1 have records here, and a number past them reads as inactive.
  EXPECT_FALSE(IsSideActive(2));
}

TEST_F(SideRecordTest, JudgedKeysCountForTheirSide) {
  TypingJudge judge;
  const std::string reading = platform::Utf8ToCp932("いぬ");
  ASSERT_TRUE(SetJudgeWord(judge, reading, reading, 0, 0, 0, 0, InputLayout::kRomaji, {}));
  PlaySides& sides = GetSideRecordBook();
  std::int32_t now = 0;
  // A stray key before the word starts, a correct key, a miss, the last key.
  for (char c : std::string("QIXNU")) {
    auto key = static_cast<std::uint8_t>(c);
    JudgeKey(sides, 1, judge, key, now += 10);
  }
  // Q comes before the word has started and is not counted. I, N and U are correct and X is a
  // miss, so 4 keys count and 3 are correct.
  EXPECT_EQ(GetSideRecord(1).total_keys, 4);
  EXPECT_EQ(GetSideRecord(1).correct_keys, 3);
  EXPECT_EQ(GetSideRecord(0).total_keys, 0);
  // Side numbers outside the two are ignored and must not spill into side 0.
  sides.CountJudgedKey(2, true);
  sides.CountJudgedKey(-1, true);
  EXPECT_EQ(GetSideRecord(0).total_keys, 0);
}

TEST_F(SideRecordTest, ScoresAndPlayStyleReachGrading) {
  PlaySides& sides = GetSideRecordBook();
  GetSideGlobals().play_style = kBothSidesPlay;
  EXPECT_EQ(sides.PlayStyle(), kBothSidesPlay);
  GetSideRecord(1).score = 9'999'900;
  // 9,999,900 + 1,200 would pass the limit, so the score stops at kMaxSideScore.
  EXPECT_TRUE(AddPlayerScore(sides, 1, 1200));
  EXPECT_EQ(GetSideRecord(1).score, kMaxSideScore);
  EXPECT_EQ(GetSideRecord(0).score, 0);
}

}  // namespace
}  // namespace kwal
