#pragma once
// The short flash of scene light 4 (side 0) or 5 (side 1) at each hit: placed
// on the side's aim direction at the hit's view depth, fading over a second.

#include "engine/math_types.h"

namespace kwal {

// `FlashSideLight`: `depth` is the hit's view depth; the flash sits at a
// tenth of it along the side's aim. A second start in one frame is ignored.
void FlashSideLight(int side, float depth);
// `FlashSideLightAt`: the same flash at a point given in camera space.
void FlashSideLightAt(int side, const Vec3& view);
// `UpdateSideFlashLights`, every frame of the hit judgement.
void StepSideFlashLights();

}  // namespace kwal
