#pragma once
// STAND-IN for the camera half of the 3D preview until the camera lands:
// there is no camera record to save, restore or point, so every call only
// reports itself. The camera code replaces this file; its callers stay.

namespace kwal {

// `SaveCameraState`: a copy of the current camera record.
void SaveCameraState();
// `RestoreCameraState`: the copy back, its look angles, view and projection
// computed again.
void RestoreCameraState();
// `SetPreviewCameraPose`: the camera at (px, py, pz) looking at (tx, ty, tz),
// its other angles and offsets 0, the view updated.
void SetPreviewCameraPose(float px, float py, float pz, float tx, float ty, float tz);
// `SetPreviewCamera`: the pose, then the camera's view value and projection.
void SetPreviewCamera(float px, float py, float pz, float tx, float ty, float tz, float view_value);

}  // namespace kwal
