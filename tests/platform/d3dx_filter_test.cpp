// The box filter of mip levels and scaled loads.
#include "platform/gfx/d3dx_filter.h"

#include <gtest/gtest.h>

namespace kwal::platform {
namespace {

// Each channel is 255 in one texel of the four, so the mean is 63.75 and must round up to 64
// (0x40); truncation would give 0x3F.
TEST(BoxFilter, AveragesEachChannelOfWholeBlocks) {
  const uint32_t source[4] = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
  EXPECT_EQ(BoxFilterHalf(source, 2, 2), (std::vector<uint32_t>{0x40404040}));
  // 255 x 2 / 4 rounds to 128.
  const uint32_t pair[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0, 0};
  EXPECT_EQ(BoxFilterHalf(pair, 2, 2), (std::vector<uint32_t>{0x80808080}));
}

// A side of one texel can't be halved, so only the other side is paired: (0x10 + 0x30) / 2 = 0x20.
TEST(BoxFilter, AOneTexelSideStaysOne) {
  const uint32_t column[4] = {0x10, 0x30, 0x50, 0x70};
  EXPECT_EQ(BoxFilterHalf(column, 1, 4), (std::vector<uint32_t>{0x20, 0x60}));
  EXPECT_EQ(BoxFilterHalf(column, 1, 1), (std::vector<uint32_t>{0x10}));
}

TEST(BoxFilter, OtherRatiosAverageTheTexelsUnderEachResultTexel) {
  const uint32_t row[3] = {0x00, 0x30, 0x90};
  EXPECT_EQ(BoxFilter(row, 3, 1, 2, 1), (std::vector<uint32_t>{0x00, 0x60}));  // [0], [1, 2]
  // Enlarging repeats the source texel under each result texel and blends nothing.
  EXPECT_EQ(BoxFilter(row, 3, 1, 6, 1), (std::vector<uint32_t>{0x00, 0x00, 0x30, 0x30, 0x90, 0x90}));
  // (0x00 + 0x30 + 0x90) / 3 = 0x40.
  EXPECT_EQ(BoxFilter(row, 3, 1, 1, 1), (std::vector<uint32_t>{0x40}));
}

}  // namespace
}  // namespace kwal::platform
