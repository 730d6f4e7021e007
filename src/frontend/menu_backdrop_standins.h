#pragma once
// STAND-IN for what the front-end scenes build of the stage play until it
// lands: the plain camera, the pre-player, player and post-player tasks and
// the stage background. Nothing is drawn in 3D; aiming the camera does
// nothing.
// The player stand-in does what the title needs of the players: each frame
// both sides take the side-join check, and a side that joins (with its own
// pad, which it then keeps) starts the game. The stage code replaces this
// file; its callers change to the real creators.

#include "engine/task_node.h"

namespace kwal {

// `CreateCameraTask` in plain mode.
void CreateCameraStandIn(SYSTEM_TASK* list);
// The pre-player task, the two players and the post-player task.
void CreatePlayerTasksStandIn(SYSTEM_TASK* list);
// `CreateBGCtrlTask` and the background's area (area, sub-area).
void CreateBackgroundStandIn(SYSTEM_TASK* list);
void SetBackgroundAreaStandIn(int area, int sub_area);
// `CalcLookAngles` and the current camera's record: the camera placed at
// `position`, looking at `target`, with its roll and field of view.
void AimCameraStandIn(const float position[3], const float target[3], int roll, float field_of_view);

}  // namespace kwal
