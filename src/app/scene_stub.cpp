// STAND-IN: see scene_stub.h.
#include "app/scene_stub.h"

#include "app/scene_machine.h"
#include "app/scene_table.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"

namespace kwal {
namespace {

class StubSceneTask : public virtual SystemTask2 {
 public:
  StubSceneTask() {
    const int scene = GetCurrentScene();
    platform::LogInfo("scene %d (%s)", scene, GetSceneRow(scene).role);
    AddState(this, &StubSceneTask::Exec, 0, "&StubSceneTask::Exec", this);
  }

  void Exec() {
    // The count is raised before the test and compared for equality, so with kStubSceneFrames at
    // 60 the 60th run makes the request and the 61st does not repeat it.
    if (++frames_ == kStubSceneFrames) RequestNextScene();
  }

 private:
  int frames_ = 0;
};

void CreateStubRoot(SYSTEM_TASK* head) {
  // On failure the list has no stub task, so nothing here counts frames or asks for the next
  // scene.
  if (CreateTask<StubSceneTask>(head, head->prev, nullptr) == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the root of scene %d", GetCurrentScene());
  }
}

}  // namespace

SceneFrameFunction StartStubScene() {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // Returns before SetSceneRootList, so the stored root list is not changed on failure.
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, &CreateStubRoot);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

}  // namespace kwal
