// A character model set aims the live camera along its path once the path's
// bank is loaded from the demo data. It runs with the started game, whose
// hooks would reach the stage tests after it, so it lives with the game's tests.
#include <gtest/gtest.h>

#include "stage/camera/character_model_sets.h"
#include "game/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/matrix_stack.h"
#include "engine/task_runner.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

class CharacterModelSetCameraTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
  }
};

TEST_F(CharacterModelSetCameraTest, PuttingASetAimsTheCameraAlongItsTrack) {
  const CharacterModelSet* set = GetCharacterModelSet(2);
  SYSTEM_TASK* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreateGameCameraTask(list);
  ASSERT_NE(GetCameraTask(), nullptr);
  PutCharacterModelSet(2, 0.0f);
  const Vec3 before = GetCameraPos();  // the path bank is not loaded yet

  LoadCharacterModelSet(2);
  DrainLoadQueue();
  ASSERT_TRUE(IsCameraPathBankLoaded(set->path_bank));
  float position[3] = {};
  ASSERT_TRUE(EvalPathTrack(set->path_track, 0.0f, position, nullptr, nullptr, nullptr));
  ASSERT_FALSE(before.x == position[0] && before.y == position[1] && before.z == position[2]);
  PutCharacterModelSet(2, 0.0f);
  EXPECT_EQ(GetCameraPos().x, position[0]);
  EXPECT_EQ(GetCameraPos().y, position[1]);
  EXPECT_EQ(GetCameraPos().z, position[2]);
  KillTaskList(list);
}

}  // namespace
}  // namespace kwal
