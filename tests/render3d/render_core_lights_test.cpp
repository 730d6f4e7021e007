// The light table, the copy list of the pass and the slot words.
#include "render3d/render_core_lights.h"

#include "render3d/render_core_fixture.h"

namespace kwal::testing {
namespace {

using namespace platform;

class RenderCoreLightsTest : public RenderCoreTest {};

std::vector<int16_t> Words() {
  const LightSlotWords words = KzGetLightSlotWords();
  return {words.words, words.words + kLightCount};
}

TEST_F(RenderCoreLightsTest, SettersWriteTheTableOnly) {
  KzLightSetType(2, 2);
  KzLightSetType(2, 7);  // ignored
  KzLightSetDiffuse(2, 0.5f, 0.25f, 1.0f);
  KzLightSetSpot(2, 1.0f, 180.0f, 360.0f);
  KzLightSetPosition(2, 1, 2, 3);
  EXPECT_FALSE(KzLightSetType(8, 1));
  const D3DLIGHT8& light = KzGetLightRecord(2);
  EXPECT_EQ(light.Type, D3DLIGHT_SPOT);
  EXPECT_EQ(light.Diffuse.a, 1.0f);
  EXPECT_EQ(light.Diffuse.g, 0.25f);
  EXPECT_EQ(light.Theta, 0.5f);
  EXPECT_EQ(light.Phi, 1.0f);
  EXPECT_EQ(light.Position.z, 3.0f);
  EXPECT_TRUE(calls().empty());
  KzLightClear(2);
  EXPECT_EQ(KzGetLightRecord(2).Type, 0u);
}

TEST_F(RenderCoreLightsTest, RangeAndAttenuation) {
  struct Case {
    int32_t type;
    float range;
    float a0, a1, a2;
    float expected_range;
    float expected_a0, expected_a1;
  };
  const Case cases[] = {
      // A negative range means 10000 and keeps the attenuation (0.5, 0.25 before).
      {1, -1.0f, 0, 0, 0, 10000.0f, 0.5f, 0.25f}, {1, 50.0f, 0, 0, 0, 50.0f, 1.0f, 0.0f},
      {2, 50.0f, 0, 0, 0, 50.0f, 1.0f, 0.0f},     {3, 50.0f, 0, 0, 0, 50.0f, 0.0f, 0.0f},
      {1, 20.0f, 0, 0.1f, 0, 20.0f, 0.0f, 0.1f},
  };
  for (const Case& c : cases) {
    KzLightClear(0);
    KzLightSetType(0, c.type);
    KzLightSetRange(0, 1.0f, 0.5f, 0.25f, 0.0f);
    KzLightSetRange(0, c.range, c.a0, c.a1, c.a2);
    const D3DLIGHT8& light = KzGetLightRecord(0);
    EXPECT_EQ(light.Range, c.expected_range) << "type " << c.type << " range " << c.range;
    EXPECT_EQ(light.Attenuation0, c.expected_a0) << "type " << c.type << " range " << c.range;
    EXPECT_EQ(light.Attenuation1, c.expected_a1) << "type " << c.type << " range " << c.range;
  }
}

TEST_F(RenderCoreLightsTest, CommitAndEnableMarkTheSlotWords) {
  EXPECT_EQ(Words(), std::vector<int16_t>(8, -1));
  EXPECT_EQ(KzGetLightCopyCount(), 1);
  KzLightSetType(0, 3);
  KzLightSetDiffuse(0, 1, 1, 1);
  ASSERT_TRUE(KzLightCommit(0));
  KzLightSetType(5, 1);
  ASSERT_TRUE(KzLightCommit(5));
  EXPECT_EQ(Words(), (std::vector<int16_t>{-1, -1, -1, -1, -1, -2, -1, -1}));
  ASSERT_TRUE(KzLightEnable(0, 1));
  ASSERT_TRUE(KzLightEnable(5, 1));
  ASSERT_TRUE(KzLightEnable(5, 0));
  EXPECT_EQ(Words(), (std::vector<int16_t>{1, -1, -1, -1, -1, -2, -1, -1}));
  EXPECT_EQ(KzGetLightCopyCount(), 3);
  EXPECT_EQ(calls(), (std::vector<std::string>{"SetLight(0)", "SetLight(5)", "LightEnable(0, 1)",
                                               "LightEnable(5, 1)", "LightEnable(5, 0)"}));
  EXPECT_EQ(device()->state().FindLight(0)->light.Type, D3DLIGHT_DIRECTIONAL);
  KzResetLightCopies();
  EXPECT_EQ(Words(), std::vector<int16_t>(8, -1));
  EXPECT_EQ(KzGetLightCopyCount(), 1);
}

TEST_F(RenderCoreLightsTest, FullCopyListRefusesTheCommitAndKeepsTheRecord) {
  WarningCount warnings;
  KzLightSetType(1, 1);
  for (int i = 1; i < kLightCopySlots; ++i) {
    KzLightSetPosition(1, static_cast<float>(i), 0.0f, 0.0f);
    ASSERT_TRUE(KzLightCommit(1)) << i;
  }
  EXPECT_EQ(KzGetLightCopyCount(), kLightCopySlots);
  EXPECT_EQ(Words()[1], -255);
  ClearCalls();
  KzLightSetDiffuse(1, 0.0f, 1.0f, 0.0f);
  EXPECT_FALSE(KzLightCommit(1));
  EXPECT_FALSE(KzLightCommit(2));
  EXPECT_EQ(KzGetLightCopyCount(), kLightCopySlots);
  EXPECT_EQ(Words()[1], -255);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(KzGetLightRecord(1).Diffuse.g, 1.0f);
  EXPECT_EQ(warnings.count(), 1);
  // The record can still be given to the device directly.
  EXPECT_TRUE(KzLightApply(1));
  EXPECT_EQ(device()->state().FindLight(1)->light.Diffuse.g, 1.0f);
}

TEST_F(RenderCoreLightsTest, ALightCommittedAsItWasKeepsItsCopy) {
  WarningCount warnings;
  KzLightSetType(0, 3);
  KzLightSetDiffuse(0, 1, 0, 0);
  ASSERT_TRUE(KzLightCommit(0));  // copy 1
  KzLightEnable(0, 1);
  const LightSlotWords red = KzGetLightSlotWords();
  // A preview's push, its own lighting and its pop commit the scene's lights
  // again as they were, for each figure of every frame.
  for (int again = 0; again < 2 * kLightCopySlots; ++again) ASSERT_TRUE(KzLightCommit(0)) << again;
  EXPECT_EQ(KzGetLightCopyCount(), 2);
  EXPECT_EQ(Words()[0], -1) << "committed, not yet enabled";
  EXPECT_EQ(warnings.count(), 0);

  KzLightSetDiffuse(0, 0, 0, 1);
  ASSERT_TRUE(KzLightCommit(0));  // copy 2: changed
  KzLightSetDiffuse(0, 1, 0, 0);
  ASSERT_TRUE(KzLightCommit(0));  // copy 3: red again, but not as at the last commit
  EXPECT_EQ(KzGetLightCopyCount(), 4);
  // A drawing queued with the first copy still gets red.
  KzApplyLightSlotWords(red);
  EXPECT_EQ(device()->state().FindLight(0)->light.Diffuse.r, 1.0f);
  EXPECT_EQ(device()->state().FindLight(0)->light.Diffuse.b, 0.0f);

  // A new pass starts its list again.
  KzResetLightCopies();
  ASSERT_TRUE(KzLightCommit(0));
  EXPECT_EQ(KzGetLightCopyCount(), 2);
  EXPECT_EQ(Words()[0], -1);
}

TEST_F(RenderCoreLightsTest, SlotWordsOfAQueuedDrawingBringBackItsLights) {
  KzLightSetType(0, 3);
  KzLightSetDiffuse(0, 1, 0, 0);
  KzLightCommit(0);  // copy 1: red
  KzLightEnable(0, 1);
  const LightSlotWords red = KzGetLightSlotWords();
  KzLightSetDiffuse(0, 0, 0, 1);
  KzLightCommit(0);  // copy 2: blue, not enabled
  KzLightSetType(3, 1);
  KzLightCommit(3);  // copy 3
  KzLightEnable(3, 1);
  ClearCalls();

  KzApplyLightSlotWords(red);
  // Light 0 holds copy 1 again and is on; light 3 (word 3 against -1) goes off.
  EXPECT_EQ(calls(), (std::vector<std::string>{"SetLight(0)", "LightEnable(0, 1)", "LightEnable(3, 0)"}));
  EXPECT_EQ(device()->state().FindLight(0)->light.Diffuse.r, 1.0f);
  EXPECT_EQ(Words(), (std::vector<int16_t>{1, -1, -1, -1, -1, -1, -1, -1}));
  ClearCalls();
  KzApplyLightSlotWords(red);
  EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace kwal::testing
