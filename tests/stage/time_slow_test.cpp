// Time-slow: the frames in which slowed objects step, the count-down and its
// stop, a start while running, the pause, and what the overlay shows for the
// seconds left.
#include "stage/time_slow.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/pause/game_state_stack.h"
#include "stage/screen_fade.h"
#include "stage/time_slow_overlay.h"

namespace kwal {
namespace {

// Time-slow and the pause stack are global, so both are reset around each test; the stop in
// TearDown also ends a blur trail that a test has switched on.
class TimeSlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameStateStack();
    ResetTimeSlow();
  }
  void TearDown() override {
    StopTimeSlow();
    ClearGameStateStack();
  }

  // Steps `frames` game frames; the frames (counted from 1) whose gate opened.
  static std::vector<int> OpenFrames(int frames) {
    std::vector<int> open;
    for (int frame = 1; frame <= frames; ++frame) {
      // The gate is read after the step, so frame 1 is the first step after the call, and
      // numbering starts again with each call.
      StepTimeSlow();
      if (TimeSlowGate() == 1) open.push_back(frame);
    }
    return open;
  }
};

TEST_F(TimeSlowTest, SlowedObjectsStepInTheFrameOfTheStartAndEveryTenthFrameAfter) {
  // With no time-slow running the gate stands open, so objects step in every frame.
  EXPECT_EQ(TimeSlowGate(), 1);
  ASSERT_EQ(StartTimeSlow(0), 1);
  EXPECT_TRUE(IsTimeSlowActive());
  EXPECT_EQ(TimeSlowGate(), 1) << "the frame of the start";
  EXPECT_EQ(OpenFrames(45), (std::vector<int>{10, 20, 30, 40}));
  // A start with no frame count runs until stopped; the second gate never runs.
  EXPECT_TRUE(IsTimeSlowActive());
  EXPECT_EQ(TimeSlowGate2(), 1);
}

TEST_F(TimeSlowTest, TheFramesRunOutAndTheStopEndsTheBlurTrail) {
  SetFadeLevel(128);
  ASSERT_TRUE(GetScreenFade().blur_active);
  ASSERT_EQ(StartTimeSlow(25), 1);
  // 24 of the 25 frames leave 1, and the step below uses it up and stops the time-slow, which
  // opens the gate again.
  EXPECT_EQ(OpenFrames(24), (std::vector<int>{10, 20}));
  EXPECT_TRUE(IsTimeSlowActive());
  EXPECT_EQ(GetTimeSlowState().frames_left, 1u);
  StepTimeSlow();
  EXPECT_FALSE(IsTimeSlowActive());
  EXPECT_EQ(TimeSlowGate(), 1);
  const TimeSlowState& state = GetTimeSlowState();
  EXPECT_EQ(state.clock_face, 0);
  EXPECT_EQ(state.frames_left, 0u);
  // The stop leaves the accumulator at a full period, the value from which a new start counts
  // down.
  EXPECT_EQ(state.gate.accumulator, kTimeSlowPeriod);
  EXPECT_FALSE(GetScreenFade().blur_active);
}

TEST_F(TimeSlowTest, AStartWhileRunningChangesNothingButTheClockFace) {
  ASSERT_EQ(StartTimeSlow(300), 1);
  OpenFrames(3);
  // The refused request returns 0 and keeps the running count, 300 - 3 = 297, instead of loading
  // its own. Only the clock face is taken over.
  EXPECT_EQ(RequestTimeSlow(kBossTimeSlowFrames), 0);
  EXPECT_EQ(GetTimeSlowState().frames_left, 297u);
  EXPECT_EQ(GetTimeSlowState().clock_face, 1);
  // Each step takes one rate off the full period, so three steps show that the request did not
  // refill it.
  EXPECT_EQ(GetTimeSlowState().gate.accumulator, kTimeSlowPeriod - 3 * kTimeSlowRate);
}

TEST_F(TimeSlowTest, WhilePausedTheFramesAndTicksHold) {
  ASSERT_EQ(StartTimeSlow(50), 1);
  OpenFrames(5);
  PushGameState(kGameStatePaused);
  EXPECT_TRUE(OpenFrames(30).empty());
  EXPECT_EQ(GetTimeSlowState().frames_left, 45u);
  EXPECT_TRUE(IsTimeSlowActive());
  PopGameState();
  // Five steps ran before the pause and none counted during it, so the tenth step is the fifth one
  // here.
  EXPECT_EQ(OpenFrames(10), (std::vector<int>{5}));
}

TEST_F(TimeSlowTest, TheOverlayCountsTheSecondsDownInItsColours) {
  struct Case {
    int seconds;
    int marks;
    std::uint32_t colour;
  };
  // The marks run from 1 to 5 within each five seconds: 61 gives 1, 74 gives 4 and 75 gives 5. The
  // exceptions are 5 and 0, which give none. The colour changes on reaching 75, 150 and 225, so
  // the cases stand on both sides of each limit.
  for (const Case& c :
       {Case{5, 0, 0xDC1E1E}, Case{4, 4, 0xDC1E1E}, Case{1, 1, 0xDC1E1E}, Case{0, 0, 0xDC1E1E},
        Case{60, 5, 0xDC1E1E}, Case{61, 1, 0xDC1E1E}, Case{74, 4, 0xDC1E1E}, Case{75, 5, 0xFFF000},
        Case{149, 4, 0xFFF000}, Case{150, 5, 0x14E680}, Case{224, 4, 0x14E680}, Case{225, 5, 0x0082FF}}) {
    EXPECT_EQ(TimeSlowSecondMarks(c.seconds), c.marks) << c.seconds;
    EXPECT_EQ(TimeSlowOverlayColour(c.seconds), c.colour) << c.seconds;
  }
}

}  // namespace
}  // namespace kwal
