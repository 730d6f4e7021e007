/*
 * Pins down the small per-frame rules of a boss fight: which motion frames shift in the 50 Hz
 * mode, how hit flags become an ordered list of sides, how a meter ratio is formed, and how motion
 * clocks move. The first three are checked through tables or direct calls. The clock tests share a
 * fixture that drives one motion object frame by frame, with the time-slow state reset around each
 * test.
 */
#include "boss/boss_frame.h"

#include <gtest/gtest.h>

#include "app/pause/game_state_stack.h"
#include "stage/stage_play_globals.h"
#include "stage/time_slow.h"
#include "typing/colli_obj_task.h"

namespace kwal {
namespace {

TEST(BossFrameTest, MotionFramesMoveOnlyInThe50HzModeAndOnlyTheFifthsOfSix) {
  struct Case {
    std::int32_t frame;
    bool sixty_hz;
    std::int32_t adjusted;
  };
  // The frames that shift leave 5 when divided by 6: 65 = 6 * 10 + 5 becomes 64, while 132 = 6 *
  // 22 stays.
  const Case cases[] = {
      {5, true, 5},  {5, false, 4},     {11, false, 10}, {41, false, 40}, {65, false, 64},
      {6, false, 6}, {132, false, 132}, {0, false, 0},   {65, true, 65},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdjustFrame50Hz(c.frame, c.sixty_hz), c.adjusted)
        << c.frame << (c.sixty_hz ? " at 60 Hz" : " at 50 Hz");
  }
}

TEST(BossFrameTest, TheStageSixtyHzFlagDecidesTheAdjustment) {
  GetStagePlayGlobals().sixty_hz_flag = 0;
  EXPECT_EQ(AdjustFrame50Hz(65), 64);
  GetStagePlayGlobals().sixty_hz_flag = 1;
  EXPECT_EQ(AdjustFrame50Hz(65), 65);
}

TEST(BossFrameTest, EachActiveSideWhoseBitIsSetIsOneHit) {
  struct Case {
    const char* what;
    std::uint32_t flags;
    ActiveSides active;
    int count;
    int first;
    int second;
  };
  // Bit 0 marks side 0, bit 1 side 1, and 4 is the hit bit, so 5 is a hit by side 0 and 3 is no
  // hit. Unused entries of the result hold -1.
  const Case cases[] = {
      {"side 0 typed", 5, {0, 1}, 1, 0, -1},
      {"side 1 typed", 6, {0, 1}, 1, 1, -1},
      {"both sides in one frame are two hits", 7, {0, 1}, 2, 0, 1},
      {"in the order the sides were served", 7, {1, 0}, 2, 1, 0},
      {"a side not in the list is no hit", 7, {0, -1}, 1, 0, -1},
      {"side bits without the hit bit are nothing", 3, {0, 1}, 0, -1, -1},
  };
  for (const Case& c : cases) {
    const HitSides hits = TakeHitSides(c.flags, c.active);
    EXPECT_EQ(hits.count, c.count) << c.what;
    EXPECT_EQ(hits.sides[0], c.first) << c.what;
    EXPECT_EQ(hits.sides[1], c.second) << c.what;
  }
  // Only the low three bits may go; the high four belong to others and must survive.
  std::uint32_t flags = 0xF7;
  ClearHitBits(flags);
  EXPECT_EQ(flags, 0xF0u);
}

TEST(BossFrameTest, AMeterRatioOfAZeroMaximumIsAnEmptyBar) {
  EXPECT_EQ(MeterRatio(0, 0), 0.0f);
  EXPECT_EQ(MeterRatio(10, 0), 0.0f);
  EXPECT_EQ(MeterRatio(5, -3), 0.0f);
  EXPECT_FLOAT_EQ(MeterRatio(385, 770), 0.5f);
  EXPECT_FLOAT_EQ(MeterRatio(3336, 3336), 1.0f);
}

class MotionClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameStateStack();
    ResetTimeSlow();
  }
  void TearDown() override { ResetTimeSlow(); }

  // `frames` game frames, advancing the clock after the time-slow step as
  // the boss's PostCtrl does.
  float Run(int frames, bool rewind = false) {
    // Starting at 100 on every call makes the result the distance moved, negative when rewinding.
    object_.channels[0].time = 100.0f;
    for (int i = 0; i < frames; ++i) {
      StepTimeSlow();
      if (rewind) {
        RewindMotionClock(object_, 0);
      } else {
        AdvanceMotionClock(object_, 0);
      }
    }
    return object_.channels[0].time - 100.0f;
  }

  MotObjTask object_;
};

TEST_F(MotionClockTest, TheClocksRunAtTheirSpeedWhileNoSlowRuns) {
  object_.channels[0].speed = 1.0f;
  EXPECT_FLOAT_EQ(Run(20), 20.0f);
  object_.channels[0].speed = 0.5f;
  EXPECT_FLOAT_EQ(Run(20), 10.0f);
  object_.channels[0].speed = 1.0f;
  EXPECT_FLOAT_EQ(Run(20, true), -20.0f);
}

TEST_F(MotionClockTest, UnderTimeSlowTheClocksMoveOnlyOnTickFrames) {
  object_.channels[0].speed = 1.0f;
  ASSERT_EQ(StartTimeSlow(0), 1);
  const float moved = Run(100);
  // Unslowed, 100 frames would move 100; about one frame in ten ticks here, with one tick of slack
  // either way.
  EXPECT_GE(moved, 9.0f);
  EXPECT_LE(moved, 11.0f);
  StopTimeSlow();
  EXPECT_FLOAT_EQ(Run(10), 10.0f);
}

TEST_F(MotionClockTest, AnUnknownClockIsLeftAlone) {
  // 2 and -1 lie just outside the two clocks checked below.
  AdvanceMotionClock(object_, 2);
  RewindMotionClock(object_, -1);
  EXPECT_EQ(object_.channels[0].time, 0.0f);
  EXPECT_EQ(object_.channels[1].time, 0.0f);
}

}  // namespace
}  // namespace kwal
