// The DXT block codec: decoding hand-made blocks, and what encoding keeps.
#include "platform/gfx/d3dx_dxt.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/d3dx_fixture.h"
#include "platform/gfx/d3dx_pixels.h"

namespace kwal::platform {
namespace {

using testing::ChannelDistance;

// Index i of the block's texels is i % 4.
constexpr uint8_t kIndexRamp[4] = {0xE4, 0xE4, 0xE4, 0xE4};

TEST(DxtDecode, Dxt1InterpolatesFourColoursWhenTheFirstEndpointIsLarger) {
  const uint8_t block[8] = {0x00,          0xF8,          0x1F,          0x00,
                            kIndexRamp[0], kIndexRamp[1], kIndexRamp[2], kIndexRamp[3]};
  uint32_t texels[16];
  ASSERT_TRUE(DecodeDxtBlock(D3DFMT_DXT1, block, texels));
  EXPECT_EQ(texels[0], 0xFFFF0000u);
  EXPECT_EQ(texels[1], 0xFF0000FFu);
  EXPECT_EQ(texels[2], 0xFFAA0055u);  // (2 red + blue) / 3
  EXPECT_EQ(texels[3], 0xFF5500AAu);
}

TEST(DxtDecode, Dxt1HasAThreeColourModeWithTransparentBlack) {
  const uint8_t block[8] = {0x1F,          0x00,          0x00,          0xF8,
                            kIndexRamp[0], kIndexRamp[1], kIndexRamp[2], kIndexRamp[3]};
  uint32_t texels[16];
  ASSERT_TRUE(DecodeDxtBlock(D3DFMT_DXT1, block, texels));
  EXPECT_EQ(texels[0], 0xFF0000FFu);
  EXPECT_EQ(texels[1], 0xFFFF0000u);
  EXPECT_EQ(texels[2], 0xFF7F007Fu);  // the middle
  EXPECT_EQ(texels[3], 0x00000000u);
}

TEST(DxtDecode, Dxt3HasFourBitAlphaAndAlwaysFourColours) {
  uint8_t block[16] = {0x10,          0x32,          0x54,          0x76,
                       0x98,          0xBA,          0xDC,          0xFE,  // alpha i for texel i
                       0x1F,          0x00,          0x00,          0xF8,  // c0 < c1: still four colours
                       kIndexRamp[0], kIndexRamp[1], kIndexRamp[2], kIndexRamp[3]};
  uint32_t texels[16];
  ASSERT_TRUE(DecodeDxtBlock(D3DFMT_DXT3, block, texels));
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(texels[i] >> 24, i * 17) << i;
  EXPECT_EQ(texels[2] & 0xFFFFFF, 0x5500AAu);  // (2 blue + red) / 3, not the middle
  EXPECT_EQ(texels[3] & 0xFFFFFF, 0xAA0055u);
}

TEST(DxtDecode, Dxt5InterpolatesEightOrSixAlphas) {
  // Texel i takes alpha code i % 8 (3 bits each: 0, 1, ..., 7, 0, 1, ...).
  const uint8_t codes[6] = {0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
  struct Case {
    uint8_t a0, a1;
    std::array<uint32_t, 8> alphas;
  };
  const Case cases[] = {
      {200, 100, {200, 100, 185, 171, 157, 142, 128, 114}},  // a0 > a1: six between
      {100, 200, {100, 200, 120, 140, 160, 180, 0, 255}},    // a0 <= a1: four between, then 0 and 255
  };
  for (const Case& c : cases) {
    uint8_t block[16] = {c.a0, c.a1};
    std::copy(codes, codes + 6, block + 2);
    uint32_t texels[16];
    ASSERT_TRUE(DecodeDxtBlock(D3DFMT_DXT5, block, texels));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(texels[i] >> 24, c.alphas[i % 8]) << int{c.a0} << " texel " << i;
  }
}

TEST(DxtDecode, OtherFormatsAreNotBlocks) {
  uint8_t block[16] = {};
  uint32_t texels[16];
  EXPECT_FALSE(DecodeDxtBlock(D3DFMT_A8R8G8B8, block, texels));
  EXPECT_FALSE(EncodeDxtBlock(D3DFMT_R5G6B5, texels, block));
  EXPECT_EQ(DxtBlockBytes(D3DFMT_DXT1), 8u);
  EXPECT_EQ(DxtBlockBytes(D3DFMT_DXT4), 16u);
  EXPECT_EQ(DxtBlockBytes(D3DFMT_L8), 0u);
}

// A 16 x 16 picture that runs diagonally from one colour (and alpha) to
// another, as most texture gradients do.
std::vector<uint32_t> DiagonalGradient(bool opaque) {
  std::vector<uint32_t> texels(256);
  const uint32_t from[4] = {0x20, 0xE0, 0x40, 0x10};  // a, r, g, b
  const uint32_t to[4] = {0xFF, 0x10, 0xC0, 0xF0};
  for (uint32_t y = 0; y < 16; ++y) {
    for (uint32_t x = 0; x < 16; ++x) {
      uint32_t texel = 0;
      for (int c = 0; c < 4; ++c) {
        const uint32_t value = (from[c] * (30 - x - y) + to[c] * (x + y)) / 30;
        texel = (texel << 8) | value;
      }
      texels[y * 16 + x] = opaque ? texel | 0xFF000000u : texel;
    }
  }
  return texels;
}

uint32_t Premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  uint32_t result = a << 24;
  for (int shift = 0; shift < 24; shift += 8) result |= (((argb >> shift) & 0xFF) * a / 255) << shift;
  return result;
}

TEST(DxtEncode, AGradientComesBackClose) {
  for (const D3DFORMAT format : {D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5}) {
    // DXT1 keeps one bit of alpha: its colours are checked on opaque texels.
    const std::vector<uint32_t> source = DiagonalGradient(format == D3DFMT_DXT1);
    std::vector<uint8_t> blocks(LevelByteSize(format, 16, 16));
    std::vector<uint32_t> decoded(256);
    ASSERT_TRUE(WriteArgbTexels(format, source.data(), 16, 16, blocks.data(), LevelPitch(format, 16)));
    ASSERT_TRUE(ReadArgbTexels(format, blocks.data(), LevelPitch(format, 16), 16, 16, decoded.data()));
    // Premultiplied formats keep colour x alpha to the usual precision; the
    // plain colour of a faint texel comes back coarser.
    const bool premultiplied = format == D3DFMT_DXT2 || format == D3DFMT_DXT4;
    for (int i = 0; i < 256; ++i) {
      const uint32_t got = premultiplied ? Premultiply(decoded[i]) : decoded[i];
      const uint32_t expected = premultiplied ? Premultiply(source[i]) : source[i];
      ASSERT_LE(ChannelDistance(got, expected), 12)
          << "format " << std::hex << format << " texel " << std::dec << i << std::hex << ": 0x" << source[i]
          << " came back 0x" << decoded[i];
    }
  }
}

TEST(DxtEncode, AFlatBlockOfAnExactColourComesBackExactly) {
  // 0x848242 is exact in 5:6:5; alpha 0x88 is exact in four bits.
  uint32_t flat[16];
  std::fill(flat, flat + 16, 0x88848242u);
  for (const D3DFORMAT format : {D3DFMT_DXT3, D3DFMT_DXT5}) {
    uint8_t block[16];
    uint32_t decoded[16];
    EncodeDxtBlock(format, flat, block);
    DecodeDxtBlock(format, block, decoded);
    for (const uint32_t texel : decoded) EXPECT_EQ(texel, 0x88848242u) << std::hex << format;
  }
  std::fill(flat, flat + 16, 0xFF848242u);
  uint8_t block[8];
  uint32_t decoded[16];
  EncodeDxtBlock(D3DFMT_DXT1, flat, block);
  DecodeDxtBlock(D3DFMT_DXT1, block, decoded);
  for (const uint32_t texel : decoded) EXPECT_EQ(texel, 0xFF848242u);
}

TEST(DxtEncode, Dxt1CutsAlphaAtHalf) {
  uint32_t source[16];
  for (int i = 0; i < 16; ++i) source[i] = (static_cast<uint32_t>(i * 17) << 24) | 0x00FF8000u;
  uint8_t block[8];
  uint32_t decoded[16];
  EncodeDxtBlock(D3DFMT_DXT1, source, block);
  DecodeDxtBlock(D3DFMT_DXT1, block, decoded);
  for (int i = 0; i < 16; ++i) {
    if (i * 17 < 128) {
      EXPECT_EQ(decoded[i], 0u) << i;
    } else {
      EXPECT_EQ(decoded[i] >> 24, 255u) << i;
      EXPECT_LE(ChannelDistance(decoded[i], source[i] | 0xFF000000u), 4) << i;
    }
  }
  std::fill(source, source + 16, 0x10FFFFFFu);  // nothing opaque at all
  EncodeDxtBlock(D3DFMT_DXT1, source, block);
  DecodeDxtBlock(D3DFMT_DXT1, block, decoded);
  for (const uint32_t texel : decoded) EXPECT_EQ(texel, 0u);
}

TEST(DxtEncode, PremultipliedFormatsGiveBackPlainColours) {
  uint32_t source[16];
  std::fill(source, source + 16, 0x80FF0000u);
  for (const D3DFORMAT format : {D3DFMT_DXT2, D3DFMT_DXT4}) {
    uint8_t block[16];
    uint32_t decoded[16];
    EncodeDxtBlock(format, source, block);
    // Stored premultiplied: about half red.
    const uint32_t c0 = block[8] | (block[9] << 8);
    EXPECT_NEAR(static_cast<int>(c0 >> 11), 16, 1) << std::hex << format;
    DecodeDxtBlock(format, block, decoded);
    for (const uint32_t texel : decoded)
      EXPECT_LE(ChannelDistance(texel, 0x88FF0000u), 16) << std::hex << format;
  }
}

}  // namespace
}  // namespace kwal::platform
