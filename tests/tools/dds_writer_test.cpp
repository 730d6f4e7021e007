// The DDS writer against the game's loaders: every format it writes comes
// back through LoadTextureFile (and, where the reduced-size rule admits it,
// through KzLoadTextureImage) with the picture's texels to the format's
// precision.
#include "dds_writer.h"

#include <gtest/gtest.h>

#include "platform/gfx/d3dx_dds.h"
#include "platform/gfx/d3dx_filter.h"
#include "platform/gfx/d3dx_pixels.h"
#include "render3d/texture_loaders.h"
#include "texture_pictures.h"
#include "tools/texture_loader_fixture.h"

namespace kwal::datagen {
namespace {

using namespace platform;
using testing::ChannelDistance;

struct FormatCase {
  D3DFORMAT format;
  uint32_t keep;      // channels the format keeps (0xAARRGGBB mask); the rest read as below
  uint32_t others;    // what the dropped channels read
  int tolerance;      // on the kept channels
  bool reduced_load;  // admitted by the reduced-size rule
};

// clang-format off
const FormatCase kFormats[] = {
    {D3DFMT_DXT1,     0x00FFFFFF, 0xFF000000, 32, true},
    {D3DFMT_DXT2,     0xFFFFFFFF, 0,          32, true},
    {D3DFMT_DXT3,     0xFFFFFFFF, 0,          32, true},
    {D3DFMT_DXT4,     0xFFFFFFFF, 0,          32, true},
    {D3DFMT_DXT5,     0xFFFFFFFF, 0,          32, true},
    {D3DFMT_A8R8G8B8, 0xFFFFFFFF, 0,          0,  true},
    {D3DFMT_X8R8G8B8, 0x00FFFFFF, 0xFF000000, 0,  true},
    {D3DFMT_R8G8B8,   0x00FFFFFF, 0xFF000000, 0,  true},
    {D3DFMT_R5G6B5,   0x00FFFFFF, 0xFF000000, 4,  true},
    {D3DFMT_X1R5G5B5, 0x00FFFFFF, 0xFF000000, 4,  true},
    {D3DFMT_A1R5G5B5, 0x00FFFFFF, 0xFF000000, 4,  true},  // opaque picture: the alpha bit is set
    {D3DFMT_A4R4G4B4, 0xFFFFFFFF, 0,          8,  false},
    {D3DFMT_X4R4G4B4, 0x00FFFFFF, 0xFF000000, 8,  false},
    {D3DFMT_A8,       0xFF000000, 0,          0,  true},
    {D3DFMT_L8,       0,          0,          0,  false},  // grey: checked apart
};
// clang-format on

// A gradient with alpha from 255 down to 160, opaque enough for DXT1's alpha
// cut. Red and green change across each 4 x 4 block in two directions, more
// than four colours on one line can follow: the block formats' tolerance is
// wide (their precision is tested with the codec), yet far below what a
// swapped channel or a misplaced block would cost.
Picture TestPicture() { return GradientPicture(32, 16, 0x60, 160); }

void ExpectPicture(const FormatCase& c, const Picture& picture, const std::vector<uint32_t>& texels) {
  ASSERT_EQ(texels.size(), picture.texels.size()) << "format " << c.format;
  int worst = 0;
  for (size_t i = 0; i < texels.size(); ++i) {
    uint32_t expected = (picture.texels[i] & c.keep) | c.others;
    if (c.format == D3DFMT_A1R5G5B5) expected |= 0xFF000000u;
    if (c.format == D3DFMT_DXT1) expected = picture.texels[i] | 0xFF000000u;
    worst = std::max(worst, ChannelDistance(texels[i], expected));
  }
  EXPECT_LE(worst, c.tolerance) << "format " << c.format;
}

class DdsWriterTest : public testing::TextureLoaderTest {};

TEST_F(DdsWriterTest, EveryFormatComesBackThroughTheGameLoaders) {
  const Picture picture = TestPicture();
  std::vector<std::pair<std::string, std::vector<uint8_t>>> members;
  for (const FormatCase& c : kFormats) {
    members.emplace_back("f" + std::to_string(c.format) + ".dds", WriteDds(picture, c.format).value());
  }
  WriteArchive("round.zip", members);
  ASSERT_EQ(DdsWriterFormats().size(), std::size(kFormats));

  for (size_t i = 0; i < std::size(kFormats); ++i) {
    const FormatCase& c = kFormats[i];
    KzTexture* record = LoadTextureFile(".\\fs2\\round.zip", members[i].first);
    ASSERT_NE(record, nullptr) << "format " << c.format;
    EXPECT_EQ(record->image.format, c.format);
    const std::vector<uint32_t> texels = TopLevelTexels(record);
    if (c.format == D3DFMT_L8) {
      for (size_t t = 0; t < texels.size(); ++t) {
        const uint32_t r = (picture.texels[t] >> 16) & 0xFF;
        const uint32_t g = (picture.texels[t] >> 8) & 0xFF;
        const uint32_t b = picture.texels[t] & 0xFF;
        const uint32_t grey = (r * 77 + g * 150 + b * 29 + 128) >> 8;
        ASSERT_EQ(texels[t], 0xFF000000u | grey * 0x010101u) << t;
      }
    } else {
      ExpectPicture(c, picture, texels);
    }
    KzTextureRelease(record);

    KzTextureImageSize = static_cast<int32_t>(members[i].second.size());
    KzTexture* image = KzLoadTextureImage(members[i].second.data(), members[i].first);
    EXPECT_EQ(image != nullptr, c.reduced_load) << "format " << c.format;
    if (image != nullptr && c.format != D3DFMT_L8) ExpectPicture(c, picture, TopLevelTexels(image));
    KzTextureRelease(image);
  }
}

TEST(DdsWriter, MipChainsHoldEveryLevelBoxFiltered) {
  const Picture picture = GradientPicture(8, 4, 0x20);
  const std::vector<uint8_t> file = WriteDds(picture, D3DFMT_A8R8G8B8, {.mip_levels = 0}).value();
  DdsImage image;
  std::string error;
  ASSERT_TRUE(ParseDds(file, &image, &error)) << error;
  EXPECT_EQ(image.header.mip_map_count, 4u);
  EXPECT_NE(image.header.flags & DDSD_MIPMAPCOUNT, 0u);
  EXPECT_EQ(image.header.pitch_or_linear_size, 32u);
  ASSERT_EQ(image.levels.size(), 4u);
  std::vector<uint32_t> expected = picture.texels;
  for (uint32_t level = 0; level < 4; ++level) {
    if (level > 0)
      expected = BoxFilterHalf(expected.data(), 8 >> (level - 1), std::max(4u >> (level - 1), 1u));
    std::vector<uint32_t> texels(expected.size());
    ReadArgbTexels(D3DFMT_A8R8G8B8, image.levels[level].bytes.data(), image.levels[level].pitch,
                   image.levels[level].width, image.levels[level].height, texels.data());
    EXPECT_EQ(texels, expected) << level;
  }
  // Nothing beyond the last level.
  EXPECT_EQ(file.size(), 128u + (32 + 8 + 2 + 1) * 4u);

  const std::vector<uint8_t> two = WriteDds(picture, D3DFMT_DXT1, {.mip_levels = 2}).value();
  ASSERT_TRUE(ParseDds(two, &image, &error)) << error;
  EXPECT_EQ(image.levels.size(), 2u);
  EXPECT_EQ(image.header.pitch_or_linear_size, 16u);  // linear size of the top level
}

TEST(DdsWriter, RefusesWhatItCannotWrite) {
  EXPECT_FALSE(WriteDds(Picture{}, D3DFMT_DXT1));
  EXPECT_FALSE(WriteDds(GradientPicture(4, 4, 0), D3DFMT_P8));
  Picture short_picture = GradientPicture(4, 4, 0);
  short_picture.texels.pop_back();
  EXPECT_FALSE(WriteDds(short_picture, D3DFMT_A8R8G8B8));
}

}  // namespace
}  // namespace kwal::datagen
