/*
 * Swaps the scene's lights and projection for the overlay's own while the object lives, so its
 * scope must enclose the overlay's drawing. The light table is copied before the first change, and
 * the destructor puts that copy back whole.
 */
#include "stage/hud/side_overlay_view.h"

#include <cmath>

#include "engine/angle_math.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

constexpr int kFirstOverlayLight = 1;
constexpr int kLastOverlayLight = 5;

}  // namespace

SideOverlayView::SideOverlayView() : saved_(CopySceneLightTable()) {
  for (int light = kFirstOverlayLight; light <= kLastOverlayLight; ++light) SetLightEnableFlag(light, true);
  // The camera looks down its own -z: the light travels the same way.
  const Matrix4& to_world = GetCameraToWorldMatrix();
  // The third row of the camera-to-world matrix is the camera's z axis in world space; negated, it
  // is the viewing direction.
  const Vec3 forward{-to_world.m[2][0], -to_world.m[2][1], -to_world.m[2][2]};
  SetLightType(kSideOverlayLight, kLightDirectional);
  SetLightDirectionAngles(KzAtan2(forward.x, forward.z),
                          KzAtan2(-forward.y, std::hypot(forward.x, forward.z)), kSideOverlayLight);
  SetLightDiffuse(kSideOverlayLight, kSideOverlayDiffuse, kSideOverlayDiffuse, kSideOverlayDiffuse);
  SetLightAmbient(kSideOverlayLight, kSideOverlayAmbient, kSideOverlayAmbient, kSideOverlayAmbient);
  for (int light = kFirstOverlayLight; light <= kLastOverlayLight; ++light) ApplySceneLight(light);
  SetOverlayProjection(kSideOverlayFieldOfView);
}

SideOverlayView::~SideOverlayView() {
  RestoreCameraProjection();
  GetSceneLightTable() = saved_;
  // Restoring the table is not enough: the lights changed above are applied again from it.
  for (int light = kFirstOverlayLight; light <= kLastOverlayLight; ++light) ApplySceneLight(light);
}

}  // namespace kwal
