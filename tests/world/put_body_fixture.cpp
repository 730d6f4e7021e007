/*
 * Runs put tasks on a list of their own, against a camera and an event state that the test sets by
 * hand. SetUp clears what earlier tests may have left and loads the test animation before it makes
 * the empty list. A test then calls FrameAt for each frame and asks Alive what became of a task.
 * TearDown kills the tasks before it removes the camera sources and banks.
 */
#include "world/put_body_fixture.h"

#include "app/loading/pack_loaders.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_requests.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "render3d/draw_list.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/time_slow.h"

namespace kwal::testing {

// Static, so that the source lambdas, which capture nothing, can read them.
CameraPathProgress PutListTest::camera;
float PutListTest::eye_height = 0.0f;

void PutListTest::SetUp() {
  ModelDataTest::SetUp();
  ResetDynBankLoader();
  ResetFcvBankLoader();
  ResetTimeSlow();
  ClearGameStateStack();
  ClearEnemyCounts();
  TimeScale = 1.0f;
  camera = {1, -100.0f, 1.0f};
  eye_height = 0.0f;
  SetCameraPathProgressSource([] { return camera; });
  SetCameraEyeHeightSource([] { return eye_height; });
  GetEventSkipState() = {};
  GetEventItemFlags().fill(0);
  RequestDynBankLoad(kTestAnimation);
  Drain();
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
}

void PutListTest::TearDown() {
  KillTaskList(list_);
  SetCameraPathProgressSource(nullptr);
  SetCameraEyeHeightSource(nullptr);
  GetEventSkipState() = {};
  GetEventItemFlags().fill(0);
  ClearEnemyCounts();
  KzResetDrawList();
  ResetDynBankLoader();
  ResetFcvBankLoader();
  ModelDataTest::TearDown();
}

void PutListTest::FrameAt(float time, bool cancel) {
  camera.time = time;
  GetEventSkipState().skip_in_progress = cancel ? 1 : 0;
  RunTaskList(list_);
  // The cancel lasts for this one frame and does not leak into the next.
  GetEventSkipState().skip_in_progress = 0;
}

bool PutListTest::Alive(const SystemTask* task) const {
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    if (ClassTaskOf(node) == task) return node->tag == kLiveTaskTag;
  }
  return false;
}

}  // namespace kwal::testing
