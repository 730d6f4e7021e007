#pragma once
// The world-position block of a game object. The object bases (MotObjTask,
// ColliObjTask, TblObjTask) all derive from it virtually, so an object built
// from several of them has exactly one position and one set of angles, which
// the placement, motion and collision code all read and write.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct MvObjTask {
  Vec3 position{};
  // The two vectors of the object classes' own movement.
  Vec3 velocity{};
  Vec3 acceleration{};
  // 16-bit angle units (65536 to a turn) held in 32-bit integers: pitch, yaw, roll.
  std::int32_t angle_x = 0;
  std::int32_t angle_y = 0;
  std::int32_t angle_z = 0;
  // Refreshed by the object classes from the camera each frame.
  Vec3 view_position{};
  Vec3 view_aim_point{};
  Vec3 view_aim_change{};
  std::int32_t spin[3] = {};
};

}  // namespace kwal
