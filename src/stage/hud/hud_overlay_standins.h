#pragma once
// STAND-IN for what the side's shots and damage effect need of parts not
// built yet: the FCV effects (the bound damage effect of kind 13 and the
// light gun's recoil); and the muzzle flash,
// whose models are not known yet by id. Each only reports itself. Their code
// replaces this file; the overlays that call it stay.

#include <cstdint>

namespace kwal {

struct SideDamageEffect;

// The side's muzzle model for the shot's age, in camera space.
void DrawMuzzleModel(int side, int age, int yaw, int pitch, int roll, float scale);

// The FCV effect task bound to a side's damage record, in camera space.
void CreateBoundDamageFcvEffect(SideDamageEffect* record, float x, float y, float z, float scale);
// An FCV effect at a camera-space point (the light gun's recoil).
void CreateFcvEffectInView(int effect, float x, float y, float z, float scale, int kind);

}  // namespace kwal
