#pragma once
// STAND-IN for the effect tasks the enemy items start that are not built
// yet: falling rotating model pieces, dynamic effects, blade trails, and
// the drill mission's scalpel counters. None of them draws anything yet;
// each call is reported by name (engine/standin_trace.h) and logged, so the
// items' break and drop paths can be watched. Their code replaces this
// file.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// `CreateObjFallRot`: a piece of model `model` that falls, rotating, from
// `from` to the floor height `floor_y`.
void CreateObjFallRot(std::int32_t model, const Matrix4& from, float floor_y);
// A dynamic effect of the stage's effect pack.
void CreateDynamicEffect(std::int32_t effect, const Vec3& at, std::int32_t yaw, float scale);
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
