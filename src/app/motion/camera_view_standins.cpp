// STAND-IN: see camera_view_standins.h.
#include "app/motion/camera_view_standins.h"

namespace kwal {

Matrix4 LoadCameraViewMatrix() { return kIdentityMatrix; }

}  // namespace kwal
