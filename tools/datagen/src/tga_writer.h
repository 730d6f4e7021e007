#pragma once
// TGA files for the demo data and the tests: true colour of 32, 24, 16 (one
// alpha bit) or 15 bits, or 8-bit grey; plain or run-length encoded; stored
// bottom row first as usual, or top row first.

#include <cstdint>
#include <optional>
#include <vector>

#include "dds_writer.h"

namespace kwal::datagen {

struct TgaOptions {
  uint32_t bits_per_pixel = 32;  // 32, 24, 16, 15, or 8 for grey
  bool run_length = false;
  bool top_row_first = false;
};

// Nothing for an empty picture, one larger than 65535 texels a side, or an
// unknown depth.
std::optional<std::vector<uint8_t>> WriteTga(const Picture& picture, const TgaOptions& options = {});

}  // namespace kwal::datagen
