#pragma once
// STAND-IN for the stage background that the title builds behind its camera
// flight (`CreateBGCtrlTask` and the background area) until the background
// controller lands; nothing is drawn for it. The background code replaces
// this file; its callers change to the real creators.

#include "engine/task_node.h"

namespace kwal {

// `CreateBGCtrlTask` and the background's area (area, sub-area).
void CreateBackgroundStandIn(SYSTEM_TASK* list);
void SetBackgroundAreaStandIn(int area, int sub_area);

}  // namespace kwal
