// STAND-IN for the camera's path progress until the stage camera lands: the
// camera is never on a path, so no camera point is ever reached. The camera
// code replaces this file; IsCameraAtPathPoint stays.
#include "world/camera_point.h"

namespace kwal {

CameraPathProgress GetCameraPathProgress() { return {}; }

}  // namespace kwal
