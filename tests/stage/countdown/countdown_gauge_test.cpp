// The countdown gauge: starting, counting only unpaused frames, stopping at
// the end, penalties, and what it shows for the time left.
#include "stage/countdown/countdown_gauge.h"

#include <gtest/gtest.h>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"

namespace kwal {
namespace {

// The pause stack and the frame rate are globals. A rate of 60 makes 600 frames ten seconds, and
// clearing the stack on both sides keeps a pause left by a failed test out of the next one.
class CountdownGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameStateStack();
    FrameRate = 60;
  }
  void TearDown() override { ClearGameStateStack(); }
};

TEST_F(CountdownGaugeTest, TenSecondsShowTenInGreenThenNineInYellowAndStopAfterSixHundredFrames) {
  CountdownGauge gauge;
  ASSERT_EQ(gauge.Start(600), 1);
  CountdownView view = ViewCountdown(gauge.frames_left);
  EXPECT_EQ(view.seconds, 10);
  EXPECT_EQ(view.argb, 0xFF14E680u);  // (255, 20, 230, 128)
  gauge.Step();
  view = ViewCountdown(gauge.frames_left);
  // 599 / 60 rounds down to 9, so ten shows for a single frame.
  EXPECT_EQ(view.seconds, 9);
  EXPECT_EQ(view.argb, 0xFFFFF000u);  // (255, 255, 240, 0)
  // Steps 2 to 599, which leaves one frame of the 600.
  for (int frame = 2; frame < 600; ++frame) gauge.Step();
  EXPECT_EQ(gauge.active, 1);
  EXPECT_EQ(gauge.frames_left, 1);
  gauge.Step();
  EXPECT_EQ(gauge.active, 0);
  EXPECT_EQ(gauge.frames_left, 0);
}

TEST_F(CountdownGaugeTest, StartingAnActiveGaugeChangesNothing) {
  CountdownGauge gauge;
  ASSERT_EQ(gauge.Start(600), 1);
  gauge.Step();
  // A refused start returns 0 and keeps the 599 frames instead of taking 100.
  EXPECT_EQ(gauge.Start(100), 0);
  EXPECT_EQ(gauge.frames_left, 599);
}

TEST_F(CountdownGaugeTest, PausedFramesDoNotCount) {
  CountdownGauge gauge;
  gauge.Start(600);
  PushGameState(kGameStatePaused);
  for (int i = 0; i < 30; ++i) gauge.Step();
  EXPECT_EQ(gauge.frames_left, 600);
  PopGameState();
  gauge.Step();
  EXPECT_EQ(gauge.frames_left, 599);
}

TEST_F(CountdownGaugeTest, APenaltyTakesFiveSecondsButNotBelowZero) {
  CountdownGauge gauge;
  gauge.Start(400);
  gauge.TakePenalty();
  // Five seconds are 300 frames: 400 - 300 = 100, and the second penalty stops at 0.
  EXPECT_EQ(gauge.frames_left, 100);
  gauge.TakePenalty();
  EXPECT_EQ(gauge.frames_left, 0);
}

TEST_F(CountdownGaugeTest, TheDialAndColoursFollowTheSecondsLeft) {
  struct Case {
    int frames;
    int seconds, wedges, ticks, hundredths;
    std::uint32_t argb;
  };
  // A wedge is 15 seconds and a tick one: 20 gives 1 and 5, and 99 counts as 39 past the minute,
  // giving 2 and 9. Exactly 60 fills four wedges instead of starting again. Hundredths come from
  // the leftover frames, 59 * 100 / 60 = 98 for 299, yet 5999 shows 99. Negative time reads as
  // zero.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0xFFDC1E1E},        {299, 4, 0, 4, 98, 0xFFDC1E1E},
      {300, 5, 0, 5, 0, 0xFFFFF000},      {1200, 20, 1, 5, 0, 0xFF0082FF},
      {3600, 60, 4, 0, 0, 0xFF0082FF},    {3660, 61, 0, 1, 0, 0xFF0082FF},
      {5999, 99, 2, 9, 99, 0xFF0082FF},   {-30, 0, 0, 0, 0, 0xFFDC1E1E},
  };
  for (const Case& c : cases) {
    const CountdownView view = ViewCountdown(c.frames);
    EXPECT_EQ(view.seconds, c.seconds) << c.frames;
    EXPECT_EQ(view.wedges, c.wedges) << c.frames;
    EXPECT_EQ(view.ticks, c.ticks) << c.frames;
    EXPECT_EQ(view.hundredths, c.hundredths) << c.frames;
    EXPECT_EQ(view.argb, c.argb) << c.frames;
  }
}

}  // namespace
}  // namespace kwal
