#pragma once
// STAND-IN for what the enemy items start that is not built yet: blade
// trails and the drill mission's scalpel counters. None of them draws
// anything yet; each call is reported by name (engine/standin_trace.h), so
// the items' paths can be watched. Their code replaces this file.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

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
