#pragma once
// The poses of the creatures' motions (the lizard-like flock member, the
// condor and the feeler) on the box-figure's bone numbers, for the motion
// archive.

#include <array>

#include "app/motion/motion_catalog.h"
#include "engine/math_types.h"

namespace kwal::datagen {

struct CreaturePose {
  Vec3 root = {0, 0, 0};
  std::array<Vec3, kDemoMotionBones> angles{};  // radians
};

bool IsCreatureMotion(MotionKind kind);
// The pose at `t`, 0 .. 1 through the motion; false for a kind that is no
// creature's.
bool CreaturePoseAt(MotionKind kind, float t, CreaturePose* pose);

}  // namespace kwal::datagen
