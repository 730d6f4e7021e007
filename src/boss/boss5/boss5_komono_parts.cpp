/*
 * Small helpers that the boss's companions call from their steps and creation. They read the
 * shared motion, camera and side state and change none of it, so they can be called in any order.
 */
#include "boss/boss5/boss5_komono_parts.h"

#include <cmath>
#include <cstring>

#include "app/motion/motion_tables.h"
#include "engine/angle_math.h"
#include "engine/vector_math.h"
#include "stage/camera/camera_task.h"
#include "stage/side_record.h"

namespace kwal {

// Callers divide by this, so an unset unit must not come through as zero.
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }

Vec3 RecordPosition(std::span<const std::uint8_t> record) {
  Vec3 at{};
  // The last float starts at byte 16 and takes four bytes, hence 20 as the least size.
  if (record.size() < 20) return at;
  std::memcpy(&at.x, record.data() + 8, 4);
  std::memcpy(&at.y, record.data() + 12, 4);
  std::memcpy(&at.z, record.data() + 16, 4);
  return at;
}

Matrix4 FacingCamera(const Vec3& p, std::int32_t roll, float scale) {
  Vec3 d{};
  KzVec3Sub(p, GetCameraPos(), &d);
  Matrix4 m = kIdentityMatrix;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
  MatrixRotateZ(static_cast<Angle16>(roll), &m);
  // The pitch is the angle of the height difference over the horizontal distance; the yaw below
  // uses x and z alone.
  MatrixRotateX(static_cast<Angle16>(-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))), &m);
  MatrixRotateY(KzAtan2(d.x, d.z), &m);
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

bool TwoPlayers() {
  const SideGlobals& sides = GetSideGlobals();
  return sides.playing_side_count == 2 && sides.play_style == 2;
}

}  // namespace kwal
