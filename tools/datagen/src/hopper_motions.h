#pragma once
// The poses of the dodgers' motions (pulling up short, springing aside out
// of the aim and back) and of the wall-hopper's (hops on the ground, leaps
// onto a wall and across to the other, clinging high up, recoils, the leap
// down at the players), on the box-figure's bone numbers.

#include "app/motion/motion_catalog.h"
#include "creature_motions.h"

namespace kwal::datagen {

// How far above its standing height the wall-hopper clings.
inline constexpr float kHopperClingHeight = 16.0f;
// How far a dodge takes the body aside at its widest.
inline constexpr float kDodgeReach = 8.0f;

// The pose at `t`, 0 .. 1 through the motion; false for a kind that is
// neither a dodger's nor the hopper's.
bool HopperPoseAt(MotionKind kind, float t, CreaturePose* pose);

}  // namespace kwal::datagen
