// Texel conversion into and out of every format the D3DX helpers handle.
#include "platform/gfx/d3dx_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal::platform {
namespace {

struct FormatCase {
  D3DFORMAT format;
  std::vector<uint8_t> stored;  // what 0x80FF8040 becomes in memory
  uint32_t read_back;
};

TEST(TexelConversion, EachFormatStoresAndReadsItsOwnPrecision) {
  const FormatCase cases[] = {
      {D3DFMT_A8R8G8B8, {0x40, 0x80, 0xFF, 0x80}, 0x80FF8040},
      {D3DFMT_X8R8G8B8, {0x40, 0x80, 0xFF, 0xFF}, 0xFFFF8040},
      {D3DFMT_R8G8B8, {0x40, 0x80, 0xFF}, 0xFFFF8040},
      {D3DFMT_R5G6B5, {0x08, 0xFC}, 0xFFFF8242},    // 11111 100000 01000
      {D3DFMT_X1R5G5B5, {0x08, 0xFE}, 0xFFFF8442},  // 1 11111 10000 01000
      {D3DFMT_A1R5G5B5, {0x08, 0xFE}, 0xFFFF8442},  // alpha 0x80 rounds up to the bit
      {D3DFMT_A4R4G4B4, {0x84, 0x8F}, 0x88FF8844},
      {D3DFMT_X4R4G4B4, {0x84, 0xFF}, 0xFFFF8844},
      {D3DFMT_A8, {0x80}, 0x80000000},
      {D3DFMT_L8, {0x9F}, 0xFF9F9F9F},  // (255 x 77 + 128 x 150 + 64 x 29 + 128) >> 8
      {D3DFMT_A8L8, {0x9F, 0x80}, 0x809F9F9F},
  };
  for (const FormatCase& c : cases) {
    const uint32_t texel = 0x80FF8040;
    std::vector<uint8_t> stored(c.stored.size(), 0);
    ASSERT_TRUE(WriteArgbTexels(c.format, &texel, 1, 1, stored.data(), static_cast<uint32_t>(stored.size())))
        << c.format;
    EXPECT_EQ(stored, c.stored) << "format " << c.format;
    uint32_t read = 0;
    ASSERT_TRUE(ReadArgbTexels(c.format, stored.data(), static_cast<uint32_t>(stored.size()), 1, 1, &read));
    EXPECT_EQ(read, c.read_back) << "format " << c.format;
  }
}

TEST(TexelConversion, RowsFollowThePitchAndCompressedEdgesRepeat) {
  // Two rows of two texels with four bytes of padding after each row.
  const uint32_t texels[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
  std::vector<uint8_t> memory(24, 0xEE);
  ASSERT_TRUE(WriteArgbTexels(D3DFMT_A8R8G8B8, texels, 2, 2, memory.data(), 12));
  EXPECT_EQ(memory[8], 0xEE);  // padding untouched
  EXPECT_EQ(memory[12], 0x03);
  uint32_t read[4] = {};
  ASSERT_TRUE(ReadArgbTexels(D3DFMT_A8R8G8B8, memory.data(), 12, 2, 2, read));
  EXPECT_EQ(std::vector<uint32_t>(read, read + 4), std::vector<uint32_t>(texels, texels + 4));

  // A 2 x 1 level of DXT5 is one block; texels past the edge must not leak in.
  const uint32_t pair[2] = {0xFFFF0000, 0x00FF0000};
  uint8_t block[16];
  ASSERT_TRUE(WriteArgbTexels(D3DFMT_DXT5, pair, 2, 1, block, 16));
  uint32_t back[2] = {};
  ASSERT_TRUE(ReadArgbTexels(D3DFMT_DXT5, block, 16, 2, 1, back));
  EXPECT_EQ(back[0], 0xFFFF0000u);
  EXPECT_EQ(back[1], 0x00FF0000u);
}

TEST(TexelConversion, UnknownFormatsAreRefused) {
  uint32_t texel = 0;
  uint8_t byte = 0;
  for (const D3DFORMAT format : {D3DFMT_P8, D3DFMT_R3G3B2, D3DFMT_D16, D3DFMT_UNKNOWN}) {
    EXPECT_FALSE(CanConvertFormat(format));
    EXPECT_FALSE(ReadArgbTexels(format, &byte, 1, 1, 1, &texel));
    EXPECT_FALSE(WriteArgbTexels(format, &texel, 1, 1, &byte, 1));
  }
}

}  // namespace
}  // namespace kwal::platform
