/*
 * Checks the record of Direct3D state that drawing reads: its defaults, the answers its setters
 * give, and the vertex layout it keeps beside the format code. A setter returns true only when the
 * call changes something drawing depends on, so the tests make the same call twice and expect
 * false the second time. A reset brings back the defaults and also clears the vertex format.
 * Lights live in numbered slots that come into being when first set or enabled.
 */
#include "platform/gfx/device_state.h"

#include <gtest/gtest.h>

namespace kwal::platform {
namespace {

TEST(DeviceStateTest, DefaultsAreThoseOfAFreshDirect3DDevice) {
  DeviceState state;
  // The first argument decides the default of the depth test: true gives D3DZB_TRUE, and the
  // second reset below, with false, gives D3DZB_FALSE.
  state.ResetToDefaults(true, D3DVIEWPORT8{0, 0, 640, 480, 0, 1});
  struct Case {
    uint32_t state;
    uint32_t value;
  };
  // Float states are kept as their bit pattern, hence FloatBits for the fog end. The last row
  // reads number 0, which names no render state and must give 0.
  const Case cases[] = {
      {D3DRS_ZENABLE, D3DZB_TRUE},
      {D3DRS_ZWRITEENABLE, 1},
      {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
      {D3DRS_LIGHTING, 1},
      {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
      {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
      {D3DRS_FOGEND, FloatBits(1.0f)},
      {D3DRS_STENCILMASK, 0xFFFFFFFF},
      {D3DRS_COLORWRITEENABLE, 0xF},
      {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
      {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
      {D3DRS_ZBIAS, 0},
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(state.render_state(c.state), c.value) << c.state;
  EXPECT_EQ(state.stage_state(0, D3DTSS_COLOROP), static_cast<uint32_t>(D3DTOP_MODULATE));
  EXPECT_EQ(state.stage_state(0, D3DTSS_ALPHAOP), static_cast<uint32_t>(D3DTOP_SELECTARG1));
  EXPECT_EQ(state.stage_state(1, D3DTSS_COLOROP), static_cast<uint32_t>(D3DTOP_DISABLE));
  // By default each stage uses the coordinate set of its own number, so stage 2 reads set 2.
  EXPECT_EQ(state.stage_state(2, D3DTSS_TEXCOORDINDEX), 2u);
  EXPECT_EQ(state.stage_state(3, D3DTSS_ADDRESSU), static_cast<uint32_t>(D3DTADDRESS_WRAP));
  EXPECT_EQ(state.stage_state(0, D3DTSS_MINFILTER), static_cast<uint32_t>(D3DTEXF_POINT));
  EXPECT_EQ(state.viewport().Width, 640u);
  state.ResetToDefaults(false, D3DVIEWPORT8{0, 0, 640, 480, 0, 1});
  EXPECT_EQ(state.render_state(D3DRS_ZENABLE), static_cast<uint32_t>(D3DZB_FALSE));
}

TEST(DeviceStateTest, SettersTellWhetherTheValueChanged) {
  DeviceState state;
  EXPECT_TRUE(state.SetRenderState(D3DRS_FOGCOLOR, 5));
  EXPECT_FALSE(state.SetRenderState(D3DRS_FOGCOLOR, 5));
  EXPECT_TRUE(state.SetStageState(1, D3DTSS_COLOROP, D3DTOP_ADD));
  EXPECT_FALSE(state.SetStageState(1, D3DTSS_COLOROP, D3DTOP_ADD));
  D3DMATRIX matrix = kIdentityMatrix;
  // A fresh state already holds the identity as its world matrix, so setting it again is no
  // change.
  EXPECT_FALSE(state.SetTransform(D3DTS_WORLD, matrix));
  matrix.m[3][0] = 1;
  EXPECT_TRUE(state.SetTransform(D3DTS_WORLD, matrix));
  EXPECT_TRUE(state.SetTransform(D3DTS_TEXTURE2, matrix));
  // The texture transform is read back by stage number, 2 for D3DTS_TEXTURE2.
  EXPECT_FLOAT_EQ(state.texture_transform(2).m[3][0], 1);
  EXPECT_FALSE(state.IsKnownTransform(1));
  EXPECT_TRUE(state.SetFvf(0x144));
  EXPECT_FALSE(state.SetFvf(0x144));
}

// Draws read the layout the state keeps; it must be the format's own after
// every change and reset.
TEST(DeviceStateTest, TheKeptLayoutIsTheDecodedFormatAfterEveryChange) {
  // Decodes the state's current format afresh and compares it field by field with the kept layout,
  // so a setter or reset that changed one without the other fails here.
  const auto expect_decoded = [](const DeviceState& state) {
    const FvfLayout expected = DecodeFvf(state.fvf());
    const FvfLayout& kept = state.fvf_layout();
    EXPECT_EQ(kept.valid, expected.valid);
    EXPECT_EQ(kept.pretransformed, expected.pretransformed);
    EXPECT_EQ(kept.normal_offset, expected.normal_offset);
    EXPECT_EQ(kept.diffuse_offset, expected.diffuse_offset);
    EXPECT_EQ(kept.texcoord_sets, expected.texcoord_sets);
    EXPECT_EQ(kept.stride, expected.stride);
  };
  DeviceState state;
  expect_decoded(state);
  EXPECT_FALSE(state.fvf_layout().valid) << "no format set yet";
  // The last format repeats the second after a different one, so going back to an earlier format
  // must also refresh the layout.
  for (const uint32_t fvf : {D3DFVF_XYZ, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1,
                             D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1}) {
    state.SetFvf(fvf);
    SCOPED_TRACE(fvf);
    expect_decoded(state);
    EXPECT_TRUE(state.fvf_layout().valid);
  }
  state.ResetToDefaults(true, D3DVIEWPORT8{0, 0, 640, 480, 0, 1});
  expect_decoded(state);
  EXPECT_FALSE(state.fvf_layout().valid);
}

TEST(DeviceStateTest, LightsMatterForDrawingOnlyWhileEnabled) {
  DeviceState state;
  D3DLIGHT8 light = DefaultLight();
  light.Diffuse = {1, 0, 0, 1};
  EXPECT_FALSE(state.SetLight(2, light));  // defined, but off
  // Switching the light on is what makes its earlier definition count, so this call reports the
  // change.
  EXPECT_TRUE(state.EnableLight(2, true));
  light.Diffuse = {0, 1, 0, 1};
  EXPECT_TRUE(state.SetLight(2, light));
  EXPECT_FALSE(state.SetLight(2, light));
  // Enabling a light never set defines Direct3D's default light.
  EXPECT_TRUE(state.EnableLight(9, true));
  const LightSlot* slot = state.FindLight(9);
  // Stops the test here if the slot is missing, since the next lines read through the pointer.
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->light.Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_FLOAT_EQ(slot->light.Direction.z, 1.0f);
  EXPECT_FLOAT_EQ(slot->light.Diffuse.r, 1.0f);
  // Looking up a light that was neither set nor enabled gives null and does not create it.
  EXPECT_EQ(state.FindLight(3), nullptr);
}

}  // namespace
}  // namespace kwal::platform
