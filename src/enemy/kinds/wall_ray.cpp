/*
 * Casts go through a replaceable pointer that starts at the collision ray and is never null, so
 * they need no check.
 */
#include "enemy/kinds/wall_ray.h"

#include "stage/collision/colli_ctrl_task.h"

namespace kwal {
namespace {

WallRayHit CollisionRay(const Vec3& origin, const Vec3& far_end, const ColliObjTask* ignore) {
  if (rayTestObjects(far_end, origin, ignore) == 0) return {};
  // The shared query result is read only after the test reports a hit.
  const MeshQueryResult& result = GetMeshQueryResult();
  return {true, result.point, result.normal};
}

WallRayFunction g_ray = &CollisionRay;

}  // namespace

WallRayHit CastWallRay(const Vec3& origin, const Vec3& far_end, const ColliObjTask* ignore) {
  return g_ray(origin, far_end, ignore);
}

void SetWallRayFunction(WallRayFunction function) { g_ray = function != nullptr ? function : &CollisionRay; }

}  // namespace kwal
