#pragma once
// STAND-IN for what the event script asks of the stage camera until the
// camera lands: there is no camera, so it is never busy, every slot has
// reached every frame, its gate is open, and a point's view depth is its
// negated z (a camera at the origin looking down -z). The camera code
// replaces this file; its callers stay.

namespace kwal {

// The command ring holds commands not yet finished (`EVENT_WAIT_CAMJOB`).
bool IsCameraBusy();
// Slot `slot` has reached frame `frame` - 1; frame 0 means its end frame.
bool HasCameraSlotReachedFrame(int slot, int frame);
// The gate byte and the release byte of the main camera record that the
// count waits go through.
bool IsCameraGateOpen();
void SetCameraReleaseMark();
// The depth in camera space of a world point (depth of field).
float CameraViewDepth(float x, float y, float z);

}  // namespace kwal
