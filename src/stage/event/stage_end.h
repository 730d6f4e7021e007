#pragma once
// The stage-end step of the stage flow: the stage counts as cleared, its
// phase goes back to 0, the fog goes back to its defaults, and the
// stage-play scene moves to its stage-clear state (not while the ending
// plays).

namespace kwal {

void RunStageEndStep();

}  // namespace kwal
