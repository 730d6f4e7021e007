#pragma once
// What the stage play hands the layers below it at game start: the side
// records as the typing core's play sides, and the play clock and play
// state as the word-box manager's view of the stage, and the route and floor
// selections as spawns of the event script.

namespace kwal {

void InstallStagePlay();

}  // namespace kwal
