/*
 * Shines a spot light from the camera towards the point the player aims at. EnableFlashlight turns
 * the aim into screen pixels, UnprojectScreenPoint carries that pixel back into the world, and the
 * direction from the camera to it steers the light. The device's current view, projection and
 * viewport are used, so they must already be those of the scene. If any step fails, the light
 * keeps its earlier state.
 */
#include "stage/play/flashlight.h"

#include <cmath>

#include "engine/matrix_inverse.h"
#include "platform/gfx/fixed_function_block.h"
#include "render2d/preview_lights.h"
#include "render3d/render_core.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

using namespace platform;

constexpr float kDiffuse = 95.0f;
constexpr float kRange = 500.0f;
constexpr float kInnerCone = 0.2f;  // radians
constexpr float kOuterCone = 0.25f;

// The world point under a screen point (pixels, depth 0..1) through the
// device's viewport, projection and view, the world transform taken as the
// identity. False when the transforms cannot be inverted.
bool UnprojectScreenPoint(GfxDevice& device, float x, float y, float depth, Vec3* world) {
  D3DMATRIX view{};
  D3DMATRIX projection{};
  D3DVIEWPORT8 viewport{};
  if (Failed(device.GetTransform(D3DTS_VIEW, &view)) || Failed(device.GetTransform(D3DTS_PROJECTION, &projection)) ||
      Failed(device.GetViewport(&viewport)) || viewport.Width == 0 || viewport.Height == 0) {
    return false;
  }
  // Vectors are rows here, so view comes first and projection second.
  const D3DMATRIX view_projection = MultiplyMatrices(view, projection);
  Matrix4 inverse{};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) inverse.m[row][column] = view_projection.m[row][column];
  // A result of 0 means the matrix has no inverse.
  if (KzInvertMatrix(&inverse) == 0.0f) return false;
  const float depth_span = viewport.MaxZ - viewport.MinZ;
  // Pixels become -1 to 1 with y flipped: in a viewport 640 wide starting at 0, x 320 gives 0 and
  // x 640 gives 1.
  const float clip[4] = {(x - static_cast<float>(viewport.X)) * 2.0f / static_cast<float>(viewport.Width) - 1.0f,
                         1.0f - (y - static_cast<float>(viewport.Y)) * 2.0f / static_cast<float>(viewport.Height),
                         depth_span != 0.0f ? (depth - viewport.MinZ) / depth_span : 0.0f, 1.0f};
  float out[4] = {};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) out[column] += clip[row] * inverse.m[row][column];
  // The division below undoes the perspective and needs a nonzero w.
  if (out[3] == 0.0f) return false;
  *world = {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
  return true;
}

}  // namespace

void DisableFlashlight() {
  if (GfxDevice* device = KzGetDevice(); device != nullptr) device->LightEnable(kSceneExtraLight, 0);
}

void EnableFlashlight(float aim_x, float aim_y) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return;
  const Kz2DScale& scale = KzGet2DScale();
  Vec3 target{};
  // The aim is an offset from the centre of a 640 by 480 screen with y upwards, so (0, 0) becomes
  // (320, 240) before scaling. Depth 1 picks the far end of the view.
  if (!UnprojectScreenPoint(*device, (320.0f + aim_x) * scale.scale_x, (240.0f - aim_y) * scale.scale_y, 1.0f,
                            &target)) {
    return;
  }
  const Vec3 camera = GetCameraPos();
  const float dx = target.x - camera.x;
  const float dy = target.y - camera.y;
  const float dz = target.z - camera.z;
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (length == 0.0f) return;  // no direction to shine in

  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_SPOT;
  light.Diffuse = {kDiffuse, kDiffuse, kDiffuse, kDiffuse};
  light.Position = {camera.x, camera.y, camera.z};
  light.Direction = {dx / length, dy / length, dz / length};
  light.Range = kRange;
  light.Falloff = 1.0f;
  // The other attenuation factors stay 0, so brightness does not fade with distance within the
  // range.
  light.Attenuation0 = 1.0f;
  light.Theta = kInnerCone;
  light.Phi = kOuterCone;
  device->SetLight(kSceneExtraLight, &light);
  device->LightEnable(kSceneExtraLight, 1);
}

}  // namespace kwal
