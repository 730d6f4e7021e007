/*
 * Checks where a player's progress flags live by calling the setters and then comparing raw bytes.
 * The setters take no slot argument, so the fixture selects slot 1 beforehand and the checks read
 * that slot's bytes, apart from the guest case at the end. The stage cases go through one more
 * step: they set the current stage and sub-stage, then call an unlock function that picks the flag
 * from those two numbers.
 */
#include "gamestate/progress_flags.h"

#include <gtest/gtest.h>

#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/record_fixture.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

class ProgressFlagsTest : public test::RecordServicesTest {
 protected:
  // The base SetUp has to run first, because it resets the player slot state and would undo the
  // selection of slot 1.
  void SetUp() override {
    RecordServicesTest::SetUp();
    SelectPlayerSlot(1);
  }
  std::uint8_t Byte(int offset) { return GetProgressFlags(1)[offset]; }
};

TEST_F(ProgressFlagsTest, GroupsLieEightBytesApart) {
  SetStoryChapterFlag(2, 1);
  SetMissionClearFlag(12);
  // The order flags fill bits 1 to 5, above the clear flag in bit 0, so true, false, true, false,
  // true gives 0x02 + 0x08 + 0x20 = 0x2A.
  SetMissionOrderFlags(3, {true, false, true, false, true});
  SetGradeFlag(4, 9);
  SetDrillClearFlag(15);
  SetQuizResultFlag(2, 9);
  EXPECT_EQ(Byte(16), 0x02);
  EXPECT_EQ(Byte(120 + 8 * 12), 0x01);
  EXPECT_EQ(Byte(120 + 8 * 3), 0x2A);
  EXPECT_EQ(Byte(224 + 8 * 9), 0x10);
  EXPECT_EQ(Byte(304 + 8 * 15), 0x01);
  EXPECT_EQ(Byte(432 + 8 * 9), 0x04);
  EXPECT_EQ(GetMissionFlags(3), (std::array<bool, 5>{true, false, true, false, true}));
  EXPECT_TRUE(GetGradeFlag(4, 9));
  EXPECT_FALSE(GetGradeFlag(3, 9));

  // Outside a group nothing is written.
  SetDrillClearFlag(16);
  SetMissionClearFlag(-1);
  // Unchecked, drill 16 would land on 304 + 8 * 16 = 432, the first quiz byte, and mission -1 on
  // byte 112, before the mission group.
  EXPECT_EQ(Byte(432), 0);
  EXPECT_EQ(Byte(112), 0);
  EXPECT_EQ(GetMissionFlags(13), (std::array<bool, 5>{}));
}

TEST_F(ProgressFlagsTest, StoryChapterMarks) {
  SetStoryChapterFlag(0, 0);
  EXPECT_TRUE(GetStoryChapterFlag(0, 0));
  EXPECT_FALSE(GetStoryChapterFlag(0, 1));
  // Flag -1 addresses both flags of a chapter: reading it is true when one of them is set, and
  // writing it sets both low bits, 0x03.
  EXPECT_TRUE(GetStoryChapterFlag(0, -1));
  SetStoryChapterFlag(4, -1);
  EXPECT_EQ(Byte(32), 0x03);
  EXPECT_FALSE(GetStoryChapterFlag(5, -1));
}

TEST_F(ProgressFlagsTest, LessonCoursesCompleteWhenTheirLessonsAreDone) {
  for (int lesson : {0, 1, 2}) SetLessonFlag(0, lesson);
  EXPECT_FALSE(IsCourseComplete(0));
  SetLessonFlag(0, 3);
  EXPECT_TRUE(IsCourseComplete(0));
  // The four lessons give 0x0F, and completing the course adds bit 7, 0x80.
  EXPECT_EQ(Byte(56), 0x8F);

  SetLessonFlag(1, 4);  // lesson 4 shares lesson 0's bit
  EXPECT_TRUE(GetLessonFlag(1, 0));
  SetLessonFlag(1, 1);
  EXPECT_FALSE(IsCourseComplete(1));
  SetLessonFlag(1, 2);
  EXPECT_TRUE(IsCourseComplete(1));

  SetLessonFlag(2, 3);
  EXPECT_TRUE(IsCourseComplete(2)) << "course 2 completes with its first lesson";
}

TEST_F(ProgressFlagsTest, ACompletionMarkReplacesItsByteOnce) {
  GetProgressFlags(1)[88] = 0x05;
  SetCompletionMark(1);
  // While bit 7 is clear, setting the mark overwrites the whole byte, so 0x05 becomes 0x80 and not
  // 0x85. Once bit 7 is set the byte is left alone, so 0x81 keeps its low bit.
  EXPECT_EQ(Byte(88), 0x80);
  GetProgressFlags(1)[88] = 0x81;
  SetCompletionMark(1);
  EXPECT_EQ(Byte(88), 0x81);
  EXPECT_FALSE(AreAllCompletionMarksSet());
  for (int mark = 0; mark < kCompletionMarkCount; ++mark) SetCompletionMark(mark);
  EXPECT_TRUE(AreAllCompletionMarksSet());
}

TEST_F(ProgressFlagsTest, StateAndAchievementWords) {
  SetProfileStateBit12();
  EXPECT_TRUE(TestProfileStateBit(12));
  // Bit 12 of the little-endian word at 552 is bit 4 of its second byte, hence 0x10 at 553.
  // Likewise achievement bit 9 of the word at 556 shows up as 0x02 at 557.
  EXPECT_EQ(Byte(553), 0x10);
  SetAchievementBit(9);
  SetAchievementBit(10);  // beyond the ten story achievements
  EXPECT_EQ(Byte(557), 0x02);
  EXPECT_TRUE(GetAchievementBit(9));
  EXPECT_FALSE(GetAchievementBit(10));
  // Byte 216 is 120 + 8 * 12, which also holds mission 12's clear flag.
  GetProgressFlags(1)[216] = 1;
  EXPECT_TRUE(GetSingleFlag());
}

TEST_F(ProgressFlagsTest, FinishingAStageUnlocksItsFlag) {
  struct Case {
    std::int16_t stage;
    std::uint16_t sub_stage;
    void (*unlock)();
    int offset;
    std::uint8_t bits;
  };
  // Stages 20 and 35 give drills 0 and 15. Missions start at stage 36, but 47 is skipped, so stage
  // 48 gets index 11 and not 12.
  const Case kCases[] = {
      {1, 0, UnlockStageAchievements, 556, 0x01},      {4, 1, UnlockStageAchievements, 556, 0x80},
      {5, 3, UnlockStageAchievements, 557, 0x01},      {20, 0, UnlockDrillClear, 304, 0x01},
      {35, 0, UnlockDrillClear, 304 + 8 * 15, 0x01},   {36, 0, UnlockMissionClear, 120, 0x01},
      {48, 0, UnlockMissionClear, 120 + 8 * 11, 0x01}, {52, 0, UnlockMissionClear, 120 + 8 * 12, 0x01},
      {62, 0, UnlockQuizClear, 432 + 8 * 9, 0x01},
  };
  for (const Case& c : kCases) {
    // Clearing between cases keeps a bit set by an earlier stage from satisfying a later check.
    std::fill(GetProgressFlags(1).begin(), GetProgressFlags(1).end(), 0);
    SetStageNumber(c.stage);
    SetSubStageNumber(c.sub_stage);
    c.unlock();
    EXPECT_EQ(Byte(c.offset), c.bits) << c.stage;
  }

  // Stage 47 has no mission flag of its own; the guest keeps no progress.
  std::fill(GetProgressFlags(1).begin(), GetProgressFlags(1).end(), 0);
  SetStageNumber(47);
  UnlockMissionClear();
  SetStageNumber(2);
  SetSubStageNumber(2);
  UnlockStageAchievements();
  for (std::uint8_t byte : GetProgressFlags(1)) EXPECT_EQ(byte, 0);
  SelectPlayerSlot(kGuestSlot);
  SetStageNumber(20);
  UnlockDrillClear();
  EXPECT_EQ(GetProgressFlags(kGuestSlot)[304], 0);
}

}  // namespace
}  // namespace kwal
