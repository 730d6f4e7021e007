/*
 * Borrows the stage camera's current slot for another picture: the slot is copied whole into one
 * optional, overwritten with a new pose, and written back later. The save has to come before the
 * pose calls, because a later save replaces the only copy.
 */
#include "stage/camera/preview_camera.h"

#include <optional>

#include "stage/camera/camera_internal.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

// Empty until the first save. A restore does not clear it, so one save can serve several restores.
std::optional<CameraSlot> g_saved_slot;

CameraSlot* CurrentSlot(CameraTask* camera) { return &camera->slots[camera->current_slot]; }

}  // namespace

void SaveCameraState() {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return;
  g_saved_slot = *CurrentSlot(camera);
}

void RestoreCameraState() {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr || !g_saved_slot.has_value()) return;
  CameraSlot* slot = CurrentSlot(camera);
  *slot = *g_saved_slot;
  LookAnglesToward(slot->look_at, slot->position, &slot->pitch, &slot->yaw);
  camera->UpdateViewAndProjection();
}

void SetPreviewCameraPose(float px, float py, float pz, float tx, float ty, float tz) {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return;
  CameraSlot* slot = CurrentSlot(camera);
  slot->position = {px, py, pz};
  slot->look_at = {tx, ty, tz};
  slot->pitch = 0;
  slot->yaw = 0;
  slot->roll = 0;
  slot->bob.height = 0.0f;
  slot->bob.roll_offset = 0;
  LookAnglesToward(slot->look_at, slot->position, &slot->pitch, &slot->yaw);
  camera->UpdateView();
}

void SetPreviewCamera(float px, float py, float pz, float tx, float ty, float tz, float field_of_view) {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return;
  SetPreviewCameraPose(px, py, pz, tx, ty, tz);
  CurrentSlot(camera)->field_of_view = field_of_view;
  // The pose call built only the view; a new field of view needs the projection built too.
  camera->UpdateViewAndProjection();
}

}  // namespace kwal
