// TGA images: depths, orientation, run-length packets, and the refusals.
#include "platform/gfx/d3dx_tga.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/d3dx_fixture.h"

namespace kwal::platform {
namespace {

using testing::TgaHeader;

// Taking the header by value lets the pixel bytes be appended to that copy and returned, so one
// expression builds a whole file.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TgaImage, RowsAreStoredBottomUpUnlessTheDescriptorSaysOtherwise) {
  // 2 x 2, 32 bits: stored rows are (1, 2) then (3, 4) in B, G, R, A order.
  const std::vector<uint8_t> pixels = {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255};
  struct Case {
    uint8_t descriptor;
    std::vector<uint32_t> expected;
  };
  // Bit 0x20 of the descriptor means top row first, bit 0x10 means right to left, and the low four
  // bits give the alpha depth, 8 here. For 0x18 the rows swap and each is mirrored, so stored 1,
  // 2, 3, 4 comes out as 4, 3, 2, 1.
  const Case cases[] = {
      {0x08, {0xFF000003, 0xFF000004, 0xFF000001, 0xFF000002}},  // bottom-up
      {0x28, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}},  // top-down
      {0x18, {0xFF000004, 0xFF000003, 0xFF000002, 0xFF000001}},  // bottom-up, right to left
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> texels;
    TgaInfo info;
    ASSERT_TRUE(DecodeTga(Concat(TgaHeader(2, 2, 2, 32, c.descriptor), pixels), &info, &texels, nullptr));
    EXPECT_EQ(texels, c.expected) << int{c.descriptor};
    EXPECT_EQ(info.format, D3DFMT_A8R8G8B8);
  }
}

struct DepthCase {
  uint8_t image_type;
  uint8_t bits;
  // For 16-bit texels a low nibble of 1 makes the top bit alpha. With 0 the bit is ignored and the
  // texel is opaque.
  uint8_t descriptor;
  std::vector<uint8_t> texel;
  D3DFORMAT format;
  uint32_t argb;
};

TEST(TgaImage, EachDepthReadsItsTexels) {
  // Sixteen-bit texels are little-endian: 0x08, 0xFE is 0xFE08, so alpha 1, red 31, green 16, blue
  // 8. Five bits widen by repeating their top bits, so 16 becomes 0x84 and 8 becomes 0x42.
  const DepthCase cases[] = {
      {2, 24, 0x00, {0x40, 0x80, 0xFF}, D3DFMT_R8G8B8, 0xFFFF8040},
      {2, 16, 0x01, {0x08, 0xFE}, D3DFMT_A1R5G5B5, 0xFFFF8442},
      {2, 16, 0x01, {0x08, 0x7E}, D3DFMT_A1R5G5B5, 0x00FF8442},
      {2, 16, 0x00, {0x08, 0x7E}, D3DFMT_X1R5G5B5, 0xFFFF8442},
      {2, 15, 0x00, {0x08, 0x7E}, D3DFMT_X1R5G5B5, 0xFFFF8442},
      {3, 8, 0x00, {0x9F}, D3DFMT_L8, 0xFF9F9F9F},
  };
  for (const DepthCase& c : cases) {
    std::vector<uint32_t> texels;
    TgaInfo info;
    ASSERT_TRUE(DecodeTga(Concat(TgaHeader(c.image_type, 1, 1, c.bits, c.descriptor), c.texel), &info,
                          &texels, nullptr))
        << int{c.bits};
    EXPECT_EQ(info.format, c.format) << int{c.bits};
    EXPECT_EQ(texels, std::vector<uint32_t>{c.argb}) << int{c.bits};
  }
}

TEST(TgaImage, RunLengthPacketsMayCrossRows) {
  // 3 x 2 grey: a run of four 0x10, then two raw texels 0x20, 0x30.
  const std::vector<uint8_t> packets = {0x83, 0x10, 0x01, 0x20, 0x30};
  std::vector<uint32_t> texels;
  // In 0x83 the high bit marks a run and the low seven bits hold the count less one, so 3 means
  // four texels: all of row 0 and the first of row 1. The info pointer may be null.
  ASSERT_TRUE(DecodeTga(Concat(TgaHeader(11, 3, 2, 8, 0x20), packets), nullptr, &texels, nullptr));
  EXPECT_EQ(texels,
            (std::vector<uint32_t>{0xFF101010, 0xFF101010, 0xFF101010, 0xFF101010, 0xFF202020, 0xFF303030}));
}

struct RefusalCase {
  const char* what;
  std::vector<uint8_t> file;
};

TEST(TgaImage, DamagedOrUnsupportedFilesAreRefusedWithAReason) {
  // Several cases sit just past a limit: 17 bytes against an 18-byte header, and 15 pixel bytes
  // where 2 x 2 x 4 needs 16. In the raw packet, 0x03 promises four 3-byte texels but only one
  // follows.
  const RefusalCase cases[] = {
      {"short header", std::vector<uint8_t>(17, 0)},
      {"colour-mapped", Concat(TgaHeader(1, 1, 1, 8, 0), {0})},
      {"true colour of 8 bits", Concat(TgaHeader(2, 1, 1, 8, 0), {0})},
      {"grey of 16 bits", Concat(TgaHeader(3, 1, 1, 16, 0), {0, 0})},
      {"width 0", TgaHeader(2, 0, 1, 32, 0)},
      {"pixels cut short", Concat(TgaHeader(2, 2, 2, 32, 0), std::vector<uint8_t>(15, 0))},
      {"id longer than the file", TgaHeader(2, 1, 1, 32, 0, 200)},
      {"run-length data ends early", Concat(TgaHeader(10, 4, 1, 32, 0), {0x83})},
      {"raw packet ends early", Concat(TgaHeader(10, 4, 1, 24, 0), {0x03, 1, 2, 3})},
      // 8000 x 8000 texels from four bytes: refused before anything is allocated.
      {"size far beyond its run-length data", Concat(TgaHeader(11, 8000, 8000, 8, 0), {0xFF, 1, 0xFF, 1})},
  };
  for (const RefusalCase& c : cases) {
    std::vector<uint32_t> texels;
    // A new string for each case keeps an earlier message from passing for this one.
    std::string error;
    EXPECT_FALSE(DecodeTga(c.file, nullptr, &texels, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace kwal::platform
