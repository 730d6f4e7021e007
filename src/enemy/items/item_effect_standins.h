#pragma once
// STAND-IN for the effect system's pieces the enemy items start: falling
// rotating model pieces, FCV effects, dynamic effects, hit sparks, blade
// trails, and the drill mission's scalpel counters. None of them draws
// anything yet; each call is reported by name (engine/standin_trace.h) and
// logged, so the items' break and drop paths can be watched. The effect
// system replaces this file.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// `CreateObjFallRot`: a piece of model `model` that falls, rotating, from
// `from` to the floor height `floor_y`.
void CreateObjFallRot(std::int32_t model, const Matrix4& from, float floor_y);
// An FCV effect at a place; rate 1 is the normal speed.
void CreateFcvEffect(std::int32_t effect, const Vec3& at, std::int32_t yaw, float scale, float rate);
// A dynamic effect of the stage's effect pack.
void CreateDynamicEffect(std::int32_t effect, const Vec3& at, std::int32_t yaw, float scale);
// `CreateEffectAt`: an effect of the stage's effect pack at a point.
void CreateEffectAt(std::int32_t effect, const Vec3& at, float scale);
// `CreateHitSpark`: FCV effect 15 with flags 6.
void CreateHitSpark(const Vec3& at, std::int32_t yaw, const Vec3& scale, float rate);
// The drill mission's counts of scalpel volleys thrown and broken.
void CountScalpelVolleyThrown();
void CountScalpelVolleyBroken();

}  // namespace kwal

namespace kwal {

// `locusEffect2`: the trail a blade leaves, from the points it is given;
// drawn with an alpha.
class BladeTrail {
 public:
  void Setup(const Matrix4& from, float width);
  void AddPoint(const Matrix4& at);
  void Draw(float alpha) const;

  int points = 0;
};

}  // namespace kwal
