#pragma once
// The selection screens the game modes ring opens over the profile mode
// select: boss battle, mission, drill and word quiz.

namespace kwal {

class GameModeTask;

// Whether the ring's `entry` has a selection screen to open.
bool HasModeRingScreen(int entry);
// Creates the selection screen of `entry` as a child of the current task;
// null for an entry without one or when the task heap is full.
GameModeTask* SpawnModeRingScreen(int entry);

}  // namespace kwal
