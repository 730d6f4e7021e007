#pragma once
// The poses of the third boss's motions on the box-figure's bone numbers:
// the flower face's one motion (motion 772) and the five motions of its
// decorations (773 to 792, one of each for every decoration kind), the
// tentacle head's bite (793) and the root's burst and recoil (794, 795).

#include "app/motion/motion_catalog.h"
#include "creature_motions.h"

namespace kwal::datagen {

// The pose at `t`, 0 .. 1 through the motion; false for a kind that is none
// of the third boss's.
bool Boss3PoseAt(MotionKind kind, float t, CreaturePose* pose);

}  // namespace kwal::datagen
