#pragma once
// STAND-IN until stage play lands: `ResetPlayState` (stage play's reset of
// the play state at boot). It runs the game-subsystem reset (the model
// tables and loaders, the stage resources); there is no play log, play
// state or pause state yet. It finishes at once.

#include <cstdint>

namespace kwal {

// -1: finished.
std::int32_t ResetPlayState();

}  // namespace kwal
