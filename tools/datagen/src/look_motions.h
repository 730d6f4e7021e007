#pragma once
// The poses of the standing looks a target can be given, so that targets of
// different looks tell apart at a glance: arms raised, crouched, waving,
// leaning, turned aside, arms spread, hunched, pointing, down on one knee,
// hands up, charging and marching; on the box-figure's bone numbers.

#include "app/motion/motion_catalog.h"
#include "creature_motions.h"

namespace kwal::datagen {

// The pose at `t`, 0 .. 1 through the motion; false for a kind that is no
// look. Every look is a loop: its pose at 1 is its pose at 0.
bool LookPoseAt(MotionKind kind, float t, CreaturePose* pose);

}  // namespace kwal::datagen
