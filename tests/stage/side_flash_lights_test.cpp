// The side's hit flash placed in the world: on the side's aim at a tenth of
// the hit's depth, or at a camera-space point given outright; the camera's
// pose carries the point into the world.
#include "stage/side_flash_lights.h"

#include <gtest/gtest.h>

#include "render3d/scene_lights.h"
#include "stage/collision/aim_view.h"

namespace kwal {
namespace {

class SideFlashLightsTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSceneLights(); }
  void TearDown() override {
    GetSideAimView(0) = SideAimView{};
    InitSceneLights();
  }
  static void ExpectFlashAt(int side, float x, float y, float z) {
    const float* p = GetSceneLightTable().lights[4 + side].position;
    EXPECT_FLOAT_EQ(p[0], x) << side;
    EXPECT_FLOAT_EQ(p[1], y) << side;
    EXPECT_FLOAT_EQ(p[2], z) << side;
  }
};

TEST_F(SideFlashLightsTest, AFlashSitsOnTheAimAtATenthOfTheDepthOrAtTheGivenPoint) {
  GetSideAimView(0).direction = {0.5f, 0.25f, -1.0f};
  FlashSideLight(0, 40.0f);
  FlashSideLightAt(1, {3.0f, -1.0f, -7.0f});
  UpdateSideFlashLights();
  // Without a camera the view is the world.
  ExpectFlashAt(0, 2.0f, 1.0f, -4.0f);
  ExpectFlashAt(1, 3.0f, -1.0f, -7.0f);
  EXPECT_TRUE(GetLightEnabledFlag(4));
  EXPECT_TRUE(GetLightEnabledFlag(5));
  FlashSideLightAt(2, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(GetSideFlashCounter(0), 59) << "only sides 0 and 1 flash";
  EXPECT_EQ(GetSideFlashCounter(1), 59);
}

}  // namespace
}  // namespace kwal
