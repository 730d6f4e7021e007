// The state shadows: a value reaches the device only when it changes, and the
// named setters send the device numbers the engine's modes stand for.
#include "render3d/render_core_states.h"

#include <functional>

#include "render3d/render_core.h"
#include "render3d/render_core_fixture.h"

namespace kwal::testing {
namespace {

using namespace platform;

class RenderCoreStatesTest : public RenderCoreTest {};

// The setter runs twice in the test; expected_call is the one log line both runs together may
// leave.
struct CachedSetterCase {
  const char* name;
  std::function<void()> set;
  const char* expected_call;
};

TEST_F(RenderCoreStatesTest, EachSetterSendsAChangeOnceAfterAReset) {
  const CachedSetterCase cases[] = {
      {"z write", [] { KzSetZWriteEnable(1); }, "SetRenderState(14, 1)"},
      {"alpha blend", [] { KzSetAlphaBlendEnable(1); }, "SetRenderState(27, 1)"},
      {"alpha test", [] { KzSetAlphaTestEnable(0); }, "SetRenderState(15, 0)"},
      {"lighting is 0 or 1", [] { KzSetLighting(5); }, "SetRenderState(137, 1)"},
      {"ambient", [] { KzSetAmbient(0xFF202020); }, "SetRenderState(139, 4280295456)"},
      // The white of masks and colours is a value like any other, not "unknown".
      {"white fog colour", [] { KzSetFogColor(0xFFFFFFFF); }, "SetRenderState(34, 4294967295)"},
      {"fog end as float bits", [] { KzSetFogEnd(100.0f); }, "SetRenderState(37, 1120403456)"},
      {"any render state", [] { KzSetRenderState(D3DRS_STENCILMASK, 0xFFFFFFFF); },
       "SetRenderState(58, 4294967295)"},
      {"texture-stage state", [] { KzSetTextureStageState(2, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP); },
       "SetTextureStageState(2, 13, 3)"},
      {"vertex format", [] { KzSetVertexFormatTL(); }, "SetVertexShader(0x144)"},
  };
  for (const CachedSetterCase& c : cases) {
    // The reset makes the shadow unknown, so the first run has to be sent even if the device
    // already holds the value.
    KzResetStateCache();
    ClearCalls();
    const uint64_t changes_before = KzStateChangeCount();
    c.set();
    const uint64_t changes_after = KzStateChangeCount();
    // The same value again must be stopped by the shadow, leaving both the log and the change
    // count as they were.
    c.set();
    EXPECT_EQ(calls(), std::vector<std::string>{c.expected_call}) << c.name;
    // The change count moves with what reaches the device.
    EXPECT_GT(changes_after, changes_before) << c.name;
    EXPECT_EQ(KzStateChangeCount(), changes_after) << c.name;
  }
}

TEST_F(RenderCoreStatesTest, ChangedValuesAreSentAgain) {
  KzSetZWriteEnable(1);
  KzSetZWriteEnable(0);
  KzSetZWriteEnable(0);
  KzSetZWriteEnable(1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"SetRenderState(14, 1)", "SetRenderState(14, 0)",
                                               "SetRenderState(14, 1)"}));
  // A reset forgets everything: the same value goes out again.
  KzResetStateCache();
  KzSetZWriteEnable(1);
  // The log was not cleared: two of the three come from before the reset.
  EXPECT_EQ(Count("SetRenderState(14, 1)"), 3u);
}

// The device numbers are NONE 1, CW 2 and CCW 3, so mode 2 arrives as 3 and mode 3 as 2. Mode 7,
// outside the range, falls back to no culling.
TEST_F(RenderCoreStatesTest, CullModesTwoAndThreeAreSentSwapped) {
  struct Case {
    int32_t mode;
    uint32_t device_value;
  };
  // The view mirrors z, so the engine's clockwise is the device's counter-clockwise.
  const Case cases[] = {
      {0, D3DCULL_NONE}, {1, D3DCULL_NONE}, {2, D3DCULL_CCW}, {3, D3DCULL_CW}, {7, D3DCULL_NONE}};
  for (const Case& c : cases) {
    KzResetStateCache();
    KzSetCullMode(c.mode);
    EXPECT_EQ(device()->state().render_state(D3DRS_CULLMODE), c.device_value) << "mode " << c.mode;
  }
}

// Modes 3 and 0 are dropped, not clamped to a neighbour, so they leave no call between the two
// valid ones.
TEST_F(RenderCoreStatesTest, ShadeModeTakesOnlyFlatAndGouraud) {
  KzSetShadeMode(1);
  KzSetShadeMode(3);
  KzSetShadeMode(0);
  KzSetShadeMode(2);
  EXPECT_EQ(calls(), (std::vector<std::string>{"SetRenderState(9, 1)", "SetRenderState(9, 2)"}));
}

TEST_F(RenderCoreStatesTest, DepthTestUsesTheZMode) {
  KzSetZEnable(1);
  KzSetZEnable(0);
  // The switch sends nothing itself; it changes what the next enable sends from 1 to 2, the
  // device's number for a W buffer.
  KzUseWBuffer();
  KzSetZEnable(1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"SetRenderState(7, 1)", "SetRenderState(7, 0)",
                                               "SetRenderState(7, 2)"}));
}

// After a reset the bias reads as all ones. A later value can be read back from the shadow
// although no call was made.
TEST_F(RenderCoreStatesTest, DepthBiasStaysInTheShadow) {
  uint32_t bias = 0;
  ASSERT_TRUE(KzGetRenderState(D3DRS_ZBIAS, &bias));
  EXPECT_EQ(bias, 0xFFFFFFFFu);
  KzSetRenderState(D3DRS_ZBIAS, 3);
  ASSERT_TRUE(KzGetRenderState(D3DRS_ZBIAS, &bias));
  EXPECT_EQ(bias, 3u);
  EXPECT_TRUE(calls().empty());
  // Other states are read from the device.
  device()->SetRenderState(D3DRS_FOGCOLOR, 0x123456);
  uint32_t colour = 0;
  ASSERT_TRUE(KzGetRenderState(D3DRS_FOGCOLOR, &colour));
  EXPECT_EQ(colour, 0x123456u);
}

// State 35 is the table fog mode, where 3 is linear, and state 48 is range-based fog. Mode 1
// leaves 48 alone, modes 2 and 3 switch it off and on, and the unknown mode 4 sends nothing.
TEST_F(RenderCoreStatesTest, FogModes) {
  struct Case {
    int32_t mode;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {0, {"SetRenderState(35, 0)"}},
      {1, {"SetRenderState(35, 3)"}},
      {2, {"SetRenderState(35, 3)", "SetRenderState(48, 0)"}},
      {3, {"SetRenderState(35, 3)", "SetRenderState(48, 1)"}},
      {4, {}},
  };
  for (const Case& c : cases) {
    KzResetStateCache();
    ClearCalls();
    KzSetFogMode(c.mode);
    EXPECT_EQ(calls(), c.sent) << "mode " << c.mode;
  }
  KzSetFogEnable(1);
  EXPECT_TRUE(KzIsFogRequested());
  KzSetFogEnable(0);
  EXPECT_FALSE(KzIsFogRequested());
}

TEST_F(RenderCoreStatesTest, FrameDefaults) {
  KzSetDefaultTextureAlpha();
  KzSetDefaultLightingStates();
  // Stage 0 multiplies the texture's alpha by the diffuse alpha (operation 4, arguments 2 and 0).
  // The render states turn on dithering, specular light, the local viewer and the normalising of
  // normals.
  EXPECT_EQ(calls(), (std::vector<std::string>{"SetRenderState(26, 1)", "SetTextureStageState(0, 4, 4)",
                                               "SetTextureStageState(0, 5, 2)",
                                               "SetTextureStageState(0, 6, 0)", "SetRenderState(29, 1)",
                                               "SetRenderState(142, 1)", "SetRenderState(143, 1)"}));
}

// Adds one texture, one vertex buffer and one index buffer to bind. The vertex buffer's 96 bytes
// hold three vertices of format 0x112, 32 bytes each.
class RenderCoreBindingsTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    ASSERT_EQ(device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_), D3D_OK);
    ASSERT_EQ(device()->CreateVertexBuffer(96, 0, 0x112, D3DPOOL_MANAGED, &vertices_), D3D_OK);
    ASSERT_EQ(device()->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices_), D3D_OK);
    // Creating the resources must not show up in the counts of a test.
    ClearCalls();
  }
  void TearDown() override {
    // The bindings go first, then the resources, and the device last, in the base class.
    KzUnbindAll();
    texture_->Release();
    vertices_->Release();
    indices_->Release();
    RenderCoreTest::TearDown();
  }

  GfxTexture* texture_ = nullptr;
  GfxVertexBuffer* vertices_ = nullptr;
  GfxIndexBuffer* indices_ = nullptr;
};

TEST_F(RenderCoreBindingsTest, BindingsAreSentOnceAndUnbindsAlways) {
  KzSetTexture(1, texture_);
  KzSetTexture(1, texture_);
  KzSetStreamSource(0, vertices_, 32);
  KzSetStreamSource(0, vertices_, 32);
  KzSetStreamSource(0, vertices_, 24);  // a new stride is a new binding
  KzSetIndices(indices_);
  KzSetIndices(indices_);
  EXPECT_EQ(Count("SetTexture(1,"), 1u);
  EXPECT_EQ(Count("SetStreamSource(0,"), 2u);
  EXPECT_EQ(Count("SetIndices("), 1u);
  // Nothing bound counts as unknown: every unbind reaches the device.
  KzSetTexture(1, nullptr);
  KzSetTexture(1, nullptr);
  EXPECT_EQ(Count("SetTexture(1, null"), 2u);
}

// Drawing from user memory makes the device drop stream 0, and the indexed form drops the index
// buffer too. The shadow must forget them as well, or the next equal binding would be held back
// and the draw after it would have no buffer.
TEST_F(RenderCoreBindingsTest, DrawsFromMemoryForgetStreamZeroAndTheIndices) {
  KzSetVertexShader(0x112);
  KzSetStreamSource(0, vertices_, 32);
  KzSetIndices(indices_);
  const uint8_t vertices[3 * 32] = {};
  const uint16_t indices[3] = {0, 1, 2};
  KzDrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, D3DFMT_INDEX16, vertices, 32);
  KzSetStreamSource(0, vertices_, 32);
  KzSetIndices(indices_);
  EXPECT_EQ(Count("SetStreamSource(0,"), 2u);
  EXPECT_EQ(Count("SetIndices("), 2u);
  // The form without indices costs stream 0 again, hence a third call for the same buffer and
  // stride.
  KzDrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 32);
  KzSetStreamSource(0, vertices_, 32);
  EXPECT_EQ(Count("SetStreamSource(0,"), 3u);
  // The device really holds them again.
  GfxVertexBuffer* bound = nullptr;
  uint32_t stride = 0;
  ASSERT_EQ(device()->GetStreamSource(0, &bound, &stride), D3D_OK);
  EXPECT_EQ(bound, vertices_);
  // GetStreamSource adds a reference to the buffer it returns, which has to be given back.
  bound->Release();
}

TEST_F(RenderCoreBindingsTest, DirectBindingsKeepTheShadowInStep) {
  GfxVertexBuffer* other = nullptr;
  ASSERT_EQ(device()->CreateVertexBuffer(96, 0, 0x112, D3DPOOL_MANAGED, &other), D3D_OK);
  KzSetStreamSource(0, vertices_, 32);
  // This call goes to the device past the usual comparison. Had the shadow kept the first buffer,
  // the next setter would look like a repeat and `other` would stay bound.
  KzBindStreamSourceDirect(0, other, 32);
  // The shadow knows the device now holds `other`: going back to the first
  // buffer must reach the device.
  KzSetStreamSource(0, vertices_, 32);
  GfxVertexBuffer* bound = nullptr;
  uint32_t stride = 0;
  ASSERT_EQ(device()->GetStreamSource(0, &bound, &stride), D3D_OK);
  EXPECT_EQ(bound, vertices_);
  bound->Release();
  KzSetStreamSource(0, nullptr, 0);
  other->Release();
}

TEST_F(RenderCoreBindingsTest, EndSceneUnbindsEverything) {
  ASSERT_TRUE(KzBeginScene());
  KzSetTexture(3, texture_);
  KzSetStreamSource(2, vertices_, 32);
  KzSetIndices(indices_);
  ClearCalls();
  ASSERT_TRUE(KzEndScene());
  // Four texture stages and four streams are unbound although the scene used one of each; the core
  // does not track which were in use.
  EXPECT_EQ(Count("SetTexture("), 4u);
  EXPECT_EQ(Count("SetStreamSource("), 4u);
  EXPECT_EQ(Count("SetIndices("), 1u);
  // The unbinding happens before the device's scene is closed.
  EXPECT_EQ(calls().back(), "EndScene()");
  // Starts as a non-null pointer, so the null found below must have been written by GetTexture.
  GfxBaseTexture* bound = texture_;
  ASSERT_EQ(device()->GetTexture(3, &bound), D3D_OK);
  EXPECT_EQ(bound, nullptr);
  // The shadow forgot them too.
  KzSetTexture(3, texture_);
  // One call is the unbind at the end of the scene, the other this new binding.
  EXPECT_EQ(Count("SetTexture(3,"), 2u);
}

// Setters and scene calls answer false without a device and do not crash.
TEST_F(RenderCoreStatesTest, WithoutADeviceNothingHappens) {
  KzSetDevice(nullptr);
  EXPECT_FALSE(KzSetZWriteEnable(1));
  EXPECT_FALSE(KzBeginScene());
  EXPECT_FALSE(KzClear(0));
  KzSetDevice(device());
  // The refused call did not touch the shadow.
  KzSetZWriteEnable(1);
  EXPECT_EQ(calls(), std::vector<std::string>{"SetRenderState(14, 1)"});
}

}  // namespace
}  // namespace kwal::testing
