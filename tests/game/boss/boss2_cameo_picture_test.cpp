// The demo's second-boss cameo (stage 12, event scene 1) run as the program
// runs it: the giant plays its cameo motion in front of the camera, so its
// feet and its head stay on the screen from its first frame to its last,
// and the picture shows it stamping in its dust.
#include <gtest/gtest.h>

#include <string>

#include "boss/boss2/boss2_rules.h"
#include "boss/boss2/boss2_task.h"
#include "game/boss/boss2_view.h"
#include "stage/camera/camera_task.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// In the stamping, with its dust; the whole cameo is over by the last frame.
constexpr int kShot = 150;
constexpr std::uint64_t kLastFrame = 420;

TEST(Boss2CameoPictureTest, TheGiantStampsAndRoarsInView) {
  testing::WholeProgramRun program;
  int frames_in_cameo = 0;
  int frames_in_view = 0;
  const FrameStepObserver observer = [&](std::uint64_t) {
    const Boss2Task* boss = GetCurrentBoss2();
    if (boss == nullptr || boss->Phase() != kBoss2Cameo) return;
    ++frames_in_cameo;
    if (testing::Boss2ViewPointOnScreen(CameraViewPoint(boss->position)) &&
        testing::Boss2ViewPointOnScreen(boss->view_aim_point)) ++frames_in_view;
  };
  ASSERT_EQ(program.Run({"--stage", "12", "--event-scene", "1", "--frames", std::to_string(kLastFrame),
                         "--screenshot", program.Shot(kShot, "boss2_cameo")},
                        observer),
            0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  // The cameo motion is 360 frames long.
  EXPECT_GE(frames_in_cameo, 300);
  EXPECT_EQ(frames_in_view, frames_in_cameo);
  program.ExpectShot("boss2_cameo");
}

}  // namespace
}  // namespace kwal
