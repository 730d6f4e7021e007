#pragma once
// The camera of a 3D preview (a model drawn into the preview target inside
// a 2D screen): the current camera slot is saved whole, pointed at the
// preview's model with its own field of view, and put back afterwards.
// Without a live camera every call does nothing.

namespace kwal {

// `SaveCameraState`: a copy of the current camera slot.
void SaveCameraState();
// `RestoreCameraState`: the copy back into the current slot, its look angles
// computed again from its look-at point, its view and the projection built.
// Nothing without a saved copy.
void RestoreCameraState();
// `SetPreviewCameraPose`: the camera at (px, py, pz) looking at (tx, ty, tz),
// its roll and walk offsets 0, the view built.
void SetPreviewCameraPose(float px, float py, float pz, float tx, float ty, float tz);
// `SetPreviewCamera`: the pose, then the field of view (degrees) and the
// projection.
void SetPreviewCamera(float px, float py, float pz, float tx, float ty, float tz, float field_of_view);

}  // namespace kwal
