#pragma once
// The current camera as the motion and shadow code below the stage play see
// it: its position and its camera-to-world matrix. The stage play's camera
// answers them; the shell installs its two queries at start-up. Without them
// (as without a camera) the camera stands at the origin with the identity
// matrix.

#include "engine/math_types.h"

namespace kwal {

struct CameraViewQueries {
  Vec3 (*position)() = nullptr;
  const Matrix4& (*camera_to_world)() = nullptr;
};

// Empty queries put the origin and the identity back.
void SetCameraViewQueries(const CameraViewQueries& queries);

Vec3 GetCameraViewPosition();
const Matrix4& GetCameraViewToWorldMatrix();

}  // namespace kwal
