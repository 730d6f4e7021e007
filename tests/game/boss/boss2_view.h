#pragma once
// Where the game's own on-screen test of the second boss puts a view point:
// in front of the eye and within 320 x 240 of the screen's centre.

#include <cmath>

#include "engine/math_types.h"
#include "stage/camera/camera_task.h"

namespace kwal::testing {

inline bool Boss2ViewPointOnScreen(const Vec3& view) {
  if (view.z >= -0.01f) return false;
  const float focal = GetCameraFocalLength();
  return std::fabs(focal * view.x / -view.z) <= 320.0f && std::fabs(focal * view.y / -view.z) <= 240.0f;
}

}  // namespace kwal::testing
