#pragma once
// STAND-IN until the stage background lands: what a character model set
// needs of it and of the two camera values it sets. Both are only reported.
// Their code replaces this file; its callers stay.

#include <cstdint>

namespace kwal {

// The two 16-bit camera values of a set.
void SetCharacterCameraValues(int16_t first, int16_t second);
// `SetBGArea` (area >= 0) or the default background parts (area -1).
void SelectBackgroundArea(int32_t area);

}  // namespace kwal
