// STAND-IN: see camera_standins.h.
#include "stage/camera_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

bool IsCameraBusy() { return false; }

bool HasCameraSlotReachedFrame(int, int) { return true; }

bool IsCameraGateOpen() { return true; }

void SetCameraReleaseMark() { NoteStandInCall("SetCameraReleaseMark"); }

// A point at z = -30 gets depth 30, so depths grow with distance in front of the camera.
float CameraViewDepth(float, float, float z) { return -z; }

}  // namespace kwal
