#pragma once
// `IsCameraAtPathPoint`: the timing test of every stage object. A camera
// point (a path id and a path time) is reached on the frame at which the
// active camera, running on that path, passes the time: its path time minus
// the point's time lies from -0.01 to this frame's path step (the step
// divided by the frame-rate factor). The camera passes each point once, so
// the test holds on one frame (two when it lands within 0.01 before it).

#include <cstdint>

#include "world/put_record.h"

namespace kwal {

// Where the active camera is on its path.
struct CameraPathProgress {
  std::int32_t path_id = -1;  // -1: not on a path
  float time = 0.0f;
  float step = 0.0f;  // path time per frame
};

bool IsCameraAtPathPoint(const CameraPathProgress& camera, const CameraPoint& point, float frame_rate_factor);

// The live camera's progress (not on a path when there is no camera).
CameraPathProgress GetCameraPathProgress();
// Where the stage objects' camera comes from: null is the live camera. Tests
// of the objects drive the progress themselves.
using CameraPathProgressSource = CameraPathProgress (*)();
void SetCameraPathProgressSource(CameraPathProgressSource source);
// The live camera's eye height (0 without a camera), and where the stage
// objects take it from: null is the live camera.
float GetCameraEyeHeight();
using CameraEyeHeightSource = float (*)();
void SetCameraEyeHeightSource(CameraEyeHeightSource source);
// The test against the live camera and the game's frame-rate factor.
bool IsCameraAtPathPoint(const CameraPoint& point);

}  // namespace kwal
