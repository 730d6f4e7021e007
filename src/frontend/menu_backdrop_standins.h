#pragma once
// STAND-IN for what the front-end scenes build of the stage play until it
// lands: the pre-player, player and post-player tasks and the stage
// background. Nothing is drawn in 3D. (The camera is the stage's own.)
// The player stand-in does what the title needs of the players: each frame
// both sides take the side-join check, and a side that joins (with its own
// pad, which it then keeps) starts the game. The stage code replaces this
// file; its callers change to the real creators.

#include "engine/task_node.h"

namespace kwal {

// The pre-player task, the two players and the post-player task.
void CreatePlayerTasksStandIn(SYSTEM_TASK* list);

}  // namespace kwal
