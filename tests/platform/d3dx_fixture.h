#pragma once
// Image files built byte by byte for the D3DX helper tests, independent of
// the data generator's writers: DDS headers with any field the test wants
// (true or not) and TGA headers, plus texel pictures to fill them.

#include <cstdint>
#include <vector>

#include "platform/gfx/d3d_format.h"

namespace kwal::platform::testing {

// The header fields of a DDS file; DdsFor fills them truthfully for a format.
struct DdsFields {
  uint32_t flags = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pitch_or_linear_size = 0;
  uint32_t mip_map_count = 0;
  uint32_t pixel_flags = 0;
  uint32_t four_cc = 0;
  uint32_t bit_count = 0;
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;
  uint32_t caps2 = 0;
};

DdsFields DdsFor(D3DFORMAT format, uint32_t width, uint32_t height, uint32_t mip_levels = 1);

// The header followed by `data`.
std::vector<uint8_t> DdsBytes(const DdsFields& fields, const std::vector<uint8_t>& data);

// A whole DDS file: the picture's texels in `format` for each level (each
// level a box-filtered half of the one above).
std::vector<uint8_t> DdsFile(D3DFORMAT format, uint32_t width, uint32_t height,
                             const std::vector<uint32_t>& texels, uint32_t mip_levels = 1);

// An 18-byte TGA header.
std::vector<uint8_t> TgaHeader(uint8_t image_type, uint32_t width, uint32_t height, uint8_t bits,
                               uint8_t descriptor, uint8_t id_length = 0);

// A smooth picture with every channel varying (alpha too), texels 0xAARRGGBB.
std::vector<uint32_t> SmoothPicture(uint32_t width, uint32_t height);

// Largest difference of any channel between two texels.
int ChannelDistance(uint32_t a, uint32_t b);

}  // namespace kwal::platform::testing
