#pragma once
// The 4 x 4 texel blocks of the DXT1 to DXT5 formats, decoded to and encoded
// from 0xAARRGGBB texels. D3DX needs both directions: a compressed image that
// is loaded at another size or into another format is decompressed, filtered
// and compressed again.
//
// DXT2 and DXT4 hold colours premultiplied by alpha: decoding divides the
// alpha back out and encoding multiplies it in, so callers always see plain
// colours.

#include <cstdint>

#include "platform/gfx/d3d_format.h"

namespace kwal::platform {

inline constexpr uint32_t kDxtBlockTexels = 16;

// Bytes of one block: 8 for DXT1, 16 for DXT2 to DXT5, 0 for other formats.
uint32_t DxtBlockBytes(D3DFORMAT format);

// Texels in row order (texel x, y at index y * 4 + x). False for a format
// that is not DXT1 to DXT5.
bool DecodeDxtBlock(D3DFORMAT format, const uint8_t* block, uint32_t texels[kDxtBlockTexels]);
bool EncodeDxtBlock(D3DFORMAT format, const uint32_t texels[kDxtBlockTexels], uint8_t* block);

}  // namespace kwal::platform
