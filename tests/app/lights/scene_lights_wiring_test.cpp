// The scene lights as the started game wires them: each test fails when a
// stand-in takes the place of the real table again.
#include <gtest/gtest.h>


#include "game/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "gamestate/stage_number.h"
#include "render3d/render_core_lights.h"
#include "render3d/scene_lights.h"

namespace kwal {
namespace {

class SceneLightsWiringTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
  }
};

TEST_F(SceneLightsWiringTest, EverySceneChangePutsTheDefaultLightsOnTheDevice) {
  SetLightDiffuse(0, 1.0f, 0.0f, 0.0f);
  SetLightType(0, kLightPoint);
  EnterSceneNow(kSceneOptions);
  EXPECT_EQ(GetSceneLightTable().lights[0].diffuse[1], 0.5f);
  EXPECT_EQ(KzGetLightRecord(0).Type, 3u);
  EXPECT_FLOAT_EQ(KzGetLightRecord(0).Diffuse.g, 0.5f);
  EXPECT_EQ(GetSceneLightTable().ambient_packed, 0x333333u);
}

TEST_F(SceneLightsWiringTest, TheStageCameraSendsTheTableEveryFrame) {
  SetStageNumber(1);
  EnterSceneNow(kSceneStagePlay);
  Frame();
  SetLightDiffuse(0, 0.25f, 0.5f, 0.75f);
  Frame();
  EXPECT_FLOAT_EQ(KzGetLightRecord(0).Diffuse.b, 0.75f);
  SetStageNumber(0);
}

}  // namespace
}  // namespace kwal
