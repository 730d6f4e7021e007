// DDS headers: the formats they name, the levels they hold, and every way a
// header can claim more than the file has.
#include "platform/gfx/d3dx_dds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/d3dx_fixture.h"

namespace kwal::platform {
namespace {

using testing::DdsBytes;
using testing::DdsFields;
using testing::DdsFor;

TEST(DdsFile, PixelFormatsNameTheirDeviceFormats) {
  for (const D3DFORMAT format : {D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5,
                                 D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5,
                                 D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_A8, D3DFMT_L8}) {
    // 64 bytes are exactly a 4 x 4 image at four bytes a pixel. The smaller formats need less, so
    // this also shows that surplus data is accepted.
    const std::vector<uint8_t> file = DdsBytes(DdsFor(format, 4, 4), std::vector<uint8_t>(64, 0));
    DdsImage image;
    std::string error;
    ASSERT_TRUE(ParseDds(file, &image, &error)) << format << ": " << error;
    EXPECT_EQ(image.format, format);
  }
  DdsFields odd = DdsFor(D3DFMT_R5G6B5, 4, 4);
  odd.red = 0xF000;  // passes the game's red-mask rule, but is no device format
  EXPECT_EQ(DdsPixelFormat(DdsHeader{.pixel_flags = odd.pixel_flags,
                                     .rgb_bit_count = odd.bit_count,
                                     .red_mask = odd.red,
                                     .green_mask = odd.green,
                                     .blue_mask = odd.blue}),
            D3DFMT_UNKNOWN);
}

TEST(DdsFile, LevelsFollowTheMipCountAndLieOneAfterAnother) {
  // 8 x 4 DXT1 with three levels: 32 + 16 + 8 bytes (a block is the least a level takes).
  std::vector<uint8_t> data(56);
  // Each byte holds its own offset, so a level's first byte tells where the level starts. The 8 x
  // 4 top level is two 8-byte blocks, which puts level 1 at 16; the 4 x 2 level still takes one
  // whole block, which puts level 2 at 24.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  const std::vector<uint8_t> file = DdsBytes(DdsFor(D3DFMT_DXT1, 8, 4, 3), data);
  DdsImage image;
  // The error text is optional: null is accepted here.
  ASSERT_TRUE(ParseDds(file, &image, nullptr));
  ASSERT_EQ(image.levels.size(), 3u);
  EXPECT_EQ(image.levels[1].width, 4u);
  EXPECT_EQ(image.levels[1].height, 2u);
  EXPECT_EQ(image.levels[1].bytes.size(), 8u);
  EXPECT_EQ(image.levels[1].bytes[0], 16u);
  EXPECT_EQ(image.levels[2].bytes[0], 24u);
  // Without DDSD_MIPMAPCOUNT only the top level counts.
  DdsFields fields = DdsFor(D3DFMT_DXT1, 8, 4, 3);
  fields.flags &= ~DDSD_MIPMAPCOUNT;
  ASSERT_TRUE(ParseDds(DdsBytes(fields, data), &image, nullptr));
  EXPECT_EQ(image.levels.size(), 1u);
  // The header keeps the count as it was read, even when the cleared flag makes the parser ignore
  // it.
  EXPECT_EQ(image.header.mip_map_count, 3u);
}

// One way to spoil a good file: the function changes the header fields or the pixel data before
// the two are joined.
struct DamageCase {
  const char* what;
  std::function<void(DdsFields&, std::vector<uint8_t>&)> damage;
};

TEST(DdsFile, DamagedHeadersAreRefusedWithAReason) {
  const DamageCase cases[] = {
      {"truncated top level", [](DdsFields&, std::vector<uint8_t>& data) { data.pop_back(); }},
      {"width larger than the data", [](DdsFields& f, std::vector<uint8_t>&) { f.width = 64; }},
      {"height of 0", [](DdsFields& f, std::vector<uint8_t>&) { f.height = 0; }},
      {"side beyond any device", [](DdsFields& f, std::vector<uint8_t>&) { f.width = 0x10000; }},
      {"more levels than the chain",
       [](DdsFields& f, std::vector<uint8_t>&) {
         f.flags |= DDSD_MIPMAPCOUNT;
         // A full chain for 8 x 8 is 8, 4, 2 and 1, four levels, so five cannot exist.
         f.mip_map_count = 5;
       }},
      {"levels missing from the data",
       [](DdsFields& f, std::vector<uint8_t>&) {
         f.flags |= DDSD_MIPMAPCOUNT;
         // Four levels are a valid count, but they need 256 + 64 + 16 + 4 = 340 bytes and the data
         // has 256.
         f.mip_map_count = 4;
       }},
      {"pitch of another width",
       [](DdsFields& f, std::vector<uint8_t>&) {
         f.flags |= DDSD_PITCH;
         // A row of eight 4-byte pixels is 32 bytes, so 36 contradicts the width.
         f.pitch_or_linear_size = 36;
       }},
      {"linear size of another image",
       [](DdsFields& f, std::vector<uint8_t>&) {
         f.flags |= DDSD_LINEARSIZE;
         f.pitch_or_linear_size = 1 << 30;
       }},
      {"cube map", [](DdsFields& f, std::vector<uint8_t>&) { f.caps2 = DDSCAPS2_CUBEMAP; }},
      {"unknown four-character code",
       [](DdsFields& f, std::vector<uint8_t>&) {
         f.pixel_flags = DDPF_FOURCC;
         f.four_cc = MakeFourCc('A', 'T', 'I', '2');
       }},
  };
  for (const DamageCase& c : cases) {
    // Every case starts again from a valid 8 x 8 image with exactly its 256 bytes, so the one
    // change made to it is what gets refused.
    DdsFields fields = DdsFor(D3DFMT_A8R8G8B8, 8, 8);
    std::vector<uint8_t> data(8 * 8 * 4, 0x55);
    c.damage(fields, data);
    DdsImage image;
    std::string error;
    EXPECT_FALSE(ParseDds(DdsBytes(fields, data), &image, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(DdsFile, ShortOrForeignDataIsNoHeader) {
  const std::vector<uint8_t> good = DdsBytes(DdsFor(D3DFMT_DXT1, 4, 4), std::vector<uint8_t>(8, 0));
  DdsHeader header;
  std::string error;
  EXPECT_TRUE(ReadDdsHeader(good, &header, &error));
  // The magic number and the header take 4 + 124 = 128 bytes; 127 is one short.
  EXPECT_FALSE(ReadDdsHeader(std::span(good).first(127), &header, &error));
  std::vector<uint8_t> bad = good;
  bad[0] = 'X';
  EXPECT_FALSE(ReadDdsHeader(bad, &header, &error));
  bad = good;
  // The size field follows the 4-byte magic number and must be 124. Changing its low byte is
  // enough, as the field is little-endian.
  bad[4] = 100;  // header size
  EXPECT_FALSE(ReadDdsHeader(bad, &header, &error));
  bad = good;
  // The pixel format's own size is at byte 76 of the file and must be 32.
  bad[76] = 24;  // pixel format size
  EXPECT_FALSE(ReadDdsHeader(bad, &header, &error));
}

}  // namespace
}  // namespace kwal::platform
