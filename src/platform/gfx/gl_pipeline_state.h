#pragma once
// Direct3D render states and sampler stage states turned into the OpenGL
// state they stand for. Pure functions over the state numbers; applying the
// result is gl_state_applier's job.
//
// Winding: the device draws with OpenGL window y equal to Direct3D screen y
// (row 0 on top), which mirrors the picture against OpenGL's y-up convention,
// so a triangle that is clockwise on the Direct3D screen is counter-clockwise
// to OpenGL. With glFrontFace(GL_CCW) fixed, D3DCULL_CCW removes OpenGL's back
// faces and D3DCULL_CW its front faces.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

#include "platform/gfx/d3d_constants.h"

namespace kwal::platform {

struct GlTargetInfo {
  bool has_alpha = true;  // X8R8G8B8, R5G6B5, X1R5G5B5 targets keep alpha 1
};

struct GlPipelineState {
  bool depth_test = false;
  GLenum depth_func = GL_LEQUAL;
  bool depth_write = true;

  bool blend = false;
  GLenum blend_source = GL_ONE;
  GLenum blend_dest = GL_ZERO;
  GLenum blend_equation = GL_FUNC_ADD;

  bool stencil_test = false;
  GLenum stencil_func = GL_ALWAYS;
  GLint stencil_ref = 0;
  GLuint stencil_read_mask = 0xFF;
  GLuint stencil_write_mask = 0xFF;
  GLenum stencil_fail = GL_KEEP;
  GLenum stencil_depth_fail = GL_KEEP;
  GLenum stencil_pass = GL_KEEP;

  bool cull = false;
  GLenum cull_face = GL_BACK;

  uint32_t color_mask = 0xF;  // D3DCOLORWRITEENABLE bits: red 1, green 2, blue 4, alpha 8
  GLenum polygon_mode = GL_FILL;

  bool operator==(const GlPipelineState&) const = default;
};

GlPipelineState TranslatePipelineState(const std::array<uint32_t, kRenderStateCount>& states,
                                       const GlTargetInfo& target);

GLenum TranslateCompareFunc(uint32_t d3d_cmp);
GLenum TranslateBlendFactor(uint32_t d3d_blend);
GLenum TranslateBlendOp(uint32_t d3d_blend_op);
GLenum TranslateStencilOp(uint32_t d3d_stencil_op);

struct GlSamplerState {
  GLint wrap_s = GL_REPEAT;
  GLint wrap_t = GL_REPEAT;
  GLint wrap_r = GL_REPEAT;
  GLint min_filter = GL_NEAREST;
  GLint mag_filter = GL_NEAREST;
  float min_lod = 0.0f;  // D3DTSS_MAXMIPLEVEL: the most detailed level allowed
  float lod_bias = 0.0f;
  float border[4] = {0, 0, 0, 0};
  float max_anisotropy = 1.0f;

  bool operator==(const GlSamplerState&) const = default;
};

// `stage_states` holds the 29 texture-stage states of one stage.
GlSamplerState TranslateSamplerState(const uint32_t* stage_states);
GLint TranslateAddressMode(uint32_t d3d_address);

}  // namespace kwal::platform
