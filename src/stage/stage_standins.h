#pragma once
// STAND-IN for the services of the stage play that the game frame and the
// scene machine use and that are not built yet: screen shake and the rest
// below only report themselves. The stage code replaces each as it lands;
// its callers stay.

#include <cstdint>

namespace kwal {

// The colour the game frame clears the back buffer with.
std::uint32_t GetStageClearColour();

// Screen shake: stepped every game frame, reset at every scene change; its
// offset moves the 2D pass.
void StepScreenShake();
void ResetScreenShake();
void GetScreenShakeOffset(float* x, float* y);

// Per-side input and display state, cleared at start.
void ResetStageInputState();
void ResetSideDisplayBlocks();

// The stage abort of a soft reset: the stage's pending-input globals and
// per-side play values are cleared, then one play value is copied.
void ClearStagePendingInput();
void CopyPlayValueOnAbort();

}  // namespace kwal
