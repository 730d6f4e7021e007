#pragma once
// A side's shots as the player sees them: `FireShotAt` aims the side at a
// point in view space and fires, and each shot leaves a muzzle flash in front
// of the camera for ten frames (three shot records per side, reused in
// turn). A light gun also kicks back and vibrates.

#include "engine/math_types.h"

namespace kwal {

// `FireShotAt`: the side's aim goes to the screen point of `view_point` (a
// point in front of the camera, view depth below 0), then the shot effect,
// the side's shot light and the flashlight's aim follow.
void FireShotAt(const Vec3& view_point, int side);
// `StartShotEffect`: the next of the side's three shot records starts.
void StartShotEffect(int side);
// `DrawShotEffects`: every frame of the play step.
void DrawShotEffects(int side);

}  // namespace kwal
