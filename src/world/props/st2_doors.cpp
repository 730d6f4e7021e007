/*
 * Plays a door animation from the moment the camera reaches the start point; until then disp shows
 * the unadvanced pose.
 */
#include "world/props/st2_doors.h"

#include "engine/task_system.h"
#include "world/camera_point.h"

namespace kwal {
namespace {

constexpr CameraPoint kDoorsEnd{48, 500.0f};

}  // namespace

void TST2Door::ctrl() {
  if (IsCameraAtPathPoint(start)) started = true;
  if (started) animation.AdvanceTime(1.0f);
  if (IsCameraAtPathPoint(kDoorsEnd)) KillSelf();
}

void TST2Door::disp() { animation.Draw(kIdentityMatrix); }

}  // namespace kwal
