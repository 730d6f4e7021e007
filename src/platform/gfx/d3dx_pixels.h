#pragma once
// Texel conversion between surface memory of the texture formats and plain
// 0xAARRGGBB texels, the common ground of D3DX's image loading: every load
// that changes size or format reads the source into texels and writes them
// out in the destination format.

#include <cstdint>

#include "platform/gfx/d3d_format.h"

namespace kwal::platform {

// Whether the two functions below handle the format: A8R8G8B8, X8R8G8B8,
// R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4, X4R4G4B4, A8, L8, A8L8 and
// DXT1 to DXT5.
bool CanConvertFormat(D3DFORMAT format);

// Reads a width x height rectangle of surface memory whose rows (of texels,
// or of 4 x 4 blocks when compressed) lie `pitch` bytes apart. Formats
// without alpha read alpha 255. `texels` receives width x height values in
// row order. False for a format it does not handle.
bool ReadArgbTexels(D3DFORMAT format, const uint8_t* bytes, uint32_t pitch, uint32_t width, uint32_t height,
                    uint32_t* texels);

// The reverse: rounds each channel to the format's precision (L8 takes the
// luminance of the colour; formats without alpha drop it).
bool WriteArgbTexels(D3DFORMAT format, const uint32_t* texels, uint32_t width, uint32_t height,
                     uint8_t* bytes, uint32_t pitch);

}  // namespace kwal::platform
