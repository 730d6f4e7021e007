#pragma once
// How a font's glyph atlas is laid out: its size from the cell size, the
// number of cells, where a cell lies and the texture coordinates of a cell.

#include <cstdint>

#include "platform/gfx/d3d_format.h"

namespace kwal {

// Cells taller than 20 pixels get the large atlas.
constexpr uint32_t AtlasSizeForCellHeight(uint32_t cell_height) { return cell_height > 20 ? 1024 : 512; }

constexpr int32_t AtlasCellCount(uint32_t atlas_width, uint32_t atlas_height, uint32_t cell_width,
                                 uint32_t cell_height) {
  return static_cast<int32_t>((atlas_height / cell_height) * (atlas_width / cell_width));
}

struct CellUv {
  float u_left = 0.0f;
  float v_top = 0.0f;
  float u_right = 0.0f;
  float v_bottom = 0.0f;
};

// The texture coordinates of the cell at (column, row), measured against the
// atlas size less one, so the right and bottom edges land on the cell's last
// texel row and column.
constexpr CellUv CellTexCoords(uint32_t cell_width, uint32_t cell_height, uint32_t atlas_width,
                               uint32_t atlas_height, uint32_t column, uint32_t row) {
  const auto u_span = static_cast<float>(atlas_width - 1);
  const auto v_span = static_cast<float>(atlas_height - 1);
  return {static_cast<float>(cell_width * column) / u_span, static_cast<float>(cell_height * row) / v_span,
          static_cast<float>(cell_width * (column + 1) - 1) / u_span,
          static_cast<float>(cell_height * (row + 1) - 1) / v_span};
}

// The atlas formats in the order they are tried: the texture code's format
// code (with 0x100 added when it is stored) and the device format.
struct AtlasFormat {
  uint32_t code;
  platform::D3DFORMAT format;
};

inline constexpr AtlasFormat kAtlasFormats[] = {
    {0x40, platform::D3DFMT_A4R4G4B4},
    {0x10, platform::D3DFMT_A8R8G8B8},
    {0x20, platform::D3DFMT_A1R5G5B5},
};

inline constexpr uint32_t kAtlasFormatCodeFlag = 0x100;

// The staging pixel of a glyph bitmap pixel 0x00RRGGBB: black is
// transparent, anything else opaque with its grey level as colour (so edge
// pixels of the antialiased glyph keep their grey at full opacity). 16-bit
// formats use the low half.
constexpr uint32_t ConvertGlyphPixel(uint32_t pixel, uint32_t format_code) {
  if (pixel == 0) return 0;
  const uint32_t red = (pixel >> 16) & 0xFF;
  const uint32_t green = (pixel >> 8) & 0xFF;
  const uint32_t blue = pixel & 0xFF;
  switch (format_code & 0xF0) {
    case 0x10:
      return pixel | 0xFF000000u;
    case 0x20:
      return 0x8000 | (red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3);
    default:
      return 0xF000 | (red >> 4) << 8 | (green >> 4) << 4 | (blue >> 4);
  }
}

}  // namespace kwal
