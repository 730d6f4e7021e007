/*
 * Evaluates a camera path at one time into locals and copies the result to the live camera's
 * current slot only on success, so a failure leaves the whole pose as it was.
 */
#include "stage/camera/camera_aim.h"

#include "stage/camera/camera_internal.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_task.h"

namespace kwal {

bool AimCameraAlongPath(std::int32_t path, float time) {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return false;
  CameraSlot& slot = camera->slots[camera->current_slot];
  float position[3];
  float target[3];
  std::int32_t roll = 0;
  float field_of_view = slot.field_of_view;
  if (!EvalPathTrack(path, time, position, target, &roll, &field_of_view)) return false;
  slot.position = {position[0], position[1], position[2]};
  slot.look_at = {target[0], target[1], target[2]};
  // Needs the position and look-at point written just above.
  LookAnglesToward(slot.look_at, slot.position, &slot.pitch, &slot.yaw);
  slot.roll = roll;
  slot.field_of_view = field_of_view;
  return true;
}

}  // namespace kwal
