#pragma once
// The poses of a rescue's motions on the box-figure's bones: the hostage
// kneeling with its hands behind its head, the guard holding it at gunpoint
// and the leader giving up with its hands raised.

#include "app/motion/motion_catalog.h"
#include "creature_motions.h"

namespace kwal::datagen {

// The pose at `t`, 0 .. 1 through the motion; false for a kind that is not
// a rescue's.
bool RescuePoseAt(MotionKind kind, float t, CreaturePose* pose);

}  // namespace kwal::datagen
