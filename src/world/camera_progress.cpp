/*
 * Reports the camera's path progress and eye height, from an installed source function if there is
 * one and otherwise from the camera task's current slot.
 */
#include "stage/camera/camera_task.h"
#include "world/camera_point.h"

namespace kwal {

namespace {
CameraPathProgressSource g_source = nullptr;
CameraEyeHeightSource g_eye_source = nullptr;
}  // namespace

void SetCameraEyeHeightSource(CameraEyeHeightSource source) { g_eye_source = source; }

float GetCameraEyeHeight() {
  if (g_eye_source != nullptr) return g_eye_source();
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return 0.0f;
  return camera->slots[static_cast<std::size_t>(camera->current_slot)].position.y;
}

void SetCameraPathProgressSource(CameraPathProgressSource source) { g_source = source; }

CameraPathProgress GetCameraPathProgress() {
  if (g_source != nullptr) return g_source();
  const CameraTask* camera = GetCameraTask();
  // The default progress has path id -1, which the path point test refuses, so without a camera no
  // point is reached.
  if (camera == nullptr) return {};
  const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
  return {slot.path_id, slot.path_time, slot.speed};
}

}  // namespace kwal
