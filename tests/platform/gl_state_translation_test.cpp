// Direct3D render and sampler states turned into OpenGL state.
#include <gtest/gtest.h>

#include "platform/gfx/device_state.h"
#include "platform/gfx/gl_pipeline_state.h"

namespace kwal::platform {
namespace {

// Hands the render states straight to TranslatePipelineState, so the tests here need no OpenGL
// context. target_alpha defaults to true because the color mask loses its alpha bit without it;
// the one call that passes false checks just that.
GlPipelineState Translate(const DeviceState& state, bool target_alpha = true) {
  return TranslatePipelineState(state.render_states(), GlTargetInfo{target_alpha});
}

TEST(GlStateTranslationTest, DefaultsAreDirect3DDefaults) {
  DeviceState state;
  // The first argument decides the depth test: true here gives depth_test on, false in the second
  // reset below gives it off.
  state.ResetToDefaults(true, D3DVIEWPORT8{0, 0, 640, 480, 0, 1});
  const GlPipelineState gl = Translate(state);
  EXPECT_TRUE(gl.depth_test);
  EXPECT_EQ(gl.depth_func, static_cast<GLenum>(GL_LEQUAL));
  EXPECT_TRUE(gl.depth_write);
  EXPECT_FALSE(gl.blend);
  EXPECT_EQ(gl.blend_source, static_cast<GLenum>(GL_ONE));
  EXPECT_EQ(gl.blend_dest, static_cast<GLenum>(GL_ZERO));
  EXPECT_TRUE(gl.cull);
  EXPECT_EQ(gl.cull_face, static_cast<GLenum>(GL_BACK));  // D3DCULL_CCW
  EXPECT_FALSE(gl.stencil_test);
  // One bit for each channel, red 1, green 2, blue 4 and alpha 8, so 0xF writes all four.
  EXPECT_EQ(gl.color_mask, 0xFu);
  // The same object is reset with the same viewport, so the lost depth test can come only from the
  // changed flag.
  state.ResetToDefaults(false, D3DVIEWPORT8{0, 0, 640, 480, 0, 1});
  EXPECT_FALSE(Translate(state).depth_test);
}

// The device keeps Direct3D's screen rows in OpenGL's window rows, which
// mirrors the winding: on-screen clockwise is OpenGL counter-clockwise, its
// front face.
TEST(GlStateTranslationTest, CullModesRemoveTheNamedScreenWinding) {
  struct Case {
    uint32_t mode;
    bool cull;
    GLenum face;
  };
  for (const Case& c : {Case{D3DCULL_NONE, false, GL_BACK}, Case{D3DCULL_CW, true, GL_FRONT},
                        Case{D3DCULL_CCW, true, GL_BACK}}) {
    DeviceState state;
    state.SetRenderState(D3DRS_CULLMODE, c.mode);
    const GlPipelineState gl = Translate(state);
    EXPECT_EQ(gl.cull, c.cull) << c.mode;
    // With culling off the face has no effect. The GL_BACK in the D3DCULL_NONE row only fills the
    // field and is not compared.
    if (c.cull) {
      EXPECT_EQ(gl.cull_face, c.face) << c.mode;
    }
  }
}

TEST(GlStateTranslationTest, BlendFactorsAndOperations) {
  struct Case {
    uint32_t source;
    uint32_t dest;
    GLenum gl_source;
    GLenum gl_dest;
  };
  const Case cases[] = {
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, GL_SRC_ALPHA, GL_ONE},
      {D3DBLEND_ONE, D3DBLEND_ZERO, GL_ONE, GL_ZERO},
      {D3DBLEND_DESTCOLOR, D3DBLEND_INVDESTCOLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR},
      {D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR},
      {D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
      {D3DBLEND_SRCALPHASAT, D3DBLEND_ONE, GL_SRC_ALPHA_SATURATE, GL_ONE},
      // The BOTH factors set both ends and ignore the destination state.
      {D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
      {D3DBLEND_BOTHINVSRCALPHA, D3DBLEND_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA},
  };
  for (const Case& c : cases) {
    DeviceState state;
    // Blending is off by default, so without this line gl.blend would stay false whatever the
    // factors are.
    state.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    state.SetRenderState(D3DRS_SRCBLEND, c.source);
    state.SetRenderState(D3DRS_DESTBLEND, c.dest);
    const GlPipelineState gl = Translate(state);
    EXPECT_TRUE(gl.blend);
    EXPECT_EQ(gl.blend_source, c.gl_source) << c.source;
    // This is the check that counts for the two BOTH rows. They set D3DBLEND_ZERO as destination,
    // so a translation that still read the destination state would give GL_ZERO here instead of
    // the source alpha factor.
    EXPECT_EQ(gl.blend_dest, c.gl_dest) << c.source << "/" << c.dest;
  }
  EXPECT_EQ(TranslateBlendOp(D3DBLENDOP_REVSUBTRACT), static_cast<GLenum>(GL_FUNC_REVERSE_SUBTRACT));
  EXPECT_EQ(TranslateBlendOp(D3DBLENDOP_MAX), static_cast<GLenum>(GL_MAX));
  EXPECT_EQ(TranslateBlendOp(D3DBLENDOP_ADD), static_cast<GLenum>(GL_FUNC_ADD));
}

// The plain names cross over between the two interfaces: D3DSTENCILOP_INCR wraps while GL_INCR
// clamps. With an 8-bit stencil value of 255, GL_INCR stays at 255 and GL_INCR_WRAP goes to 0, so
// pairing them by name would change the result at the ends of the range.
TEST(GlStateTranslationTest, StencilOpsKeepSaturatingAndWrappingApart) {
  struct Case {
    uint32_t op;
    GLenum gl;
  };
  const Case cases[] = {{D3DSTENCILOP_KEEP, GL_KEEP},       {D3DSTENCILOP_ZERO, GL_ZERO},
                        {D3DSTENCILOP_REPLACE, GL_REPLACE}, {D3DSTENCILOP_INCRSAT, GL_INCR},
                        {D3DSTENCILOP_DECRSAT, GL_DECR},    {D3DSTENCILOP_INVERT, GL_INVERT},
                        {D3DSTENCILOP_INCR, GL_INCR_WRAP},  {D3DSTENCILOP_DECR, GL_DECR_WRAP}};
  for (const Case& c : cases) EXPECT_EQ(TranslateStencilOp(c.op), c.gl) << c.op;

  // The shadow darkening: reference 71, less-or-equal, masks all ones.
  DeviceState state;
  state.SetRenderState(D3DRS_STENCILENABLE, 1);
  state.SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
  state.SetRenderState(D3DRS_STENCILREF, 71);
  state.SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
  // Pass gets a wrapping increment and depth fail a saturating decrement. As the two differ in
  // both direction and kind, swapped fields or a mixed-up kind show in the checks below.
  state.SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_DECRSAT);
  const GlPipelineState gl = Translate(state);
  EXPECT_TRUE(gl.stencil_test);
  EXPECT_EQ(gl.stencil_func, static_cast<GLenum>(GL_LEQUAL));
  EXPECT_EQ(gl.stencil_ref, 71);
  // Neither mask was set above, nor was the stencil fail operation: 0xFF and GL_KEEP come from the
  // values a newly constructed DeviceState already holds, without ResetToDefaults.
  EXPECT_EQ(gl.stencil_read_mask, 0xFFu);
  EXPECT_EQ(gl.stencil_write_mask, 0xFFu);
  EXPECT_EQ(gl.stencil_pass, static_cast<GLenum>(GL_INCR_WRAP));
  EXPECT_EQ(gl.stencil_depth_fail, static_cast<GLenum>(GL_DECR));
  EXPECT_EQ(gl.stencil_fail, static_cast<GLenum>(GL_KEEP));
}

TEST(GlStateTranslationTest, CompareFunctionsDepthModesMasksAndFill) {
  // Both interfaces number the eight functions in the same order, Direct3D from 1 and OpenGL from
  // GL_NEVER, 0x200. D3DCMP_LESSEQUAL is 4, and 0x200 + 4 - 1 = 0x203 is GL_LEQUAL.
  for (uint32_t func = D3DCMP_NEVER; func <= D3DCMP_ALWAYS; ++func) {
    EXPECT_EQ(TranslateCompareFunc(func), static_cast<GLenum>(GL_NEVER + func - 1));
  }
  // Zero lies below the Direct3D range. The sum above would give 0x1FF, which is no compare
  // function, so the translation has to catch it and fall back to GL_ALWAYS.
  EXPECT_EQ(TranslateCompareFunc(0), static_cast<GLenum>(GL_ALWAYS));
  DeviceState state;
  state.SetRenderState(D3DRS_ZENABLE, D3DZB_USEW);  // a w-buffer request: an ordinary depth buffer
  state.SetRenderState(D3DRS_ZWRITEENABLE, 0);
  state.SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  state.SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_ALPHA);
  state.SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
  GlPipelineState gl = Translate(state);
  // The test stays on although the function is ALWAYS and writes are off: depth_test follows
  // D3DRS_ZENABLE alone in this set-up.
  EXPECT_TRUE(gl.depth_test);
  EXPECT_FALSE(gl.depth_write);
  EXPECT_EQ(gl.depth_func, static_cast<GLenum>(GL_ALWAYS));
  // Red is bit 1 and alpha bit 8, together 9. For the target without alpha below, bit 8 is taken
  // away and 1 is left.
  EXPECT_EQ(gl.color_mask, 0x9u);
  EXPECT_EQ(gl.polygon_mode, static_cast<GLenum>(GL_LINE));
  // A target without alpha keeps its alpha at 1.
  gl = Translate(state, false);
  EXPECT_EQ(gl.color_mask, 0x1u);
}

TEST(GlStateTranslationTest, SamplerStatesFromTheStage) {
  struct Case {
    uint32_t min;
    uint32_t mag;
    uint32_t mip;
    GLint gl_min;
    GLint gl_mag;
  };
  // OpenGL folds Direct3D's min and mip filters into one minification value, while the mag filter
  // stays on its own. Min LINEAR with mip POINT becomes GL_LINEAR_MIPMAP_NEAREST; mip NONE gives a
  // value without mipmaps. A min or mag filter of NONE counts as nearest.
  const Case cases[] = {
      {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE, GL_NEAREST, GL_NEAREST},
      {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_NONE, GL_LINEAR, GL_LINEAR},
      {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_POINT, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
      {D3DTEXF_LINEAR, D3DTEXF_POINT, D3DTEXF_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST},
      {D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_LINEAR, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR},
      {D3DTEXF_NONE, D3DTEXF_NONE, D3DTEXF_NONE, GL_NEAREST, GL_NEAREST},
  };
  for (const Case& c : cases) {
    uint32_t states[kTextureStageStateCount];
    // The array starts uninitialised, so each slot gets its stage 0 default before the three
    // filters are overwritten. Otherwise the translation could read indeterminate values.
    for (uint32_t s = 0; s < kTextureStageStateCount; ++s) states[s] = DefaultStageState(0, s);
    states[D3DTSS_MINFILTER] = c.min;
    states[D3DTSS_MAGFILTER] = c.mag;
    states[D3DTSS_MIPFILTER] = c.mip;
    const GlSamplerState gl = TranslateSamplerState(states);
    EXPECT_EQ(gl.min_filter, c.gl_min) << c.min << " " << c.mip;
    EXPECT_EQ(gl.mag_filter, c.gl_mag) << c.mag;
  }
  uint32_t states[kTextureStageStateCount];
  for (uint32_t s = 0; s < kTextureStageStateCount; ++s) states[s] = DefaultStageState(0, s);
  states[D3DTSS_ADDRESSU] = D3DTADDRESS_CLAMP;
  states[D3DTSS_ADDRESSV] = D3DTADDRESS_MIRROR;
  states[D3DTSS_MAXMIPLEVEL] = 2;
  // Stage states are 32-bit integers, so the bias travels as the float's bit pattern, 0xBF000000
  // for -0.5f. A plain conversion to an integer would lose the value.
  states[D3DTSS_MIPMAPLODBIAS] = FloatBits(-0.5f);
  // A Direct3D color holds alpha in its top byte, then red, green and blue, whereas border[] runs
  // red, green, blue, alpha. So 0xFF lands in border[0] as 1.0 and 0x80 in border[3] as 128/255.
  states[D3DTSS_BORDERCOLOR] = 0x80FF0000;
  const GlSamplerState gl = TranslateSamplerState(states);
  EXPECT_EQ(gl.wrap_s, GL_CLAMP_TO_EDGE);
  EXPECT_EQ(gl.wrap_t, GL_MIRRORED_REPEAT);
  // ADDRESSW was left at its default, which shows that the third axis does not pick up the U or V
  // mode.
  EXPECT_EQ(gl.wrap_r, GL_REPEAT);
  // D3DTSS_MAXMIPLEVEL names the largest image that may be used, and larger images have lower
  // level numbers. It therefore becomes the lower limit: 2 keeps levels 0 and 1 out.
  EXPECT_EQ(gl.min_lod, 2.0f);
  EXPECT_EQ(gl.lod_bias, -0.5f);
  EXPECT_FLOAT_EQ(gl.border[0], 1.0f);
  EXPECT_FLOAT_EQ(gl.border[3], 128.0f / 255.0f);
  EXPECT_EQ(TranslateAddressMode(D3DTADDRESS_BORDER), GL_CLAMP_TO_BORDER);
}

}  // namespace
}  // namespace kwal::platform
