#pragma once
// A game mode's glide that follows every key: the glide still waiting last
// in the ring takes the newest eye and aim instead of a new entry queueing
// behind it, so a mode gliding faster than the running job ends holds one
// entry, never a full ring.

#include "engine/math_types.h"

namespace kwal {

class CameraTask;

// As `CameraTask::PushGlide`, unless that mode's glide on the current slot
// still waits last in the ring: then it is retargeted.
bool RetargetOrPushGlide(CameraTask& camera, int frames, const Vec3& eye, const Vec3& aim);

}  // namespace kwal
