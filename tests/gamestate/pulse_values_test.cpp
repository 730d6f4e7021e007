/*
 * Checks the blink and pulse levels and the phase counter, which advance by one step call per
 * frame. The counters outlive a single test, so the checks compare values with each other and
 * never assume a starting frame.
 */
#include "gamestate/pulse_values.h"

#include <gtest/gtest.h>

#include "gamestate/record_fixture.h"

namespace kwal {
namespace {

using PulseValuesTest = test::RecordServicesTest;

TEST_F(PulseValuesTest, BlinkAndPulseCycles) {
  // Continue from wherever earlier tests left the frame counters: the
  // cycles are what matters.
  float blink[72];
  float pulse[128];
  // 128 frames cover two pulse cycles of 64, and the first 72 of them cover two blink cycles of
  // 36.
  for (int frame = 0; frame < 128; ++frame) {
    StepPulseValues();
    if (frame < 72) blink[frame] = GetBlinkLevel();
    pulse[frame] = GetPulseLevel();
  }
  // The extremes start at the opposite ends of the range, so the levels themselves must reach 0
  // and 1.
  float lowest_blink = 1.0f;
  float highest_blink = 0.0f;
  for (int frame = 0; frame < 36; ++frame) {
    EXPECT_FLOAT_EQ(blink[frame], blink[frame + 36]) << frame;
    lowest_blink = std::min(lowest_blink, blink[frame]);
    highest_blink = std::max(highest_blink, blink[frame]);
  }
  EXPECT_NEAR(lowest_blink, 0.0f, 1e-6f);
  EXPECT_NEAR(highest_blink, 1.0f, 1e-6f);
  float lowest_pulse = 2.0f;
  float highest_pulse = 1.0f;
  for (int frame = 0; frame < 64; ++frame) {
    EXPECT_FLOAT_EQ(pulse[frame], pulse[frame + 64]) << frame;
    lowest_pulse = std::min(lowest_pulse, pulse[frame]);
    highest_pulse = std::max(highest_pulse, pulse[frame]);
  }
  EXPECT_NEAR(lowest_pulse, 1.0f, 1e-5f);
  EXPECT_NEAR(highest_pulse, 2.0f, 1e-5f);
}

TEST_F(PulseValuesTest, NothingMovesWhileAMenuIsOpen) {
  StepPulseValues();
  const float blink = GetBlinkLevel();
  const float pulse = GetPulseLevel();
  // With top_state at 1, the host's IsTopStateBelow(1) turns false.
  host_.top_state = 1;
  StepPulseValues();
  EXPECT_EQ(GetBlinkLevel(), blink);
  EXPECT_EQ(GetPulseLevel(), pulse);
}

TEST_F(PulseValuesTest, PhaseCounterGrows256AFrame) {
  const std::uint32_t start = GetPhaseCounter();
  StepPhaseCounter();
  StepPhaseCounter();
  // Unsigned subtraction gives 512 even if the counter wraps between the two reads.
  EXPECT_EQ(GetPhaseCounter() - start, 512u);
}

}  // namespace
}  // namespace kwal
