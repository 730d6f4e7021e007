// A root is drawn under its own light: the device is handed one white light
// from straight above before the root's segments are drawn, and the scene's
// own lights again once they are, over the demo's root segment model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/models/model_data_fixture.h"
#include "boss/boss3/tentacle_path.h"
#include "render3d/render_core_lights.h"
#include "render3d/scene_lights.h"

namespace kwal::testing {
namespace {

class RootLightsTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    saved_ = CopySceneLightTable();
  }
  void TearDown() override {
    RestoreSceneLightTable(saved_);
    ModelDataTest::TearDown();
  }

  SceneLightTable saved_;
};

std::vector<std::size_t> IndicesOf(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].rfind(prefix, 0) == 0) found.push_back(i);
  }
  return found;
}

TEST_F(RootLightsTest, TheSegmentsAreDrawnBetweenTheRootsLightAndTheScenesOwnAgain) {
  // The scene is lit by a dim red point light.
  SetLightEnableFlag(0, true);
  SetLightType(0, kLightPoint);
  SetLightDiffuse(0, 0.6f, 0.1f, 0.1f);
  SetLightAmbient(0, 0.2f, 0.0f, 0.0f);
  ApplySceneLight(0);

  TentaclePathClass root;
  root.SetKind(kChainRoot);
  root.segment_count = 2;
  root.segments[0] = {{0.0f, 0.0f, -20.0f}, 0, 0, 0, 4.0f};
  root.segments[1] = {{0.0f, 0.0f, -16.0f}, 0, 0, 0, 4.0f};
  root.Draw(0);  // loads the segment model's bank on the way
  device()->ClearCalls();
  root.Draw(0);

  const std::vector<std::string>& calls = device()->calls();
  const std::vector<std::size_t> lights = IndicesOf(calls, "SetLight(0)");
  const std::vector<std::size_t> draws = IndicesOf(calls, "DrawIndexedPrimitiveUP");
  ASSERT_EQ(draws.size(), 2u) << "one box a segment";
  ASSERT_GE(lights.size(), 2u);
  EXPECT_LT(lights.front(), draws.front()) << "the root's light reaches the device before the segments";
  EXPECT_GT(lights.back(), draws.back()) << "the scene's light is put back after them";

  // What the device holds now is the scene's light again, and the scene's
  // table is as it was.
  const platform::D3DLIGHT8& record = KzGetLightRecord(0);
  EXPECT_EQ(record.Type, static_cast<platform::D3DLIGHTTYPE>(kLightPoint));
  EXPECT_FLOAT_EQ(record.Diffuse.r, 0.6f);
  EXPECT_FLOAT_EQ(record.Ambient.r, 0.2f);
  const SceneLight& light = GetSceneLightTable().lights[0];
  EXPECT_EQ(light.type, kLightPoint);
  EXPECT_FLOAT_EQ(light.diffuse[1], 0.1f);
}

}  // namespace
}  // namespace kwal::testing
