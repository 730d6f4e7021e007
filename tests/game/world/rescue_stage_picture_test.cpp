// The demo's first rescue as the program runs it, without keys: the banner
// holds the game over the hostage and its two guards, then the marker blinks
// over the guards while their danger lights pulse. The tint is set just
// before each guard is drawn and put back just after it, so the pictures
// show the guards red and the hostage between them in its own colours (it
// is drawn ahead of the camera in the task list, with the lights the last
// frame left behind). The guards aim at the hostage: their execution motions
// keep the facing the stage gave them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemy/enemy_task.h"
#include "enemy/rescue/rescue_task.h"
#include "engine/angle_math.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(RescueStagePictureTest, TheBannerHoldsTheGameThenTheMarkerBlinksOverTheRedGuardsAlone) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "85", "--frames", "101", "--screenshot",
                                  program.Shot(40, "rescue_banner"), "--screenshot",
                                  program.Shot(95, "rescue_marker_red_guards")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("is a stand-in"), std::string::npos) << log;
  program.ExpectShot("rescue_banner");
  program.ExpectShot("rescue_marker_red_guards");
}

// The rescue under way: the event controller spawns it into the stage's
// task ring, the ring the camera runs in.
RescueTask* RescueUnderWay() {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return nullptr;
  SYSTEM_TASK* ring = camera->task_node.list;
  for (SYSTEM_TASK* node = ring->next; node != ring; node = node->next) {
    if (node->tag != kLiveTaskTag) continue;
    if (auto* rescue = dynamic_cast<RescueTask*>(ClassTaskOf(node))) return rescue;
  }
  return nullptr;
}

// A guard in its execution motion keeps the way it faces, so the stage must
// place it turned toward the hostage; one that faced the camera aimed past it.
TEST(RescueStagePictureTest, TheGuardsAimTheirExecutionAtTheHostage) {
  testing::WholeProgramRun program;
  int aiming_guard_frames = 0;
  int off_target = 0;
  const int status = program.Run({"--stage", "85", "--frames", "101"}, [&](std::uint64_t) {
    RescueTask* rescue = RescueUnderWay();
    if (rescue == nullptr) return;
    for (const RescueGuard& guard : rescue->guards) {
      EnemyTask* enemy = guard.enemy.Get();
      if (enemy == nullptr || guard.execution_motion < 0 || enemy->current_motion != guard.execution_motion) continue;
      ++aiming_guard_frames;
      const int toward = KzAtan2(rescue->position.x - enemy->position.x, rescue->position.z - enemy->position.z);
      if (std::abs(AngleDiff(toward, enemy->angle_y)) > 256) ++off_target;
    }
  });
  ASSERT_EQ(status, 0) << program.log();
  EXPECT_GT(aiming_guard_frames, 100);
  EXPECT_EQ(off_target, 0);
}

}  // namespace
}  // namespace kwal
