#pragma once
// STAND-IN until the stage play lands: the stage-play global that the pause
// and the side join read (`PlayKind`) and the per-side pending-input values
// that the pause clears. They hold what they are given;
// nothing in the game sets them yet. The stage code replaces this file (with
// the same names); its callers stay.

#include <cstdint>

namespace kwal {

// `PlayKind`: the kind of play in scene 10. The pause does not open for kinds
// 3 and 4; kind 10 is the attract demonstration.
std::int32_t GetPlayKind();
void SetPlayKind(std::int32_t kind);

// The side's first pending-input values (the byte and the value that the
// stage abort clears first for each side): cleared when the pause or the quit
// dialog closes, so that the key that closed it does not reach the play.
void ClearSidePendingInput(int side);

}  // namespace kwal
