#pragma once
// What the stage play hands the layers below it at game start: the side
// records as the typing core's play sides, and the play clock and play
// state as the word-box manager's view of the stage (with the running
// drill's answer time, which colours its boxes), and the route and floor
// selections as spawns of the event script, and its camera as the one the
// motion and the shadows see, and the running mode as the in-game
// display's view of it.

namespace kwal {

void InstallStagePlay();

// The camera part of InstallStagePlay on its own.
void InstallStageCameraView();

}  // namespace kwal
