/*
 * Keeps one aim view per side and measures spheres against it or against the screen edges.
 * SetSideAimView turns a screen point into a view-space direction, its two angles and a
 * world-space ray, using the camera as it stands at that moment. GetHitSectorMask later reads the
 * stored angles, so the aim has to be set again after the camera moves. IsSphereInView uses only
 * the camera.
 */
#include "stage/collision/aim_view.h"

#include <cmath>

#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "gamestate/hit_sector_mask.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

SideAimView g_views[2];

// The point turned by `angle` about the vertical (y) or the horizontal (x)
// axis.
Vec3 TurnAboutY(const Vec3& p, int angle) {
  const float s = KzSin(static_cast<Angle16>(angle));
  const float c = KzCos(static_cast<Angle16>(angle));
  return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

Vec3 TurnAboutX(const Vec3& p, int angle) {
  const float s = KzSin(static_cast<Angle16>(angle));
  const float c = KzCos(static_cast<Angle16>(angle));
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

}  // namespace

// Every value other than 1 selects side 0's view, so the index stays in range.
SideAimView& GetSideAimView(int side) { return g_views[side == 1 ? 1 : 0]; }

void SetSideAimView(int side, float x, float y) {
  SideAimView& view = GetSideAimView(side);
  const float focal = GetCameraFocalLength();
  const float length = std::sqrt(x * x + y * y + focal * focal);
  // The screen plane lies at z = -focal, so a shot at the centre (0, 0) gives (0, 0, -1).
  view.direction = {x / length, y / length, -focal / length};
  const YawPitch angles = VecToYawPitch(view.direction.x, view.direction.y, view.direction.z);
  view.pitch = -angles.pitch;
  view.yaw = -angles.yaw;
  const Matrix4& to_world = GetCameraToWorldMatrix();
  view.world_origin = {to_world.m[3][0], to_world.m[3][1], to_world.m[3][2]};
  const Vec3& d = view.direction;
  view.world_direction = {d.x * to_world.m[0][0] + d.y * to_world.m[1][0] + d.z * to_world.m[2][0],
                          d.x * to_world.m[0][1] + d.y * to_world.m[1][1] + d.z * to_world.m[2][1],
                          d.x * to_world.m[0][2] + d.y * to_world.m[1][2] + d.z * to_world.m[2][2]};
}

std::int32_t GetHitSectorMask(int side, float x, float y, float z, float radius, float& distance) {
  const SideAimView& view = GetSideAimView(side);
  // The rotation that turns the aim direction onto +z: by the yaw about the
  // vertical axis first, then by the pitch about the horizontal one.
  KzPushCurrent();
  KzLoadIdentity();
  // The calls stand in reverse: the matrix multiplied last acts on the point first.
  KzRotateX(static_cast<Angle16>(view.pitch));
  KzRotateY(static_cast<Angle16>(view.yaw));
  Vec3 turned;
  KzTransformPoint({x, y, z}, &turned);
  KzPopMatrix();
  return HitSectorMaskInAimSpace(-turned.x, -turned.y, -turned.z, radius, distance);
}

bool IsSphereInView(float x, float y, float z, float r) {
  const float focal = GetCameraFocalLength();
  const int h = KzAtan2(320.0f, focal);
  const int v = KzAtan2(240.0f, focal);
  const Vec3 p = CameraViewPoint({x, y, z});
  auto inside = [r](float z_turned) { return z_turned > 0.0f && z_turned < r ? 2 : 0; };
  // Each turn lays one screen edge along -z, so a single coordinate tells the side: a and b are
  // the left and right edges, c and d the top and bottom.
  const Vec3 a = TurnAboutY(p, -h);
  const Vec3 b = TurnAboutY(p, h);
  const Vec3 c = TurnAboutX(p, -v);
  const Vec3 d = TurnAboutX(p, v);
  if (a.x <= -r || a.z >= r || b.x >= r || b.z >= r || c.y >= r || c.z >= r || d.y <= -r || d.z >= r)
    return false;
  const int fa = (a.x > 0.0f ? 1 : 0) + inside(a.z);
  const int fb = (b.x < 0.0f ? 1 : 0) + inside(b.z);
  const int fc = (c.y < 0.0f ? 1 : 0) + inside(c.z);
  const int fd = (d.y > 0.0f ? 1 : 0) + inside(d.z);
  // A factor is 1 when the centre is inside its edge, plus 2 when it is less than r behind. A
  // sphere straight ahead gives 1 * 1 = 1. Products 4 and 6 mean it is behind for both edges and
  // outside at least one, so the camera itself must lie within r.
  const int ab = fa * fb;
  const int cd = fc * fd;
  const bool horizontal =
      ab == 0 || ab == 1 || ((ab == 4 || ab == 6) && std::sqrt(p.x * p.x + p.z * p.z) < r);
  const bool vertical = cd == 0 || cd == 1 || ((cd == 4 || cd == 6) && std::sqrt(p.y * p.y + p.z * p.z) < r);
  return horizontal && vertical;
}

}  // namespace kwal
