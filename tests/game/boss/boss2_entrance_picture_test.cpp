// The demo's second-boss fight (stage 12) from its start, run as the program
// runs it: while the giant makes its entrance it draws no shaft of its own
// and leaves the camera where the script put it, so the stage's background
// must show the shaft's top and the camera must look down it at the giant.
// A black picture, or a giant outside the view, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boss/boss2/boss2_rules.h"
#include "boss/boss2/boss2_task.h"
#include "game/boss/boss2_view.h"
#include "platform/gfx/screenshot.h"
#include "stage/camera/camera_task.h"
#include "stage/stage_play_globals.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// Mid-entrance, between its first dust and its roar; the fight has begun by
// the last frame.
constexpr int kShot = 120;
constexpr std::uint64_t kLastFrame = 320;

// The share of the picture's middle (clear of the heads-up display) that is
// not black.
double LitShareOfMiddle(const platform::RgbaImage& image) {
  const std::uint32_t x0 = image.width / 4;
  const std::uint32_t x1 = image.width * 3 / 4;
  const std::uint32_t y0 = image.height / 4;
  const std::uint32_t y1 = image.height * 3 / 4;
  int lit = 0;
  int all = 0;
  for (std::uint32_t y = y0; y < y1; ++y) {
    for (std::uint32_t x = x0; x < x1; ++x) {
      const std::uint32_t argb = image.At(x, y);
      const std::uint32_t brightest =
          std::max({(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu});
      if (brightest > 24) ++lit;
      ++all;
    }
  }
  return all > 0 ? static_cast<double>(lit) / all : 0.0;
}

TEST(Boss2EntrancePictureTest, TheGiantDropsInAtTheLitTopOfTheShaft) {
  testing::WholeProgramRun program;
  int frames_in_entrance = 0;
  int frames_in_view = 0;
  int frames_quaking = 0;
  bool fight_began = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    const Boss2Task* boss = GetCurrentBoss2();
    if (boss == nullptr) return;
    if (boss->Phase() != kBoss2Entrance) {
      fight_began = true;
      return;
    }
    ++frames_in_entrance;
    if (testing::Boss2ViewPointOnScreen(CameraViewPoint(boss->position)) &&
        testing::Boss2ViewPointOnScreen(boss->view_aim_point))
      ++frames_in_view;
    if (GetStagePlayGlobals().quake_level > 0) ++frames_quaking;
  };
  ASSERT_EQ(program.Run({"--stage", "12", "--frames", std::to_string(kLastFrame), "--screenshot",
                         program.Shot(kShot, "boss2_entrance")},
                        observer),
            0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  EXPECT_TRUE(fight_began);
  EXPECT_GE(frames_in_entrance, 250);
  EXPECT_EQ(frames_in_view, frames_in_entrance);
  EXPECT_GT(frames_quaking, 0);

  platform::RgbaImage picture;
  ASSERT_TRUE(platform::ReadPng(program.ShotPath("boss2_entrance").string(), &picture));
  // The shaft's walls fill the view round the drop (the deep below them
  // stays dark); without them only the small giant would show.
  EXPECT_GT(LitShareOfMiddle(picture), 0.2);
  program.ExpectShot("boss2_entrance");
}

}  // namespace
}  // namespace kwal
