#pragma once
// STAND-IN for what the enemy items start that is not built yet: blade
// trails. They draw nothing yet; each set-up is reported by name
// (engine/standin_trace.h), so the items' paths can be watched. Their code
// replaces this file.

#include "engine/math_types.h"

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
