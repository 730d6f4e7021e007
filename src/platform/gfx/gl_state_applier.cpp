/*
 * Keeps redundant state changes away from OpenGL. GlStateApplier compares each requested state
 * with the one it last sent and passes only the differences to its backend; CountingGlBackend
 * makes the GL calls and counts them by kind. The comparison holds only while nothing else changes
 * the same GL state, so Invalidate must be called after outside changes, and the next calls then
 * send everything.
 */
#include "platform/gfx/gl_state_applier.h"

namespace kwal::platform {

// Counters count requests to the backend, not GL calls, and related requests share one: depth
// function and depth mask both add to the depth counter.
void CountingGlBackend::SetCapability(GLenum capability, bool enabled) {
  ++counters_.capability;
  if (enabled) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void CountingGlBackend::DepthFunc(GLenum func) {
  ++counters_.depth;
  glDepthFunc(func);
}

void CountingGlBackend::DepthMask(bool write) {
  ++counters_.depth;
  glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void CountingGlBackend::BlendFunc(GLenum source, GLenum dest) {
  ++counters_.blend;
  glBlendFunc(source, dest);
}

void CountingGlBackend::BlendEquation(GLenum equation) {
  ++counters_.blend;
  glBlendEquation(equation);
}

void CountingGlBackend::StencilFunc(GLenum func, GLint ref, GLuint mask) {
  ++counters_.stencil;
  glStencilFunc(func, ref, mask);
}

void CountingGlBackend::StencilOp(GLenum fail, GLenum depth_fail, GLenum pass) {
  ++counters_.stencil;
  glStencilOp(fail, depth_fail, pass);
}

void CountingGlBackend::StencilMask(GLuint mask) {
  ++counters_.stencil;
  glStencilMask(mask);
}

void CountingGlBackend::CullFace(GLenum face) {
  ++counters_.cull;
  glCullFace(face);
}

void CountingGlBackend::ColorMask(bool red, bool green, bool blue, bool alpha) {
  ++counters_.color_mask;
  glColorMask(red, green, blue, alpha);
}

void CountingGlBackend::PolygonMode(GLenum mode) {
  ++counters_.polygon_mode;
  glPolygonMode(GL_FRONT_AND_BACK, mode);
}

// Sends the whole sampler state even if one field differs, and counts it once.
void CountingGlBackend::SamplerState(GLuint sampler, const GlSamplerState& state) {
  ++counters_.sampler;
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, state.wrap_s);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, state.wrap_t);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, state.wrap_r);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, state.min_filter);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, state.mag_filter);
  glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, state.min_lod);
  glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, state.lod_bias);
  glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, state.border);
  // Without the anisotropy extension this parameter is an invalid enum and would leave a GL error
  // behind.
  if (anisotropy_supported_)
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, state.max_anisotropy);
}

void CountingGlBackend::BindTexture(GLuint unit, GLenum target, GLuint texture) {
  ++counters_.texture_bind;
  // The unit is selected at every bind, so it does not matter which one an upload left active.
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(target, texture);
}

void CountingGlBackend::UploadUniforms(GLuint buffer, const void* data, size_t size) {
  ++counters_.uniform_upload;
  glBindBuffer(GL_UNIFORM_BUFFER, buffer);
  // Replaces bytes from the start of existing storage; the buffer must already hold at least this
  // many, or GL reports an error and copies nothing.
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(size), data);
}

// The remembered values stay but are no longer trusted, so even an equal state is sent next time.
void GlStateApplier::Invalidate() {
  known_ = false;
  cull_face_known_ = false;
  for (bool& known : sampler_known_) known = false;
  for (bool& known : texture_known_) known = false;
}

void GlStateApplier::Apply(const GlPipelineState& next) {
  const bool all = !known_;
  // A reference, not a copy: current_ must stay unchanged until the last comparison is done.
  const GlPipelineState& now = current_;
  if (all || next.depth_test != now.depth_test) backend_->SetCapability(GL_DEPTH_TEST, next.depth_test);
  if (all || next.depth_func != now.depth_func) backend_->DepthFunc(next.depth_func);
  if (all || next.depth_write != now.depth_write) backend_->DepthMask(next.depth_write);
  if (all || next.blend != now.blend) backend_->SetCapability(GL_BLEND, next.blend);
  // One GL call sets both factors, so a change in either sends the pair. The stencil groups below
  // work the same way.
  if (all || next.blend_source != now.blend_source || next.blend_dest != now.blend_dest) {
    backend_->BlendFunc(next.blend_source, next.blend_dest);
  }
  if (all || next.blend_equation != now.blend_equation) backend_->BlendEquation(next.blend_equation);
  if (all || next.stencil_test != now.stencil_test)
    backend_->SetCapability(GL_STENCIL_TEST, next.stencil_test);
  if (all || next.stencil_func != now.stencil_func || next.stencil_ref != now.stencil_ref ||
      next.stencil_read_mask != now.stencil_read_mask) {
    backend_->StencilFunc(next.stencil_func, next.stencil_ref, next.stencil_read_mask);
  }
  if (all || next.stencil_fail != now.stencil_fail || next.stencil_depth_fail != now.stencil_depth_fail ||
      next.stencil_pass != now.stencil_pass) {
    backend_->StencilOp(next.stencil_fail, next.stencil_depth_fail, next.stencil_pass);
  }
  if (all || next.stencil_write_mask != now.stencil_write_mask)
    backend_->StencilMask(next.stencil_write_mask);
  if (all || next.cull != now.cull) backend_->SetCapability(GL_CULL_FACE, next.cull);
  // The face matters only while culling is on.
  if (next.cull && (!cull_face_known_ || next.cull_face != cull_face_)) {
    backend_->CullFace(next.cull_face);
    cull_face_ = next.cull_face;
    cull_face_known_ = true;
  }
  if (all || next.color_mask != now.color_mask) {
    // Bits 1, 2, 4 and 8 stand for red, green, blue and alpha; a mask of 7 writes colour and
    // leaves alpha alone.
    backend_->ColorMask((next.color_mask & 1) != 0, (next.color_mask & 2) != 0, (next.color_mask & 4) != 0,
                        (next.color_mask & 8) != 0);
  }
  if (all || next.polygon_mode != now.polygon_mode) backend_->PolygonMode(next.polygon_mode);
  current_ = next;
  known_ = true;
}

// The state is remembered by stage, not by sampler name, so a stage must keep the same sampler
// object between invalidations. Stages out of range are ignored.
void GlStateApplier::ApplySampler(uint32_t stage, GLuint sampler, const GlSamplerState& state) {
  if (stage >= kSamplers) return;
  if (sampler_known_[stage] && samplers_[stage] == state) return;
  backend_->SamplerState(sampler, state);
  samplers_[stage] = state;
  sampler_known_[stage] = true;
}

void GlStateApplier::BindTexture(uint32_t unit, GLenum target, GLuint texture) {
  if (unit >= kTextureUnits) return;
  // The name is enough for a real texture, as it keeps the target of its first bind. A deleted
  // name may return for a new texture, so an entry must not outlive its texture.
  if (texture_known_[unit] && textures_[unit] == texture) return;
  backend_->BindTexture(unit, target, texture);
  textures_[unit] = texture;
  texture_known_[unit] = true;
}

}  // namespace kwal::platform
