#pragma once
// STAND-IN until the stage camera lands: the view matrix of the current
// camera, which turns the bone slots' anchor points into camera space. It is
// the identity (anchor points stay in world space). The camera code replaces
// this file; its callers stay.

#include "engine/math_types.h"

namespace kwal {

// `LoadCameraViewMatrix`: the current camera slot's view matrix.
Matrix4 LoadCameraViewMatrix();

}  // namespace kwal
