/*
 * Turns arrays of raw Direct3D state numbers into GlPipelineState and GlSamplerState values
 * without calling OpenGL. The two larger translators fill a fresh struct from the array, passing
 * single values through the small enum translators. Values outside the known range fall back to a
 * fixed choice instead of failing, so each input yields a complete state. Results can be compared
 * by value with an earlier one.
 */
#include "platform/gfx/gl_pipeline_state.h"

#include "platform/gfx/device_state.h"

namespace kwal::platform {

// The offset carries over directly: D3DCMP_LESSEQUAL is 4 and D3DCMP_NEVER 1, so the result is
// GL_NEVER + 3, which is GL_LEQUAL.
GLenum TranslateCompareFunc(uint32_t d3d_cmp) {
  // D3DCMP_NEVER .. D3DCMP_ALWAYS run in the order of GL_NEVER .. GL_ALWAYS.
  if (d3d_cmp < D3DCMP_NEVER || d3d_cmp > D3DCMP_ALWAYS) return GL_ALWAYS;
  return GL_NEVER + (d3d_cmp - D3DCMP_NEVER);
}

// The two BOTH factors set source and destination together, so TranslatePipelineState handles them
// before calling this for the source. Unknown values act as GL_ONE.
GLenum TranslateBlendFactor(uint32_t d3d_blend) {
  switch (d3d_blend) {
    case D3DBLEND_ZERO:
      return GL_ZERO;
    case D3DBLEND_ONE:
      return GL_ONE;
    case D3DBLEND_SRCCOLOR:
      return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
      return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
      return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
      return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
      return GL_SRC_ALPHA_SATURATE;
    default:
      return GL_ONE;
  }
}

// Plain addition is the fallback and also covers D3DBLENDOP_ADD.
GLenum TranslateBlendOp(uint32_t d3d_blend_op) {
  switch (d3d_blend_op) {
    case D3DBLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
      return GL_MIN;
    case D3DBLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

// INCRSAT and DECRSAT stop at the ends of the range, INCR and DECR wrap around. D3DSTENCILOP_KEEP
// and unknown values leave the stencil alone.
GLenum TranslateStencilOp(uint32_t d3d_stencil_op) {
  switch (d3d_stencil_op) {
    case D3DSTENCILOP_ZERO:
      return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
      return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
      return GL_INCR;  // OpenGL's plain increment saturates
    case D3DSTENCILOP_DECRSAT:
      return GL_DECR;
    case D3DSTENCILOP_INVERT:
      return GL_INVERT;
    case D3DSTENCILOP_INCR:
      return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
      return GL_DECR_WRAP;
    default:
      return GL_KEEP;
  }
}

// Expects the array indexed by D3DRS number. The target matters only for the colour mask, so the
// state has to be translated again when a target with a different alpha property is bound.
GlPipelineState TranslatePipelineState(const std::array<uint32_t, kRenderStateCount>& states,
                                       const GlTargetInfo& target) {
  GlPipelineState gl;
  // D3DZB_USEW asks for a w-buffer; an ordinary depth buffer stands in for it.
  gl.depth_test = states[D3DRS_ZENABLE] != D3DZB_FALSE;
  gl.depth_func = TranslateCompareFunc(states[D3DRS_ZFUNC]);
  gl.depth_write = states[D3DRS_ZWRITEENABLE] != 0;

  gl.blend = states[D3DRS_ALPHABLENDENABLE] != 0;
  const uint32_t source = states[D3DRS_SRCBLEND];
  // The BOTH modes fix both factors, and D3DRS_DESTBLEND is not looked at.
  if (source == D3DBLEND_BOTHSRCALPHA) {
    gl.blend_source = GL_SRC_ALPHA;
    gl.blend_dest = GL_ONE_MINUS_SRC_ALPHA;
  } else if (source == D3DBLEND_BOTHINVSRCALPHA) {
    gl.blend_source = GL_ONE_MINUS_SRC_ALPHA;
    gl.blend_dest = GL_SRC_ALPHA;
  } else {
    gl.blend_source = TranslateBlendFactor(source);
    const uint32_t dest = states[D3DRS_DESTBLEND];
    // OpenGL 3.3 has no saturated source alpha as a destination factor.
    gl.blend_dest = dest == D3DBLEND_SRCALPHASAT ? GL_ONE : TranslateBlendFactor(dest);
  }
  gl.blend_equation = TranslateBlendOp(states[D3DRS_BLENDOP]);

  gl.stencil_test = states[D3DRS_STENCILENABLE] != 0;
  gl.stencil_func = TranslateCompareFunc(states[D3DRS_STENCILFUNC]);
  // Reference and masks are cut to the 8 bits of a stencil buffer: 0x1FF becomes 0xFF.
  gl.stencil_ref = static_cast<GLint>(states[D3DRS_STENCILREF] & 0xFF);
  gl.stencil_read_mask = states[D3DRS_STENCILMASK] & 0xFF;
  gl.stencil_write_mask = states[D3DRS_STENCILWRITEMASK] & 0xFF;
  gl.stencil_fail = TranslateStencilOp(states[D3DRS_STENCILFAIL]);
  gl.stencil_depth_fail = TranslateStencilOp(states[D3DRS_STENCILZFAIL]);
  gl.stencil_pass = TranslateStencilOp(states[D3DRS_STENCILPASS]);

  switch (states[D3DRS_CULLMODE]) {
    case D3DCULL_CW:
      gl.cull = true;
      gl.cull_face = GL_FRONT;
      break;
    case D3DCULL_CCW:
      gl.cull = true;
      gl.cull_face = GL_BACK;
      break;
    default:
      gl.cull = false;
      break;
  }

  // Without alpha in the target the alpha bit is dropped, 0xF becoming 0x7, so that draws cannot
  // disturb the alpha of 1 that Clear stored there.
  gl.color_mask = states[D3DRS_COLORWRITEENABLE] & (target.has_alpha ? 0xFu : 0x7u);
  switch (states[D3DRS_FILLMODE]) {
    case D3DFILL_POINT:
      gl.polygon_mode = GL_POINT;
      break;
    case D3DFILL_WIREFRAME:
      gl.polygon_mode = GL_LINE;
      break;
    default:
      gl.polygon_mode = GL_FILL;
      break;
  }
  return gl;
}

// Core OpenGL 3.3 has no mirror-once mode, so repeated mirroring stands in for it. Wrapping is
// also the answer to unknown values.
GLint TranslateAddressMode(uint32_t d3d_address) {
  switch (d3d_address) {
    case D3DTADDRESS_MIRROR:
    case D3DTADDRESS_MIRRORONCE:
      return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
      return GL_CLAMP_TO_BORDER;
    default:
      return GL_REPEAT;
  }
}

GlSamplerState TranslateSamplerState(const uint32_t* stage_states) {
  GlSamplerState gl;
  gl.wrap_s = TranslateAddressMode(stage_states[D3DTSS_ADDRESSU]);
  gl.wrap_t = TranslateAddressMode(stage_states[D3DTSS_ADDRESSV]);
  gl.wrap_r = TranslateAddressMode(stage_states[D3DTSS_ADDRESSW]);

  const uint32_t mag = stage_states[D3DTSS_MAGFILTER];
  const uint32_t min = stage_states[D3DTSS_MINFILTER];
  const uint32_t mip = stage_states[D3DTSS_MIPFILTER];
  // Every filter other than none and point, anisotropic included, counts as linear here; the
  // degree of anisotropy is set separately below.
  gl.mag_filter = (mag == D3DTEXF_NONE || mag == D3DTEXF_POINT) ? GL_NEAREST : GL_LINEAR;
  const bool min_linear = !(min == D3DTEXF_NONE || min == D3DTEXF_POINT);
  // The choice without a MIPMAP part makes OpenGL sample the base level only. Otherwise the first
  // half of the name filters within a level and the second between levels.
  if (mip == D3DTEXF_NONE) {
    gl.min_filter = min_linear ? GL_LINEAR : GL_NEAREST;
  } else if (mip == D3DTEXF_POINT) {
    gl.min_filter = min_linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  } else {
    gl.min_filter = min_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  }
  gl.min_lod = static_cast<float>(stage_states[D3DTSS_MAXMIPLEVEL]);
  // The state array holds integers, so the bias arrives as the bit pattern of a float: 0xBF000000
  // means -0.5.
  gl.lod_bias = BitsToFloat(stage_states[D3DTSS_MIPMAPLODBIAS]);
  const uint32_t border = stage_states[D3DTSS_BORDERCOLOR];
  // The colour is packed as ARGB while OpenGL expects red, green, blue, alpha, hence alpha from
  // the top byte goes last.
  gl.border[0] = static_cast<float>((border >> 16) & 0xFF) / 255.0f;
  gl.border[1] = static_cast<float>((border >> 8) & 0xFF) / 255.0f;
  gl.border[2] = static_cast<float>(border & 0xFF) / 255.0f;
  gl.border[3] = static_cast<float>(border >> 24) / 255.0f;
  const bool anisotropic = min == D3DTEXF_ANISOTROPIC || mag == D3DTEXF_ANISOTROPIC;
  const uint32_t anisotropy = stage_states[D3DTSS_MAXANISOTROPY];
  // A maximum of 8 takes effect only if one of the filters is anisotropic; with linear filters the
  // result is 1.0, which is also the lowest value OpenGL accepts.
  gl.max_anisotropy = anisotropic && anisotropy > 1 ? static_cast<float>(anisotropy) : 1.0f;
  return gl;
}

}  // namespace kwal::platform
