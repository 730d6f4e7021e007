// STAND-IN: see preview_camera_standins.h.
#include "stage/preview_camera_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// Nothing is kept here, so a later RestoreCameraState has no copy to put back.
void SaveCameraState() { NoteStandInCall("SaveCameraState"); }

void RestoreCameraState() { NoteStandInCall("RestoreCameraState"); }

// The parameters are unnamed because their values are dropped.
void SetPreviewCameraPose(float, float, float, float, float, float) {
  NoteStandInCall("SetPreviewCameraPose");
}

void SetPreviewCamera(float, float, float, float, float, float, float) {
  NoteStandInCall("SetPreviewCamera");
}

}  // namespace kwal
