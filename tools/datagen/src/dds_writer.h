#pragma once
// DDS files for the demo data and the tests: a picture written in any of the
// formats the game's texture loaders read (DXT1 to DXT5 through the block
// compressor of the platform's D3DX helpers, the 32-, 24- and 16-bit RGB
// layouts, A8 and L8), with one level or a box-filtered mip chain.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx/d3d_format.h"

namespace kwal::datagen {

// A picture: texels 0xAARRGGBB in row order, top row first.
struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> texels;

  uint32_t At(uint32_t x, uint32_t y) const { return texels[static_cast<size_t>(y) * width + x]; }
};

struct DdsOptions {
  // Levels to write: 1 writes the top level without a mip count; 0 the full
  // chain down to 1 x 1; n > 1 that many levels.
  uint32_t mip_levels = 1;
};

// The formats WriteDds knows, in a fixed order (for tests and seeds).
const std::vector<platform::D3DFORMAT>& DdsWriterFormats();

// Nothing for an empty picture or a format WriteDds does not know.
std::optional<std::vector<uint8_t>> WriteDds(const Picture& picture, platform::D3DFORMAT format,
                                             const DdsOptions& options = {});

// The body textures of the demo's figures: each picture as a DXT1 file, an
// empty file for a picture that cannot be written.
std::vector<std::vector<uint8_t>> WriteDxt1Files(const std::vector<Picture>& pictures);

}  // namespace kwal::datagen
