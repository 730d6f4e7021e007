// The fifth boss's stage as the program runs it (headless and unpaced),
// watched after every frame: the quake level the boss raises is lowered by
// stage play one a frame, the pads' endless vibration that follows the level
// stops in the frame it reaches 0, and the 2D pass's shake follows the level.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stage/pad/pad_vibration.h"
#include "stage/screen_shake.h"
#include "stage/stage_play_globals.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

struct QuakeSample {
  std::int32_t quake;
  bool pads_vibrate;  // either pad's endless slot is on
  float shake_y;
};

bool PadsVibrate() {
  for (int pad = 0; pad < kVibrationPads; ++pad) {
    const PadVibration* state = GetPadVibration(pad);
    if (state != nullptr && state->slots[kEndlessSlot].active != 0) return true;
  }
  return false;
}

TEST(Boss5QuakeTest, TheQuakeFallsOneAFrameAndThePadsStopWhenItReachesZero) {
  testing::WholeProgramRun program;
  std::vector<QuakeSample> samples;
  const int status = program.Run({"--stage", "18", "--frames", "3000"}, [&samples](std::uint64_t) {
    float x = 0.0f;
    float y = 0.0f;
    GetScreenShakeOffset(&x, &y);
    samples.push_back({GetStagePlayGlobals().quake_level, PadsVibrate(), y});
  });
  ASSERT_EQ(status, 0) << program.log();

  int raised = 0;
  int counted_down = 0;
  int reached_zero = 0;
  for (std::size_t n = 1; n < samples.size(); ++n) {
    const QuakeSample& before = samples[n - 1];
    const QuakeSample& now = samples[n];
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(now.shake_y, ScreenShakeOffsetForLevel(now.quake)) << "the shake follows the level";
    if (before.quake > 0 && now.quake == before.quake - 1) {
      ++counted_down;
    } else if (now.quake != before.quake - 1 && now.quake > 0) {
      ++raised;  // the boss set a quake of its own
    } else {
      EXPECT_EQ(now.quake, 0);
      EXPECT_LE(before.quake, 1) << "a quake falls to 0 one frame at a time";
    }
    if (before.quake > 0 && now.quake == 0) {
      ++reached_zero;
      EXPECT_FALSE(now.pads_vibrate) << "the pads stop as the level reaches 0";
    }
  }
  EXPECT_GT(raised, 0) << "the fight quakes";
  EXPECT_GT(counted_down, 0) << "the level falls on the frames nothing raises it";
  EXPECT_GT(reached_zero, 0);
}

}  // namespace
}  // namespace kwal
