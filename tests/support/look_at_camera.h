#pragma once
// The view matrix the screenshot tests put their camera in with: the engine's
// camera is right-handed and looks down -z, with +y up.

#include <cmath>

#include "engine/math_types.h"

namespace kwal::testing {

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vec3 Normalize(const Vec3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Matrix4 LookAt(const Vec3& eye, const Vec3& at) {
  const Vec3 z = Normalize({eye.x - at.x, eye.y - at.y, eye.z - at.z});
  const Vec3 x = Normalize(Cross({0, 1, 0}, z));
  const Vec3 y = Cross(z, x);
  return {{{x.x, y.x, z.x, 0},
           {x.y, y.y, z.y, 0},
           {x.z, y.z, z.z, 0},
           {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}}};
}

}  // namespace kwal::testing
