#pragma once
// Frame counts in the game are written for a 60 Hz clock. Under the 50 Hz flag
// they are scaled down to the same duration at 50 Hz. The game-wide
// initialisation clears the flag and nothing in this build sets it.

#include <cstdint>

namespace kwal {

extern bool Is50HzMode;

// n x 50 / 60, truncated toward zero, while Is50HzMode is set; else n.
std::int32_t ScaleFrames50Hz(std::int32_t n);

}  // namespace kwal
