#include "stage/side_flash_lights.h"

#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/aim_view.h"

namespace kwal {

void FlashSideLight(int side, float depth) {
  if (side < 0 || side > 1) return;
  const Vec3 aim = GetSideAimView(side).direction;
  const float z = depth / -10.0f;
  // The point of the aim ray at view depth z; an aim across the view (which
  // the aim never is) flashes straight ahead.
  const Vec3 view = aim.z != 0.0f ? Vec3{aim.x * z / aim.z, aim.y * z / aim.z, z} : Vec3{0, 0, z};
  FlashSideLightAt(side, view);
}

void FlashSideLightAt(int side, const Vec3& view) {
  if (side < 0 || side > 1) return;
  const Matrix4& m = GetCameraToWorldMatrix();
  const Vec3 world = {view.x * m.m[0][0] + view.y * m.m[1][0] + view.z * m.m[2][0] + m.m[3][0],
                      view.x * m.m[0][1] + view.y * m.m[1][1] + view.z * m.m[2][1] + m.m[3][1],
                      view.x * m.m[0][2] + view.y * m.m[1][2] + view.z * m.m[2][2] + m.m[3][2]};
  StartSideFlashLight(side, world);
}

void StepSideFlashLights() { UpdateSideFlashLights(); }

}  // namespace kwal
