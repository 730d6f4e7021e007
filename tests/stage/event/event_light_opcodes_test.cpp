// The scene-light opcodes of the stage scripts.
#include <gtest/gtest.h>

#include "app/shadows/shadow_volumes.h"
#include "engine/matrix_stack.h"
#include "render3d/scene_lights.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_fixture.h"

namespace kwal {
namespace {

class EventLightOpcodesTest : public testing::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    // The matrix stacks and the light table are set up afresh for each test, so no light set by
    // one test reaches the next.
    KzInitMatrixStacks();
    InitSceneLights();
  }
};

TEST_F(EventLightOpcodesTest, TheOpcodesSetTheSceneLightTable) {
  Load(R"(script 1 0 0
  EVENT_SETGAMB @ambient
  EVENT_SETLIGHT 1 2 1
  EVENT_SETLIGHT 0 2 1
  EVENT_SETLIGHT 5 2 @place
  EVENT_SETLIGHT 7 2 @range
  EVENT_SETLIGHT 6 3 4096 8192
  EVENT_SETLPARA @spot @spot
  EVENT_SHDWLT 1024 2048
  EVENT_CHG_SHDWCOL 0x80102030
  EVENT_WAIT

data ambient
  f32 0.5 0.25 0

data place
  f32 1 2 3

data range
  f32 40 1 0.5 0

data spot
  u16 6 2
  f32 1 2 3
  u16 4096 8192
  f32 500 1 0 0 0.2 0.25
  f32 0.9 0.8 0.7 -1 0 0 0.3 0.3 0.3
)");
  Start(1, 0, 0);
  Frame();
  EXPECT_EQ(Errors("KZ_ERROR"), 0);
  const SceneLightTable& table = GetSceneLightTable();
  // Each channel is scaled by 255 and cut to a whole number, red highest: 0.5 gives 127 (7F), 0.25
  // gives 63 (3F) and 0 gives 00.
  EXPECT_EQ(table.ambient_packed, 0x7F3F00u);
  const SceneLight& point = table.lights[2];
  EXPECT_EQ(point.type, kLightPoint);
  EXPECT_EQ(point.enabled, 1);
  EXPECT_EQ(point.position[1], 2.0f);
  EXPECT_EQ(point.range, 40.0f);
  // The range record holds the range first and the three attenuation factors after it, so 40 1 0.5
  // 0 puts 0.5 at index 1.
  EXPECT_EQ(point.attenuation[1], 0.5f);
  EXPECT_EQ(table.lights[3].x_angle, 4096);
  EXPECT_EQ(table.lights[3].y_angle, 8192);
  const SceneLight& spot = table.lights[6];
  EXPECT_EQ(spot.type, kLightSpot);
  EXPECT_EQ(spot.range, 500.0f);
  EXPECT_FLOAT_EQ(spot.diffuse[2], 0.7f);
  // The -1 after the diffuse colour ends the reading there, so the 0.3 values behind it are not
  // taken.
  EXPECT_EQ(spot.specular[0], 0.0f) << "the absent ambient ends the colours";
  EXPECT_EQ(table.lights[0].x_angle, 1024) << "the shadow light is light 0";
  EXPECT_EQ(table.lights[0].y_angle, 2048);
  EXPECT_EQ(GetShadowSettings().colour, 0x80102030u);
  // Replaces the colour set by the script, so that it does not stay behind for later tests.
  SetShadowColour(0x44000000);
}

TEST_F(EventLightOpcodesTest, ALightRecordOutsideTheFileStopsTheScript) {
  // The operand is a plain number instead of a label, which lets the script name an offset far
  // past the end of its small file.
  Load("script 1 0 0\n  EVENT_SETLPARA 1000000\n  EVENT_WAIT\n");
  Start(1, 0, 0);
  Frame();
  EXPECT_TRUE(GetEventScriptState().stopped);
  EXPECT_EQ(Errors("KZ_ERROR"), 1);
}

}  // namespace
}  // namespace kwal
