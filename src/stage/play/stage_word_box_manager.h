#pragma once
// The stage build's word-box manager.

#include "engine/task_node.h"

namespace kwal {

void CreateStageWordBoxManager(SYSTEM_TASK* list);

}  // namespace kwal
