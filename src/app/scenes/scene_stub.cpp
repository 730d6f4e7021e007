// STAND-IN: see scene_stub.h.
#include "app/scenes/scene_stub.h"

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "render3d/debug_font.h"

namespace kwal {
namespace {

constexpr int32_t kNameLeft = 16;

class StubSceneTask : public virtual SystemTask2 {
 public:
  // The scene number is read once here, so the log line and the text printed by Exec name the same
  // scene throughout the task's life.
  StubSceneTask() : scene_(GetCurrentScene()) {
    platform::LogInfo("scene %d (%s)", scene_, GetSceneRow(scene_).role);
    AddState(this, &StubSceneTask::Exec, 0, "&StubSceneTask::Exec", this);
  }

  void Exec() {
    // The position has to be set before KzPrintf writes the text.
    KzPrintPos(kNameLeft);
    KzPrintf("SCENE %d: %s", scene_, GetSceneRow(scene_).role);
    // Counting comes after printing, so the frame that requests the successor, the 60th, still
    // shows the name. The equality test keeps later frames from requesting again.
    if (++frames_ == kStubSceneFrames) RequestNextScene();
  }

 private:
  int scene_;
  int frames_ = 0;
};

void CreateStubRoot(SYSTEM_TASK* head) {
  // If this fails, the scene runs with no stub task: no name is shown and no successor is
  // requested from here.
  if (CreateTask<StubSceneTask>(head, head->prev, nullptr) == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the root of scene %d", GetCurrentScene());
  }
}

}  // namespace

SceneFrameFunction StartStubScene() {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // A null result means that no list head could be allocated; neither the root list nor a frame
  // function is handed over then.
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, &CreateStubRoot);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

}  // namespace kwal
