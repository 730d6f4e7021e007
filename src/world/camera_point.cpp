#include "world/camera_point.h"

#include "app/scenes/game_globals.h"

namespace kwal {

bool IsCameraAtPathPoint(const CameraPathProgress& camera, const CameraPoint& point,
                         float frame_rate_factor) {
  if (camera.path_id < 0 || camera.path_id != point.path_id) return false;
  // A factor of 0 would make every later time count as reached.
  const float factor = frame_rate_factor > 0.0f ? frame_rate_factor : 1.0f;
  const float past = camera.time - point.time;
  return past >= -0.01f && past <= camera.step / factor;
}

bool IsCameraAtPathPoint(const CameraPoint& point) {
  return IsCameraAtPathPoint(GetCameraPathProgress(), point, TimeScale);
}

}  // namespace kwal
