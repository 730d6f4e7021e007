/*
 * Shrinks or enlarges an image by plain averaging. BoxFilter finds, for each result texel, the
 * rows and columns of source texels under it, sums the four channels apart and divides by the
 * number of texels. BoxFilterHalf only picks the target size and hands over to it.
 */
#include "platform/gfx/d3dx_filter.h"

#include <algorithm>

namespace kwal::platform {
namespace {

struct Span {
  uint32_t first = 0;
  uint32_t end = 0;  // one past the last
};

// Source texels under result texel `index` along one direction.
Span SpanOf(uint32_t index, uint32_t source_size, uint32_t size) {
  const auto first = static_cast<uint32_t>(uint64_t{index} * source_size / size);
  const auto end = static_cast<uint32_t>(uint64_t{index + 1} * source_size / size);
  // When enlarging, both ends can fall on the same texel, so at least one is kept and the average
  // never divides by zero: 2 texels to 4 give 0-1, 0-1, 1-2, 1-2, while 5 to 2 give 0-2 and 2-5.
  return {first, std::max(end, first + 1)};
}

}  // namespace

std::vector<uint32_t> BoxFilter(const uint32_t* source, uint32_t source_width, uint32_t source_height,
                                uint32_t width, uint32_t height) {
  std::vector<uint32_t> result(static_cast<size_t>(width) * height);
  if (source_width == 0 || source_height == 0) return result;
  for (uint32_t y = 0; y < height; ++y) {
    const Span rows = SpanOf(y, source_height, height);
    for (uint32_t x = 0; x < width; ++x) {
      const Span columns = SpanOf(x, source_width, width);
      uint64_t sums[4] = {};
      for (uint32_t sy = rows.first; sy < rows.end; ++sy) {
        const uint32_t* row = source + static_cast<size_t>(sy) * source_width;
        for (uint32_t sx = columns.first; sx < columns.end; ++sx) {
          for (int channel = 0; channel < 4; ++channel) sums[channel] += (row[sx] >> (8 * channel)) & 0xFF;
        }
      }
      const uint64_t count = uint64_t{rows.end - rows.first} * (columns.end - columns.first);
      uint32_t texel = 0;
      for (int channel = 0; channel < 4; ++channel) {
        // Half the count is added to round to nearest: a sum of 510 over 4 texels gives 128.
        texel |= static_cast<uint32_t>((sums[channel] + count / 2) / count) << (8 * channel);
      }
      result[static_cast<size_t>(y) * width + x] = texel;
    }
  }
  return result;
}

std::vector<uint32_t> BoxFilterHalf(const uint32_t* source, uint32_t source_width, uint32_t source_height) {
  return BoxFilter(source, source_width, source_height, std::max(source_width / 2, 1u),
                   std::max(source_height / 2, 1u));
}

}  // namespace kwal::platform
