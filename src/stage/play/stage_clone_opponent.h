#pragma once
// The clone opponent of a stage with clone play on: its task, and side 1
// brought into play for it.

#include "engine/task_node.h"

namespace kwal {

void CreateStageCloneOpponent(SYSTEM_TASK* list);

}  // namespace kwal
