#include "stage/effects/blood_toward_camera.h"

#include "engine/vector_math.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

// Closer than this to the camera the blood is of the near kind.
constexpr float kNearCamera = 40.0f;

}  // namespace

Vec3 CreateBloodFallTowardCamera(const Vec3& point, float distance, std::int32_t kind) {
  const Vec3 camera = GetCameraPos();
  Vec3 toward{};
  KzVec3Sub(point, camera, &toward);
  Vec3 at = point;
  if (KzVec3Length(toward) > 0.0f) {
    Vec3 step{};
    KzVec3SetLength(toward, &step, distance);
    KzVec3AddAssign(&at, step);
  }
  const std::int32_t put_kind = KzVec3Distance(at, camera) < kNearCamera ? 0 : kind;
  if (Effects().CreateBloodFall != nullptr) Effects().CreateBloodFall(at, put_kind);
  return at;
}

}  // namespace kwal
