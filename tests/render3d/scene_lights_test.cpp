// The scene-light table: packing, directions, the device side, records,
// backups and the side flashes.
#include "render3d/scene_lights.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "render3d/render_core_fixture.h"
#include "render3d/render_core_lights.h"

namespace kwal::testing {
namespace {

// The tests fill the scene-light table through its setters, or from a packed record, and read back
// the table or the device calls and light records that ApplySceneLights produces. Setup runs the
// base fixture, then resets the table, then clears the call log, so counts cover a test's own
// calls only. Backups and side flashes work on the same table, and a flash advances only when its
// update is called.
class SceneLightsTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    InitSceneLights();
    ClearCalls();
  }
};

TEST_F(SceneLightsTest, TheAmbientColourPacksEachChannel) {
  struct Case {
    float r, g, b;
    std::uint32_t packed;
  };
  // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and packs as 0x7F, 0.25 gives
  // 63.75 and packs as 0x3F. Red is the highest of the three bytes.
  for (const Case& c :
       {Case{1, 1, 1, 0xFFFFFF}, Case{0.5f, 0.25f, 0, 0x7F3F00}, Case{0.2f, 0.2f, 0.2f, 0x333333},
        // A script's colour beyond any byte packs as full or none.
        Case{INFINITY, -INFINITY, NAN, 0xFF0000}, Case{1e30f, -1e30f, 0, 0xFF0000}}) {
    SetAmbientColour(c.r, c.g, c.b);
    EXPECT_EQ(GetSceneLightTable().ambient_packed, c.packed) << c.r << " " << c.g << " " << c.b;
  }
}

TEST_F(SceneLightsTest, TheDirectionFollowsTheAnglesYThenX) {
  for (const int y : {0, 0x2000, 0x4000, 0xC000}) {
    for (const int x : {0, 0x1000, 0xF000}) {
      // A full turn is 65536 units, so y = 0x4000 with x = 0 points along +x. A positive x angle
      // tilts the light down, and 0xF000 acts as a small negative angle that tilts it up.
      const Vec3 d = LightDirectionFromAngles(y, x);
      const double ax = x * 2 * M_PI / 65536.0;
      const double ay = y * 2 * M_PI / 65536.0;
      EXPECT_NEAR(d.x, std::cos(ax) * std::sin(ay), 1e-4) << x << " " << y;
      EXPECT_NEAR(d.y, -std::sin(ax), 1e-4) << x << " " << y;
      EXPECT_NEAR(d.z, std::cos(ax) * std::cos(ay), 1e-4) << x << " " << y;
    }
  }
}

TEST_F(SceneLightsTest, ALightOfTypeNoneIsClearedAndNeverEnabled) {
  SetLightType(3, kLightNone);
  SetLightEnableFlag(3, true);
  SetLightType(2, kLightPoint);
  SetLightEnableFlag(2, true);
  ApplySceneLights();
  EXPECT_EQ(KzGetLightRecord(3).Type, 0u);
  // The text stops after the index, so it would count a disabling call as well as an enabling one.
  EXPECT_EQ(Count("LightEnable(3"), 0u);
  EXPECT_EQ(Count("LightEnable(2, 1"), 1u);
  // Light 0 was not set in this test, so its values come from the initial table. Type 3 is
  // Direct3D's directional light.
  EXPECT_EQ(KzGetLightRecord(0).Type, 3u);
  EXPECT_FLOAT_EQ(KzGetLightRecord(0).Diffuse.r, 0.5f);
}

// Builds the 80-byte record field by field at fixed offsets: index, type, position, x angle before
// y angle, range and its factors, cone values, then three colours of three floats. A negative
// first component marks a colour as absent.
std::vector<std::uint8_t> SpotRecord(bool with_ambient) {
  std::vector<std::uint8_t> bytes(80);
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
  auto putf = [&](std::size_t at, float v) { std::memcpy(&bytes[at], &v, 4); };
  put16(0, 6);
  put16(2, kLightSpot);
  putf(4, 1), putf(8, 2), putf(12, 3);
  put16(16, 0x1000), put16(18, 0x2000);
  putf(20, 500), putf(24, 1), putf(28, 0), putf(32, 0);
  putf(36, 0.2f), putf(40, 0.25f);
  putf(44, 0.9f), putf(48, 0.8f), putf(52, 0.7f);
  putf(56, with_ambient ? 0.1f : -1.0f);
  putf(68, 0.3f);  // a specular after an absent ambient is not read
  return bytes;
}

TEST_F(SceneLightsTest, ASpotRecordAppliesItsValuesAndTheColoursGivenBeforeTheFirstAbsentOne) {
  // Set beforehand so the test can tell a specular left alone (0.5) from one wrongly taken out of
  // the record (0.3).
  SetLightSpecular(6, 0.5f, 0.5f, 0.5f);
  LightRecord record;
  const std::vector<std::uint8_t> bytes = SpotRecord(false);
  ASSERT_TRUE(ParseLightRecord(bytes, &record));
  EXPECT_FALSE(ParseLightRecord(std::span(bytes).first(79), &record)) << "a short record";
  // Parsed again so that the checks below do not depend on what the refused short record left in
  // the output.
  ASSERT_TRUE(ParseLightRecord(bytes, &record));
  // Counts the colours before the first absent one: diffuse is present and ambient is not, which
  // leaves 1.
  EXPECT_EQ(record.given, 1);
  ApplyLightRecord(record);
  const SceneLight& light = GetSceneLightTable().lights[6];
  EXPECT_EQ(light.enabled, 1);
  EXPECT_EQ(light.type, kLightSpot);
  EXPECT_EQ(light.position[2], 3.0f);
  EXPECT_EQ(light.x_angle, 0x1000);
  EXPECT_EQ(light.y_angle, 0x2000);
  EXPECT_EQ(light.range, 500.0f);
  EXPECT_EQ(light.outer, 0.25f);
  EXPECT_FLOAT_EQ(light.diffuse[1], 0.8f);
  // The marker -1 must not reach the table as a colour.
  EXPECT_EQ(light.ambient[0], 0.0f);
  EXPECT_EQ(light.specular[0], 0.5f);
}

TEST_F(SceneLightsTest, RestoringKeepsWhatTheBackupDoesNotHold) {
  SetLightDiffuse(1, 0.1f, 0.1f, 0.1f);
  // The y angle is the first argument and the x angle the second, so x_angle comes back as 0x200.
  SetLightDirectionAngles(0x100, 0x200, 1);
  BackupSceneLights();
  SetLightDiffuse(1, 1, 1, 1);
  SetLightSpecular(1, 0.7f, 0.7f, 0.7f);
  SetLightRange(1, 42, 1, 0, 0);
  SetLightDirectionAngles(0, 0, 1);
  // Diffuse and angles return to their saved values, while specular and range keep what was set
  // after the backup.
  RestoreSceneLights();
  const SceneLight& light = GetSceneLightTable().lights[1];
  EXPECT_EQ(light.diffuse[0], 0.1f);
  EXPECT_EQ(light.x_angle, 0x200);
  EXPECT_EQ(light.y_angle, 0x100);
  EXPECT_EQ(light.specular[0], 0.7f);
  EXPECT_EQ(light.range, 42.0f);
}

TEST_F(SceneLightsTest, AFlashStartsOncePerFrameAndFadesOverSixtyFrames) {
  StartSideFlashLight(1, {1, 2, 3});
  // An update ends the frame, which is what lets the next start restart the running flash.
  UpdateSideFlashLights();
  StartSideFlashLight(1, {4, 5, 6});
  StartSideFlashLight(1, {7, 8, 9});  // same frame: ignored
  EXPECT_EQ(GetSideFlashCounter(1), 60);
  UpdateSideFlashLights();
  // Side 1 drives light 5. The position is that of the accepted start, not of the ignored one.
  EXPECT_EQ(GetSceneLightTable().lights[5].position[0], 4.0f);
  EXPECT_TRUE(GetLightEnabledFlag(5));
  for (int frame = 0; frame < 29; ++frame) UpdateSideFlashLights();
  // Thirty updates have passed since the restart, half of the flash's length.
  EXPECT_LT(GetSideFlashRed(1), 0.6f);
  StartSideFlashLight(1, {0, 0, 0});
  EXPECT_EQ(GetSideFlashRed(1), 1.0f);
  // The counter goes from 60 through 0 to -1, the idle value, which takes one update more than the
  // sixty frames. Side 0 was never started and has been idle throughout.
  for (int frame = 0; frame < 61; ++frame) UpdateSideFlashLights();
  EXPECT_FALSE(GetLightEnabledFlag(5));
  EXPECT_EQ(GetSideFlashCounter(1), -1);
  EXPECT_EQ(GetSideFlashCounter(0), -1);
}

}  // namespace
}  // namespace kwal::testing
