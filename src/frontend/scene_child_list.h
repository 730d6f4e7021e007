#pragma once
// The child list of a front-end scene's root task: a plain list head whose
// one-shot creation callback builds the scene's tasks (camera, players,
// the screen's controller ...), run once per frame by the root's loop and
// killed by its destructor.

#include "app/scenes/scene_types.h"
#include "engine/task_node.h"

namespace kwal {

// A new child list; `create` runs at once with the list as the current task.
// Null when the task heap is full.
SYSTEM_TASK* MakeChildList(TaskListInit create);
// A scene initialisation: writes which scene starts to the log, makes the
// scene's root list with `create` as its creation callback and returns the
// per-frame function that runs it. Null when the task heap is full.
SceneFrameFunction StartSceneRootList(TaskListInit create);
// Kills the list (nothing for null) and clears the pointer.
void KillChildList(SYSTEM_TASK*& list);

}  // namespace kwal
