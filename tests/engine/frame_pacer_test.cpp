#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal {
namespace {

// A clock in microseconds that moves only when told to, when slept on, and a
// little on every counter read (so that busy waiting ends).
class FakeClock final : public PacerClock {
 public:
  int64_t ReadCounter() override {
    const int64_t value = now_us;
    now_us += read_step_us;
    return value;
  }
  int64_t CounterFrequency() override { return 1000000; }
  uint32_t TickCount() override { return static_cast<uint32_t>(now_us / 1000); }
  void SleepMilliseconds(uint32_t milliseconds) override {
    ++sleeps;
    now_us += static_cast<int64_t>(milliseconds) * 1000;
  }
  void AdvanceMs(double milliseconds) { now_us += static_cast<int64_t>(milliseconds * 1000.0); }
  double NowMs() const { return static_cast<double>(now_us) / 1000.0; }

  int64_t now_us = 1000000;
  int64_t read_step_us = 10;
  int sleeps = 0;
};

class FramePacerTest : public ::testing::Test {
 protected:
  FramePacerTest() : pacer_(&clock_) { pacer_.InitPacer(); }

  // One frame step whose game work took `work_ms`; returns whether it drew.
  bool Step(double work_ms) {
    clock_.AdvanceMs(work_ms);
    bool drew = false;
    pacer_.StepFrame([&] { drew = pacer_.draw_flag(); });
    return drew;
  }

  FakeClock clock_;
  FramePacer pacer_;
};

TEST_F(FramePacerTest, FrameFortyMillisecondsLateSkipsTwoDraws) {
  EXPECT_FALSE(Step(40.0));
  EXPECT_EQ(pacer_.GetSkipCount(), 2);  // 40 / 16.666667 = 2.4
  EXPECT_FALSE(Step(5.0));              // the next call only lowers the count
  EXPECT_EQ(pacer_.GetSkipCount(), 1);
  EXPECT_TRUE(Step(5.0));
  EXPECT_EQ(pacer_.GetSkipCount(), 0);
}

TEST_F(FramePacerTest, FrameTwoHundredMillisecondsLateSkipsAtMostFour) {
  std::vector<bool> drawn;
  drawn.push_back(Step(200.0));
  EXPECT_EQ(pacer_.GetSkipCount(), 4);
  for (int i = 0; i < 4; ++i) drawn.push_back(Step(1.0));
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(FramePacerTest, OnTimeFrameWaitsForTheFrameTimeSleepingBelowTheThreshold) {
  EXPECT_TRUE(Step(5.0));
  EXPECT_GE(clock_.NowMs() - 1000.0, 16.666667);
  EXPECT_LT(clock_.NowMs() - 1000.0, 16.8);
  // Sleeps of 1 ms from 5 ms until 14.666667 ms; busy reads after that.
  EXPECT_EQ(clock_.sleeps, 10);
}

TEST_F(FramePacerTest, PendingLoadsRunOneStepPerWaitTurnAndNeverSleep) {
  int steps = 0;
  pacer_.SetLoadQueue([] { return true; },
                      [&] {
                        ++steps;
                        clock_.AdvanceMs(1.0);
                      });
  EXPECT_TRUE(Step(5.0));
  EXPECT_EQ(clock_.sleeps, 0);
  EXPECT_EQ(steps, 12);  // 5 ms to past 16.666667 ms in 1 ms steps
  EXPECT_GE(clock_.NowMs() - 1000.0, 16.666667);
}

TEST_F(FramePacerTest, WithoutLoadStepsWhileWaitingTheWaitOnlySleeps) {
  int steps = 0;
  pacer_.SetLoadQueue([] { return true; }, [&] { ++steps; });
  pacer_.set_load_steps_while_waiting(false);
  EXPECT_TRUE(Step(5.0));
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(clock_.sleeps, 10);
  EXPECT_GE(clock_.NowMs() - 1000.0, 16.666667);
}

// Runs that must repeat exactly give the queue a fixed number of steps a
// frame, paced or not, however late the frame is, and fewer when it empties.
TEST_F(FramePacerTest, AFixedNumberOfLoadStepsAFrameWhateverTheTime) {
  int pending = 40;
  int steps = 0;
  pacer_.SetLoadQueue([&] { return pending > 0; },
                      [&] {
                        ++steps;
                        --pending;
                      });
  pacer_.set_load_steps_while_waiting(false);
  pacer_.set_load_steps_per_frame(16);
  Step(5.0);
  EXPECT_EQ(steps, 16);
  Step(40.0);  // late
  EXPECT_EQ(steps, 32);
  pacer_.set_frame_time(0.0f);  // unpaced
  Step(0.0);
  EXPECT_EQ(steps, 40);
  Step(0.0);
  EXPECT_EQ(steps, 40);
}

TEST_F(FramePacerTest, CorrectionFollowsTheFramesCountedPerQuarterSecond) {
  // A short frame time keeps every frame from waiting, so the test decides
  // how many frames fall into each 250 ms window.
  pacer_.set_frame_time(1.0f);
  auto run_window = [&](int frames) {
    const double spacing = 250.0 / frames;
    for (int i = 0; i < frames; ++i) {
      clock_.AdvanceMs(spacing);
      pacer_.WaitFrame();
    }
  };
  run_window(16);
  EXPECT_FLOAT_EQ(pacer_.correction(), 0.3f);
  run_window(15);
  EXPECT_FLOAT_EQ(pacer_.correction(), 0.3f);
  run_window(14);
  run_window(14);
  EXPECT_FLOAT_EQ(pacer_.correction(), -0.3f);

  pacer_.ResetPacerLag();
  EXPECT_EQ(pacer_.correction(), 0.0f);
  for (int window = 0; window < 40; ++window) run_window(20);
  EXPECT_FLOAT_EQ(pacer_.correction(), 10.0f);
  for (int window = 0; window < 80; ++window) run_window(10);
  EXPECT_FLOAT_EQ(pacer_.correction(), -10.0f);
}

TEST_F(FramePacerTest, PositiveCorrectionToleratesThatMuchLateness) {
  pacer_.set_frame_time(1.0f);
  for (int i = 0; i < 16; ++i) {
    clock_.AdvanceMs(250.0 / 16);
    pacer_.WaitFrame();
  }
  while (pacer_.GetSkipCount() > 0) pacer_.WaitFrame();
  pacer_.set_frame_time(FramePacer::kFrameTime);
  // 16.9 ms is 0.23 ms late: within the 0.3 ms allowance, so it draws.
  EXPECT_TRUE(Step(16.9));
}

TEST_F(FramePacerTest, TargetRateOfThirtyAddsOneLogicOnlyUpdate) {
  pacer_.set_target_rate(30);
  std::vector<bool> flags;
  clock_.AdvanceMs(10.0);
  pacer_.StepFrame([&] { flags.push_back(pacer_.draw_flag()); });
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
  pacer_.SetPacerDefaults();
  EXPECT_EQ(pacer_.GetTargetRate(), 60);
}

TEST_F(FramePacerTest, FrameTimeZeroSwitchesPacingOff) {
  pacer_.set_frame_time(0.0f);
  EXPECT_TRUE(Step(500.0));
  EXPECT_EQ(pacer_.GetSkipCount(), 0);
  EXPECT_EQ(clock_.sleeps, 0);
}

TEST_F(FramePacerTest, TickCountFollowsTheUpdatesRunWhenAskedWhateverTheClockSays) {
  EXPECT_EQ(pacer_.GameTickCount(), 1000u);  // the clock's
  pacer_.set_ticks_follow_updates(true);
  pacer_.set_frame_time(0.0f);
  EXPECT_EQ(pacer_.GameTickCount(), 0u);
  Step(500.0);
  Step(1.0);
  Step(3.0);
  EXPECT_EQ(pacer_.GameTickCount(), 50u);  // three updates at 60 a second
  pacer_.set_target_rate(30);
  Step(0.0);  // a logic-only update and a drawn one
  EXPECT_EQ(pacer_.GameTickCount(), 83u);
}

TEST_F(FramePacerTest, FrameTimerCountsTicksFromSetup) {
  uint32_t started_id = 0;
  uint32_t started_period = 0;
  pacer_.OnTimerTick();
  EXPECT_TRUE(pacer_.SetupFrameTimer([&](uint32_t id, uint32_t period) {
    started_id = id;
    started_period = period;
    return true;
  }));
  EXPECT_EQ(started_id, 5731u);
  EXPECT_EQ(started_period, 17u);
  EXPECT_EQ(pacer_.GetTimerTicks(), 0u);
  pacer_.OnTimerTick();
  pacer_.OnTimerTick();
  EXPECT_EQ(pacer_.GetTimerTicks(), 2u);
}

}  // namespace
}  // namespace kwal
