#pragma once
// STAND-IN until the camera records and the stage background land: what a
// character model set needs of them. Aiming the camera along the set's track,
// the camera values and the background area are only reported. Their code
// replaces this file; its callers stay.

#include <cstdint>

namespace kwal {

// Evaluates track `track` of a loaded bank at `time` and aims the current
// camera record from it.
void AimCameraAlongPath(int32_t bank, int32_t track, float time);
// The two 16-bit camera values of a set.
void SetCharacterCameraValues(int16_t first, int16_t second);
// `SetBGArea` (area >= 0) or the default background parts (area -1).
void SelectBackgroundArea(int32_t area);

}  // namespace kwal
