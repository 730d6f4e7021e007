#pragma once
// How each Direct3D texture format is stored in OpenGL: the internal format,
// the client format and type that read Direct3D's little-endian texel memory
// unchanged, and the swizzle that supplies what the format lacks (X formats
// read alpha 1, L8 repeats luminance, A8 reads black with alpha).

#include <epoxy/gl.h>

#include "platform/gfx/d3d_format.h"

namespace kwal::platform {

struct GlFormat {
  D3DFORMAT format;
  GLenum internal_format;
  GLenum client_format;  // unused for compressed formats
  GLenum client_type;
  GLint swizzle[4];  // GL_RED .. GL_ONE for the red, green, blue and alpha read
  bool compressed;
  bool render_target;  // may be a colour render target
};

// nullptr for formats the device does not offer.
const GlFormat* FindGlFormat(D3DFORMAT format);

// Internal format of a depth-stencil format; 0 for formats the device does not offer.
GLenum GlDepthFormat(D3DFORMAT format);

}  // namespace kwal::platform
