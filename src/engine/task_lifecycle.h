#pragma once
// Shared by the runner and the task classes; game code uses task_system.h.

#include "engine/task_node.h"

namespace kwal::task_lifecycle {

// Calls and clears the kill hook, makes the destroyer its exec and clears serial
// and tag: the task dies and is destroyed on its next visit.
void KillTaskNow(SYSTEM_TASK* node);

// Kill hook, destructor chain (class task) or unlinking (plain node), then the
// node's memory back to the task heap.
void DestroyTaskNode(SYSTEM_TASK* node);

// A list head's exec: runs the init callback on the first visit, ends the walk on
// every later one.
ResumeCode ListEndExec(SYSTEM_TASK* head);

}  // namespace kwal::task_lifecycle
