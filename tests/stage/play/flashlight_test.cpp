// The flashlight on the device: light 8 a spot at the camera, aimed through
// the screen point of the last shot, and off again.
#include "stage/play/flashlight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/recording_device.h"
#include "render3d/render_core.h"

namespace kwal {
namespace {

using namespace platform;

class FlashlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 640;
    parameters.BackBufferHeight = 480;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    device_ = RecordingDevice::Create(parameters, D3DCAPS8{});
    KzSetDevice(device_);
    KzSet2DScaleFactors(1, 1);
    // The camera at the origin looking down +z; x and y reach the screen's
    // edges at 45 degrees, the far plane at 100.
    const D3DMATRIX projection = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 100.0f / 99.0f, 1}, {0, 0, -100.0f / 99.0f, 0}}};
    device_->SetTransform(D3DTS_VIEW, &kIdentityMatrix);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    const D3DVIEWPORT8 viewport = {0, 0, 640, 480, 0, 1};
    device_->SetViewport(&viewport);
  }
  void TearDown() override {
    KzSetDevice(nullptr);
    device_->Release();
  }
  D3DLIGHT8 Light8() {
    D3DLIGHT8 light{};
    EXPECT_EQ(device_->GetLight(8, &light), D3D_OK);
    return light;
  }
  bool Light8On() {
    int32_t on = 0;
    return device_->GetLightEnable(8, &on) == D3D_OK && on != 0;
  }

  RecordingDevice* device_ = nullptr;
};

TEST_F(FlashlightTest, ASpotAtTheCameraAimedThroughTheShotsScreenPoint) {
  struct Case {
    float aim_x, aim_y;
    D3DVECTOR direction;
  };
  const float diagonal = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {0, 0, {0, 0, 1}},                    // the middle of the screen
      {320, 0, {diagonal, 0, diagonal}},    // the right edge
      {0, 240, {0, diagonal, diagonal}},    // the top edge (screen y runs down)
      {-320, 0, {-diagonal, 0, diagonal}},  // the left edge
  };
  for (const Case& c : cases) {
    EnableFlashlight(c.aim_x, c.aim_y);
    ASSERT_TRUE(Light8On());
    const D3DLIGHT8 light = Light8();
    EXPECT_EQ(light.Type, D3DLIGHT_SPOT);
    EXPECT_NEAR(light.Direction.x, c.direction.x, 1e-4f) << c.aim_x << ", " << c.aim_y;
    EXPECT_NEAR(light.Direction.y, c.direction.y, 1e-4f) << c.aim_x << ", " << c.aim_y;
    EXPECT_NEAR(light.Direction.z, c.direction.z, 1e-4f) << c.aim_x << ", " << c.aim_y;
    EXPECT_FLOAT_EQ(light.Position.x, 0);
    EXPECT_FLOAT_EQ(light.Position.z, 0);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 95);
    EXPECT_FLOAT_EQ(light.Diffuse.a, 95);
    EXPECT_FLOAT_EQ(light.Range, 500);
    EXPECT_FLOAT_EQ(light.Falloff, 1);
    EXPECT_FLOAT_EQ(light.Attenuation0, 1);
    EXPECT_FLOAT_EQ(light.Attenuation1, 0);
    EXPECT_FLOAT_EQ(light.Theta, 0.2f);
    EXPECT_FLOAT_EQ(light.Phi, 0.25f);
  }
  DisableFlashlight();
  EXPECT_FALSE(Light8On());
}

// A projection that cannot be inverted gives no aim: the light stays off.
TEST_F(FlashlightTest, StaysOffWithoutAnAim) {
  const D3DMATRIX flat{};
  device_->SetTransform(D3DTS_PROJECTION, &flat);
  EnableFlashlight(0, 0);
  EXPECT_FALSE(Light8On());
}

}  // namespace
}  // namespace kwal
