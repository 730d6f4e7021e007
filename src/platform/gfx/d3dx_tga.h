#pragma once
// TGA files as D3DX reads them: the 18-byte header, the image id, an
// optional colour map that true-colour images may carry and ignore, and the
// pixels, plain or run-length encoded, stored from the bottom row up unless
// the descriptor says otherwise.
//
// Read here: true-colour images of 15, 16, 24 and 32 bits and grey images of
// 8 bits (image types 2, 3, 10 and 11). Colour-mapped images are refused.
// Every length in the header is checked against the bytes present, and a
// run-length image may not claim more texels than its bytes can encode.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/d3d_format.h"

namespace kwal::platform {

inline constexpr size_t kTgaHeaderBytes = 18;
inline constexpr uint32_t kTgaMaxDimension = 8192;

struct TgaInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bits_per_pixel = 0;
  uint32_t alpha_bits = 0;
  uint32_t image_type = 0;
  // What D3DX reports for the file: A8R8G8B8 (32 bits), R8G8B8 (24),
  // A1R5G5B5 (16 with an alpha bit), X1R5G5B5 (15, or 16 without), L8 (grey).
  D3DFORMAT format = D3DFMT_UNKNOWN;
};

// The header alone, checked as far as it can be without the pixels.
bool ReadTgaInfo(std::span<const uint8_t> file, TgaInfo* info, std::string* error);

// The whole image as 0xAARRGGBB texels, top row first.
bool DecodeTga(std::span<const uint8_t> file, TgaInfo* info, std::vector<uint32_t>* texels,
               std::string* error);

}  // namespace kwal::platform
