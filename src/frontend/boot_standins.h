#pragma once
// STAND-IN until stage play lands: `ResetPlayState` (stage play's reset of
// the play state at boot). There is no play state yet; it finishes at once.

#include <cstdint>

namespace kwal {

// -1: finished.
std::int32_t ResetPlayState();

}  // namespace kwal
