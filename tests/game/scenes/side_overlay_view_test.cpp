// The view a playing side draws its muzzle flashes and damage splash in, on
// a stage the program runs (headless and unpaced): whatever the camera's
// lens and the stage's lights, the overlay is seen through a 45-degree lens
// and lit along the camera's view; the camera's projection and the scene
// lights come back after it.
#include "stage/hud/side_overlay_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "render3d/render_core_lights.h"
#include "render3d/render_core_transforms.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr float kStageLens = 30.0f;
constexpr std::uint64_t kCheckedFrame = 150;

// The projection the device is given for a lens, as the camera builds it.
Matrix4 Lens(float degrees) {
  KzSelectMatrixStack(kProjectionStack);
  KzPushIdentity();
  KzSetPerspective(static_cast<std::int32_t>(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF, 4.0f / 3.0f, 0.1f,
                   GetCameraFarClip());
  const Matrix4 lens = *KzGetCurrentMatrix();
  KzPopMatrix();
  KzSelectMatrixStack(kModelViewStack);
  return lens;
}

void ExpectProjection(const Matrix4& expected) {
  Matrix4 device{};
  ASSERT_TRUE(KzGetProjection(&device));
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(device.m[row][column], expected.m[row][column], 1e-4f) << row << "," << column;
    }
  }
}

// Under a narrow lens, with lights 1 to 5 off and light 1 a dim red point
// light, the overlay's view and then the stage's again.
void CheckTheOverlayView() {
  const Vec3 eye = GetCameraPos();
  const float from[3] = {eye.x, eye.y, eye.z};
  const float to[3] = {eye.x + 30.0f, eye.y - 10.0f, eye.z - 40.0f};
  AimCamera(from, to, 0, kStageLens);
  for (int light = 1; light <= 5; ++light) SetLightEnableFlag(light, false);
  SetLightType(1, kLightPoint);
  SetLightDiffuse(1, 0.2f, 0.0f, 0.0f);
  ApplySceneLights();
  {
    const SideOverlayView view;
    ExpectProjection(Lens(kSideOverlayFieldOfView));
    for (int light = 1; light <= 5; ++light) EXPECT_TRUE(GetLightEnabledFlag(light)) << light;
    const platform::D3DLIGHT8& light = KzGetLightRecord(kSideOverlayLight);
    EXPECT_EQ(light.Type, platform::D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(light.Ambient.b, 0.5f);
    // Along the camera's view: its -z in the world.
    const Matrix4& to_world = GetCameraToWorldMatrix();
    const Vec3 forward{-to_world.m[2][0], -to_world.m[2][1], -to_world.m[2][2]};
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    EXPECT_NEAR(light.Direction.x, forward.x / length, 2e-3f);
    EXPECT_NEAR(light.Direction.y, forward.y / length, 2e-3f);
    EXPECT_NEAR(light.Direction.z, forward.z / length, 2e-3f);
  }
  ExpectProjection(Lens(kStageLens));
  for (int light = 2; light <= 5; ++light) EXPECT_FALSE(GetLightEnabledFlag(light)) << light;
  EXPECT_EQ(KzGetLightRecord(1).Type, platform::D3DLIGHT_POINT);
  EXPECT_FLOAT_EQ(KzGetLightRecord(1).Diffuse.r, 0.2f);
}

TEST(SideOverlayViewTest, TheOverlayIsSeenThroughItsOwnLensAndLitAlongTheView) {
  testing::WholeProgramRun program;
  bool checked = false;
  ASSERT_EQ(program.Run({"--stage", "1", "--frames", std::to_string(kCheckedFrame + 1)},
                        [&checked](std::uint64_t frame) {
                          if (frame != kCheckedFrame) return;
                          CheckTheOverlayView();
                          checked = true;
                        }),
            0)
      << program.log();
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace kwal
