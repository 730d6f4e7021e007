#pragma once
// The ray the dodging and hopping kinds test their sides with: against the
// other objects' meshes and the stage's (`rayTestObjects`). Tests may put
// walls of their own in its place.

#include "engine/math_types.h"

namespace kwal {

class ColliObjTask;

struct WallRayHit {
  bool hit = false;
  Vec3 point{};
  Vec3 normal{};
};

using WallRayFunction = WallRayHit (*)(const Vec3& origin, const Vec3& far_end, const ColliObjTask* ignore);

WallRayHit CastWallRay(const Vec3& origin, const Vec3& far_end, const ColliObjTask* ignore);
// Null puts the collision's own ray back.
void SetWallRayFunction(WallRayFunction function);

}  // namespace kwal
