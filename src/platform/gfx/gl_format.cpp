/*
 * Maps Direct3D formats to their OpenGL storage, through a table for colour and compressed
 * textures and a switch for depth buffers. Several rows share one internal format and differ only
 * in swizzle or in the render target flag, so the Direct3D format is the key and the mapping
 * cannot be run backwards.
 */
#include "platform/gfx/gl_format.h"

namespace kwal::platform {
namespace {

// Direct3D's ARGB formats are little-endian words, so their bytes run B, G, R,
// A: OpenGL's BGRA with the reversed packed types reads them as they are.

const GlFormat kGlFormats[] = {
    {D3DFMT_A8R8G8B8,
     GL_RGBA8,
     GL_BGRA,
     GL_UNSIGNED_INT_8_8_8_8_REV,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA},
     false,
     true},
    {D3DFMT_X8R8G8B8,
     GL_RGBA8,
     GL_BGRA,
     GL_UNSIGNED_INT_8_8_8_8_REV,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
     false,
     true},
    {D3DFMT_R5G6B5,
     GL_RGB565,
     GL_RGB,
     GL_UNSIGNED_SHORT_5_6_5,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
     false,
     true},
    {D3DFMT_X1R5G5B5,
     GL_RGB5_A1,
     GL_BGRA,
     GL_UNSIGNED_SHORT_1_5_5_5_REV,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
     false,
     true},
    {D3DFMT_A1R5G5B5,
     GL_RGB5_A1,
     GL_BGRA,
     GL_UNSIGNED_SHORT_1_5_5_5_REV,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA},
     false,
     true},
    {D3DFMT_A4R4G4B4,
     GL_RGBA4,
     GL_BGRA,
     GL_UNSIGNED_SHORT_4_4_4_4_REV,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA},
     false,
     true},
    {D3DFMT_X4R4G4B4,
     GL_RGBA4,
     GL_BGRA,
     GL_UNSIGNED_SHORT_4_4_4_4_REV,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
     false,
     false},
    {D3DFMT_A8, GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED}, false, false},
    {D3DFMT_L8, GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_ONE}, false, false},
    {D3DFMT_A8L8, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_GREEN}, false, false},
    {D3DFMT_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, true, false},
    {D3DFMT_DXT2, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, true, false},
    {D3DFMT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, true, false},
    {D3DFMT_DXT4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, true, false},
    {D3DFMT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, true, false},
};

}  // namespace

// A linear search over a short constant table in which each format occurs once. The returned
// pointer refers to static data: it stays valid for the whole run and must not be freed.
const GlFormat* FindGlFormat(D3DFORMAT format) {
  for (const GlFormat& entry : kGlFormats) {
    if (entry.format == format) return &entry;
  }
  return nullptr;
}

// Lockable and plain D16 share one storage format. D3DFMT_D24S8 is the only case with stencil
// bits, which FramebufferFor later finds by asking the renderbuffer. Callers must check for 0
// before creating storage with the result.
GLenum GlDepthFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE:
      return GL_DEPTH_COMPONENT16;
    case D3DFMT_D24X8:
      return GL_DEPTH_COMPONENT24;
    case D3DFMT_D24S8:
      return GL_DEPTH24_STENCIL8;
    case D3DFMT_D32:
      return GL_DEPTH_COMPONENT32;
    default:
      return 0;
  }
}

}  // namespace kwal::platform
