// State reaches OpenGL only when its translated value changes.
#include "platform/gfx/gl_state_applier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/device_state.h"

namespace kwal::platform {
namespace {

// Stands in for OpenGL by appending one string per call to `calls`, so a test can compare both
// which calls were made and their order. Most overrides record just the name: a wrong argument to
// `DepthFunc` or `BlendFunc`, for example, would go unnoticed here.
class RecordingGlBackend final : public GlBackend {
 public:
  void SetCapability(GLenum capability, bool enabled) override {
    // Several capabilities share this one call, so the enum number and the direction go into the
    // text to tell depth test, blend, stencil test and culling apart.
    calls.push_back("Capability " + std::to_string(capability) + (enabled ? " on" : " off"));
  }
  void DepthFunc(GLenum) override { calls.push_back("DepthFunc"); }
  void DepthMask(bool) override { calls.push_back("DepthMask"); }
  void BlendFunc(GLenum, GLenum) override { calls.push_back("BlendFunc"); }
  void BlendEquation(GLenum) override { calls.push_back("BlendEquation"); }
  void StencilFunc(GLenum, GLint, GLuint) override { calls.push_back("StencilFunc"); }
  void StencilOp(GLenum, GLenum, GLenum) override { calls.push_back("StencilOp"); }
  void StencilMask(GLuint) override { calls.push_back("StencilMask"); }
  void CullFace(GLenum) override { calls.push_back("CullFace"); }
  void ColorMask(bool, bool, bool, bool) override { calls.push_back("ColorMask"); }
  void PolygonMode(GLenum) override { calls.push_back("PolygonMode"); }
  void SamplerState(GLuint, const GlSamplerState&) override { calls.push_back("SamplerState"); }
  void BindTexture(GLuint unit, GLenum, GLuint) override {
    // The unit is kept so that binds to different units stay distinguishable; target and texture
    // name are dropped.
    calls.push_back("BindTexture " + std::to_string(unit));
  }
  void UploadUniforms(GLuint, const void*, size_t) override { calls.push_back("UploadUniforms"); }

  std::vector<std::string> calls;
};

class GlStateApplierTest : public ::testing::Test {
 protected:
  // Translates the current render states, applies them and returns just the calls this one apply
  // caused. The swap leaves the backend's list empty for the next round.
  std::vector<std::string> ApplyAndTake() {
    applier_.Apply(TranslatePipelineState(state_.render_states(), GlTargetInfo{}));
    std::vector<std::string> calls;
    calls.swap(backend_.calls);
    return calls;
  }

  // Declared before `applier_`, which holds its address, so it is constructed first and destroyed
  // last.
  RecordingGlBackend backend_;
  GlStateApplier applier_{&backend_};
  DeviceState state_;
};

TEST_F(GlStateApplierTest, FirstApplySendsEverythingThenNothingUntilAChange) {
  // Four capability switches plus ten other pipeline calls; samplers, textures and uniforms take
  // no part in `Apply`.
  EXPECT_EQ(ApplyAndTake().size(), 14u);
  EXPECT_TRUE(ApplyAndTake().empty());
  // Each render state reaches OpenGL as the one call that carries it.
  struct Case {
    uint32_t state;
    uint32_t value;
    std::vector<std::string> calls;
  };
  // The rows build on each other, since `state_` and the applier carry over. The first
  // `D3DCULL_CW` changes just the face because culling is already on; `D3DCULL_NONE` then switches
  // the capability off, and the second `D3DCULL_CW` switches it back on without resending the
  // face. 0x146 & 0xFF is 0x46, or 70, so that row translates to the reference already sent.
  const Case cases[] = {
      {D3DRS_ZWRITEENABLE, 0, {"DepthMask"}},
      {D3DRS_ZFUNC, D3DCMP_LESS, {"DepthFunc"}},
      {D3DRS_ZENABLE, D3DZB_TRUE, {"Capability " + std::to_string(GL_DEPTH_TEST) + " on"}},
      {D3DRS_ALPHABLENDENABLE, 1, {"Capability " + std::to_string(GL_BLEND) + " on"}},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, {"BlendFunc"}},
      {D3DRS_BLENDOP, D3DBLENDOP_SUBTRACT, {"BlendEquation"}},
      {D3DRS_STENCILENABLE, 1, {"Capability " + std::to_string(GL_STENCIL_TEST) + " on"}},
      {D3DRS_STENCILREF, 70, {"StencilFunc"}},
      {D3DRS_STENCILPASS, D3DSTENCILOP_INCR, {"StencilOp"}},
      {D3DRS_STENCILWRITEMASK, 0x0F, {"StencilMask"}},
      {D3DRS_CULLMODE, D3DCULL_CW, {"CullFace"}},
      {D3DRS_CULLMODE, D3DCULL_NONE, {"Capability " + std::to_string(GL_CULL_FACE) + " off"}},
      {D3DRS_CULLMODE, D3DCULL_CW, {"Capability " + std::to_string(GL_CULL_FACE) + " on"}},
      {D3DRS_COLORWRITEENABLE, 0, {"ColorMask"}},
      {D3DRS_FILLMODE, D3DFILL_WIREFRAME, {"PolygonMode"}},
      // States the pipeline does not read, or equal values, send nothing.
      {D3DRS_FOGCOLOR, 0x123456, {}},
      {D3DRS_ZWRITEENABLE, 0, {}},
      {D3DRS_STENCILREF, 0x146, {}},  // the same low byte as 70
  };
  for (const Case& c : cases) {
    state_.SetRenderState(c.state, c.value);
    EXPECT_EQ(ApplyAndTake(), c.calls) << c.state << " = " << c.value;
    // A second apply with no change in between must be silent, which shows the applier remembered
    // the new value.
    EXPECT_TRUE(ApplyAndTake().empty()) << c.state;
  }
}

TEST_F(GlStateApplierTest, InvalidateSendsEverythingAgain) {
  // Fills the applier's memory first; without this the 14 calls below would prove nothing about
  // `Invalidate`.
  ApplyAndTake();
  applier_.Invalidate();
  EXPECT_EQ(ApplyAndTake().size(), 14u);
}

TEST_F(GlStateApplierTest, SamplersAndTexturesOnlyOnChange) {
  GlSamplerState sampler;
  applier_.ApplySampler(0, 7, sampler);
  applier_.ApplySampler(0, 7, sampler);
  sampler.mag_filter = GL_LINEAR;
  applier_.ApplySampler(0, 7, sampler);
  applier_.ApplySampler(1, 8, sampler);
  applier_.BindTexture(0, GL_TEXTURE_2D, 5);
  applier_.BindTexture(0, GL_TEXTURE_2D, 5);
  applier_.BindTexture(4, GL_TEXTURE_CUBE_MAP, 5);
  applier_.BindTexture(0, GL_TEXTURE_2D, 6);
  // Of the four sampler calls the repeat is dropped, leaving three. Of the four binds the repeat
  // on unit 0 is dropped, while texture 5 on unit 4 is still sent because each unit is tracked
  // separately.
  EXPECT_EQ(backend_.calls, (std::vector<std::string>{"SamplerState", "SamplerState", "SamplerState",
                                                      "BindTexture 0", "BindTexture 4", "BindTexture 0"}));
}

}  // namespace
}  // namespace kwal::platform
