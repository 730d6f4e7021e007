#pragma once
// Sends translated state to OpenGL, and only what changed since the last time:
// every group of OpenGL state is compared with the value last sent before a
// call goes out. The calls go through GlBackend, the seam that the unit tests
// replace with a recorder and that the real device counts through.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include "platform/gfx/gl_pipeline_state.h"

namespace kwal::platform {

class GlBackend {
 public:
  virtual ~GlBackend() = default;
  virtual void SetCapability(GLenum capability, bool enabled) = 0;
  virtual void DepthFunc(GLenum func) = 0;
  virtual void DepthMask(bool write) = 0;
  virtual void BlendFunc(GLenum source, GLenum dest) = 0;
  virtual void BlendEquation(GLenum equation) = 0;
  virtual void StencilFunc(GLenum func, GLint ref, GLuint mask) = 0;
  virtual void StencilOp(GLenum fail, GLenum depth_fail, GLenum pass) = 0;
  virtual void StencilMask(GLuint mask) = 0;
  virtual void CullFace(GLenum face) = 0;
  virtual void ColorMask(bool red, bool green, bool blue, bool alpha) = 0;
  virtual void PolygonMode(GLenum mode) = 0;
  virtual void SamplerState(GLuint sampler, const GlSamplerState& state) = 0;
  virtual void BindTexture(GLuint unit, GLenum target, GLuint texture) = 0;
  virtual void UploadUniforms(GLuint buffer, const void* data, size_t size) = 0;
};

// How many calls of each kind went to OpenGL.
struct GlCallCounters {
  uint64_t capability = 0;
  uint64_t depth = 0;  // DepthFunc and DepthMask
  uint64_t blend = 0;  // BlendFunc and BlendEquation
  uint64_t stencil = 0;
  uint64_t cull = 0;
  uint64_t color_mask = 0;
  uint64_t polygon_mode = 0;
  uint64_t sampler = 0;
  uint64_t texture_bind = 0;
  uint64_t uniform_upload = 0;
};

// The backend of the real device: plain OpenGL calls, counted.
class CountingGlBackend final : public GlBackend {
 public:
  void SetCapability(GLenum capability, bool enabled) override;
  void DepthFunc(GLenum func) override;
  void DepthMask(bool write) override;
  void BlendFunc(GLenum source, GLenum dest) override;
  void BlendEquation(GLenum equation) override;
  void StencilFunc(GLenum func, GLint ref, GLuint mask) override;
  void StencilOp(GLenum fail, GLenum depth_fail, GLenum pass) override;
  void StencilMask(GLuint mask) override;
  void CullFace(GLenum face) override;
  void ColorMask(bool red, bool green, bool blue, bool alpha) override;
  void PolygonMode(GLenum mode) override;
  void SamplerState(GLuint sampler, const GlSamplerState& state) override;
  void BindTexture(GLuint unit, GLenum target, GLuint texture) override;
  void UploadUniforms(GLuint buffer, const void* data, size_t size) override;

  const GlCallCounters& counters() const { return counters_; }
  void set_anisotropy_supported(bool supported) { anisotropy_supported_ = supported; }

 private:
  GlCallCounters counters_;
  bool anisotropy_supported_ = false;
};

class GlStateApplier {
 public:
  // 0-3 plain textures, 4-7 cube textures, 8-14 stage 0's further texture slots.
  static constexpr uint32_t kTextureUnits = 15;
  // The four stages', then the further texture slots'.
  static constexpr uint32_t kSamplers = 11;

  explicit GlStateApplier(GlBackend* backend) : backend_(backend) {}

  // Forget what was sent: the next calls send everything again.
  void Invalidate();
  void Apply(const GlPipelineState& state);
  void ApplySampler(uint32_t stage, GLuint sampler, const GlSamplerState& state);
  void BindTexture(uint32_t unit, GLenum target, GLuint texture);
  const GlPipelineState& current() const { return current_; }

 private:
  GlBackend* backend_;
  bool known_ = false;
  GlPipelineState current_;
  bool cull_face_known_ = false;
  GLenum cull_face_ = GL_BACK;
  bool sampler_known_[kSamplers] = {};
  GlSamplerState samplers_[kSamplers];
  bool texture_known_[kTextureUnits] = {};
  GLuint textures_[kTextureUnits] = {};
};

}  // namespace kwal::platform
