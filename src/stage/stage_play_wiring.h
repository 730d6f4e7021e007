#pragma once
// What the stage play hands the layers below it at game start: the side
// records as the typing core's play sides.

namespace kwal {

void InstallStagePlay();

}  // namespace kwal
