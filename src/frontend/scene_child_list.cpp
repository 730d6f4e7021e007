/*
 * Makes the list heads that hold a scene's tasks, either as a child list its caller owns and must
 * kill or as the scene's root list.
 */
#include "frontend/scene_child_list.h"

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "engine/task_heap.h"
#include "engine/task_system.h"
#include "platform/log.h"

namespace kwal {

SYSTEM_TASK* MakeChildList(TaskListInit create) {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, create);
  return head;
}

SceneFrameFunction StartSceneRootList(TaskListInit create) {
  const int scene = GetCurrentScene();
  platform::LogInfo("scene %d (%s)", scene, GetSceneRow(scene).role);
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // On failure the current root list is left as it was.
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, create);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

// Clearing the caller's pointer makes a second call do nothing.
void KillChildList(SYSTEM_TASK*& list) {
  if (list == nullptr) return;
  KillTaskList(list);
  list = nullptr;
}

}  // namespace kwal
