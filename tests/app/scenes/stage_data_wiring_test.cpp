// The stage data loaders and time-slow as the started game wires them: each
// test fails when a stand-in takes the place of the real code again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_paths.h"
#include "stage/collision/collision_mesh.h"
#include "stage/collision/stage_meshes.h"
#include "stage/time_slow.h"
#include "stage/time_slow_overlay.h"

namespace kwal {
namespace {

class StageDataWiringTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    // Runs frames until the boot loader has brought up the archives and
    // handed over to the next scene.
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) {
      // Lets real time pass between the frames. With the limit of 2000 frames, a boot that never
      // finishes ends at the assertion below instead of hanging the run.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
  }
  void TearDown() override {
    // Time-slow is stopped before the game is torn down, so that a test that fails halfway does
    // not leave it running.
    StopTimeSlow();
    ClearArchiveReadError();
    GameFrameTest::TearDown();
  }
};

TEST_F(StageDataWiringTest, TheGameFrameStepsTimeSlow) {
  ASSERT_EQ(StartTimeSlow(30), 1);
  std::vector<int> open;
  // Runs 29 of the 30 frames. The gate opens on each tenth one, here 10 and 20, and time-slow must
  // still be active afterwards so that the 30th frame is seen to end it.
  for (int frame = 1; frame < 30; ++frame) {
    Frame();
    if (TimeSlowGate() == 1) open.push_back(frame);
  }
  EXPECT_EQ(open, (std::vector<int>{10, 20}));
  ASSERT_TRUE(IsTimeSlowActive());
  Frame();
  EXPECT_FALSE(IsTimeSlowActive());
}

TEST_F(StageDataWiringTest, TheStageBuildLoadsTheTimeSlowPictures) {
  SetStageNumber(1);
  EnterSceneNow(kSceneStagePlay);
  Frame();
  for (std::int32_t index = 0; index < kTimeSlowTextureCount; ++index) {
    EXPECT_NE(GetTimeSlowTexture(index), nullptr) << TimeSlowTextureMember(index);
  }
  SetStageNumber(0);
}

TEST_F(StageDataWiringTest, TheStageLoadersReadTheDemoDataAndEverySceneChangeForgetsThem) {
  RequestColliBankLoad(0);
  RequestCpBankLoad(1);
  // The two requests above only queue work. Draining the queue runs it to the end, so the results
  // can be read without stepping frames.
  DrainLoadQueue();
  const CollisionMesh stage = GetCollisionMesh(0);
  ASSERT_NE(stage.data, nullptr);
  const float eye[3] = {0, 15, -100};
  const float below[3] = {0, -15, -100};
  // The segment goes straight up from y = -15 to y = 15 at x = 0, z = -100, so it must cross the
  // demo mesh at y = 0, the height checked next.
  EXPECT_EQ(MeshSegmentQuery(below, eye, stage), 1);
  EXPECT_EQ(GetMeshHitResult().point[1], 0.0f);
  ASSERT_TRUE(IsCameraPathBankLoaded(1));
  float position[3] = {};
  // Only the position is wanted, so the other outputs are passed as null.
  ASSERT_TRUE(EvalPathTrack(1, 0.0f, position, nullptr, nullptr, nullptr));
  EXPECT_EQ(position[1], 15.0f);

  // The scene change drops both the camera path bank and the mesh, with no frame needed in
  // between. The copy in stage must not be used past this point.
  EnterSceneNow(kSceneTitle);
  EXPECT_FALSE(IsCameraPathBankLoaded(1));
  EXPECT_EQ(GetCollisionMesh(0).data, nullptr);
}

}  // namespace
}  // namespace kwal
