// Reduced-size DDS loads: the acceptance rule, the detail level, the extra
// archive and the mip-chain records.
#include <gtest/gtest.h>

#include "platform/gfx/d3dx_filter.h"
#include "render3d/texture_device.h"
#include "render3d/texture_fixture.h"
#include "render3d/texture_loaders.h"
#include "zip_writer.h"

namespace kwal {
namespace {

using namespace platform;
using testing::MakeDds;

class ReducedLoadTest : public testing::TextureTest {
 protected:
  // Sets the global length that KzLoadTextureImage reads, so each load in these tests goes with
  // the size of its own image.
  KzTexture* LoadImage(const std::vector<uint8_t>& image, std::string_view name) {
    KzTextureImageSize = static_cast<int32_t>(image.size());
    return KzLoadTextureImage(image.data(), name);
  }
};

struct SizeCase {
  uint32_t width, height;
  int32_t detail;
  bool extra_archive;
  int32_t expected_width, expected_height;
};

TEST_F(ReducedLoadTest, SidesOfSixteenOrMoreShrinkWithTheDetailLevel) {
  // Detail 1 halves and detail 0 quarters a side, each side judged by itself: 16 x 12 at detail 1
  // becomes 8 x 12, because 12 is below 16. Levels outside the range act as the nearest end, 7
  // like 2 and -3 like 0. An image named after the extra archive keeps its size.
  const SizeCase cases[] = {
      {256, 64, 1, false, 128, 32}, {8, 8, 1, false, 8, 8},      {256, 64, 0, false, 64, 16},
      {256, 64, 2, false, 256, 64}, {256, 64, 1, true, 256, 64}, {16, 12, 1, false, 8, 12},
      {32, 32, 0, false, 8, 8},     {64, 64, 7, false, 64, 64},  {64, 64, -3, false, 16, 16},
  };
  for (const SizeCase& c : cases) {
    KzTextureDetail = c.detail;
    // The name alone tells the loader which archive an image belongs to; the image bytes are made
    // the same way in both cases.
    const std::string name = std::string(c.extra_archive ? "tex_kwal_extra.zip" : "tex_common.zip") + "/:4," +
                             std::to_string(c.width) + "x" + std::to_string(c.height) + ".dds";
    KzTexture* record = LoadImage(MakeDds(c.width, c.height, D3DFMT_DXT5), name);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_EQ(KzTextureGetWidth(record), c.expected_width) << name << " detail " << c.detail;
    EXPECT_EQ(KzTextureGetHeight(record), c.expected_height) << name << " detail " << c.detail;
    D3DSURFACE_DESC desc{};
    record->image.texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_DXT5);
    EXPECT_EQ(record->image.texture->GetLevelCount(), 1u);
    KzTextureRelease(record);
  }
}

TEST_F(ReducedLoadTest, AReducedImageIsTheBoxFilteredTopLevel) {
  KzTextureDetail = 1;
  const std::vector<uint8_t> image = MakeDds(32, 16, D3DFMT_A8R8G8B8);
  KzTexture* full_size = nullptr;
  {
    // Detail 2 gives the unreduced picture to compare with; the level goes back to 1 before the
    // second load. The two names differ, so the cache can't answer the second load with the first
    // record.
    KzTextureDetail = 2;
    full_size = LoadImage(image, "full.dds");
    KzTextureDetail = 1;
  }
  KzTexture* half = LoadImage(image, "half.dds");
  ASSERT_NE(full_size, nullptr);
  ASSERT_NE(half, nullptr);
  const std::vector<uint32_t> source = testing::ReadLevelTexels(full_size->image.texture, 0);
  // Both sides are at least 16, so 32 x 16 becomes 16 x 8, and the texels must equal a box filter
  // run over the full-size ones.
  EXPECT_EQ(testing::ReadLevelTexels(half->image.texture, 0), BoxFilter(source.data(), 32, 16, 16, 8));
  KzTextureRelease(full_size);
  KzTextureRelease(half);
}

TEST_F(ReducedLoadTest, TheExtraArchiveFlagLastsUntilTheNextImageLoad) {
  // The archive loaders read the flag that the last image load left.
  datagen::ZipWriter writer;
  writer.Add("t.dds", MakeDds(32, 32, D3DFMT_DXT1), {.method = datagen::ZipMethod::kStored});
  WriteDataFile("fs2/tex.zip", writer.Finish());
  KzTextureDetail = 1;
  // This load's name sets the flag, and the archive load after it still sees the flag, so its 32 x
  // 32 member is not halved although the detail level is 1.
  KzTexture* extra = LoadImage(MakeDds(32, 32, D3DFMT_DXT1), ".\\FS\\tex_kwal_extra.zip/:4,1.dds");
  KzTexture* archive_full = KzLoadArchiveTexture(".\\fs2\\tex.zip/:4,2a0.dds");
  ASSERT_NE(archive_full, nullptr);
  EXPECT_EQ(KzTextureGetWidth(extra), 32);
  EXPECT_EQ(KzTextureGetWidth(archive_full), 32);
  // Released before the same address is loaded again, so that the second load can't be met by the
  // full-size record.
  KzTextureRelease(archive_full);
  // A name without the extra archive clears the flag, and the same member now comes out at 16.
  KzTexture* plain = LoadImage(MakeDds(32, 32, D3DFMT_DXT1), ".\\FS\\tex_common.zip/:4,1.dds");
  KzTexture* archive_reduced = KzLoadArchiveTexture(".\\fs2\\tex.zip/:4,2a0.dds");
  ASSERT_NE(archive_reduced, nullptr);
  EXPECT_EQ(KzTextureGetWidth(plain), 16);
  EXPECT_EQ(KzTextureGetWidth(archive_reduced), 16);
  for (KzTexture* record : {extra, plain, archive_reduced}) KzTextureRelease(record);
}

struct AcceptanceCase {
  D3DFORMAT format;
  bool accepted;
};

TEST_F(ReducedLoadTest, OnlyDxtAndTheListedRedMasksAreAccepted) {
  const AcceptanceCase cases[] = {
      {D3DFMT_DXT1, true},      {D3DFMT_DXT2, true},      {D3DFMT_DXT3, true},     {D3DFMT_DXT4, true},
      {D3DFMT_DXT5, true},      {D3DFMT_A8R8G8B8, true},  {D3DFMT_X8R8G8B8, true}, {D3DFMT_R8G8B8, true},
      {D3DFMT_R5G6B5, true},    {D3DFMT_X1R5G5B5, true},  {D3DFMT_A1R5G5B5, true}, {D3DFMT_A8, true},
      {D3DFMT_A4R4G4B4, false}, {D3DFMT_X4R4G4B4, false}, {D3DFMT_L8, false},
  };
  for (const AcceptanceCase& c : cases) {
    const std::string name = "format_" + std::to_string(c.format) + ".dds";
    KzTexture* record = LoadImage(MakeDds(8, 8, c.format), name);
    EXPECT_EQ(record != nullptr, c.accepted) << name;
    // A refused format has no record to check or release.
    if (record == nullptr) continue;
    EXPECT_EQ(record->image.format, c.format) << name;
    KzTextureRelease(record);
  }
  // The cache's size also counts nodes whose value is 0, so this shows that refused names leave no
  // placeholder behind either.
  EXPECT_EQ(TextureNameCache().size(), 0u);
}

TEST_F(ReducedLoadTest, AnAcceptedRedMaskWithoutADeviceFormatFailsCleanly) {
  // 0xF000 and 0xFC00 pass the rule but name no format the device has.
  for (const uint32_t red_mask : {0xF000u, 0xFC00u}) {
    std::vector<uint8_t> image = MakeDds(8, 8, D3DFMT_R5G6B5);
    // Byte 92 of a DDS file holds the red mask of its pixel format.
    testing::Patch32(image, 92, red_mask);
    // The mask passes the acceptance rule, so the null below comes from a later step of the load.
    EXPECT_TRUE(IsAcceptedReducedDds(0, red_mask));
    EXPECT_EQ(LoadImage(image, "odd.dds"), nullptr);
  }
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(ReducedLoadTest, AHeaderMipCountMakesAMipChainRecord) {
  KzTextureDetail = 1;
  // The last argument of 0 asks for a chain in the file, where the default of 1 gives the single
  // level used by the other tests.
  KzTexture* record = LoadImage(MakeDds(64, 32, D3DFMT_DXT5, 0), "chain.dds");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->state_flags & kTextureMipChain, 0u);
  // A mip-chain record keeps its device texture in mip_texture and leaves texture null, so callers
  // should go through KzTextureGetDeviceTexture.
  EXPECT_EQ(record->image.texture, nullptr);
  ASSERT_NE(record->image.mip_texture, nullptr);
  EXPECT_EQ(KzTextureGetDeviceTexture(record), record->image.mip_texture);
  // Reduced loads create one level; the level table reads the device texture.
  EXPECT_EQ(record->image.level_count, 1);
  // The table shows the reduced size: at detail 1, 64 x 32 becomes 32 x 16.
  EXPECT_EQ(record->image.levels[0].width, 32);
  EXPECT_EQ(record->image.levels[0].height, 16);
  KzTextureRelease(record);

  KzTexture* single = LoadImage(MakeDds(64, 32, D3DFMT_DXT5, 1), "single.dds");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->state_flags & kTextureMipChain, 0u);
  KzTextureRelease(single);
}

TEST_F(ReducedLoadTest, TheArchiveMipLoaderMakesAMipChainRecord) {
  datagen::ZipWriter writer;
  writer.Add("t.dds", MakeDds(16, 16, D3DFMT_DXT1), {.method = datagen::ZipMethod::kStored});
  // This member holds the same DDS bytes as t.dds under another extension.
  writer.Add("t.bmp", MakeDds(16, 16, D3DFMT_DXT1), {.method = datagen::ZipMethod::kStored});
  WriteDataFile("fs2/tex.zip", writer.Finish());
  KzTexture* record = KzLoadArchiveMipTexture(".\\fs2\\tex.zip/:4,a0.dds");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->state_flags & kTextureMipChain, 0u);
  EXPECT_EQ(record->image.level_count, 1);
  KzTextureRelease(record);
  // Both archive loaders give null for .bmp and .pic addresses, in lower and upper case.
  for (const char* address : {".\\fs2\\tex.zip/:b5,a0.bmp", ".\\fs2\\tex.zip/:b5,a0.BMP",
                              ".\\fs2\\tex.zip/:b5,a0.pic", ".\\fs2\\tex.zip/:b5,a0.PIC"}) {
    EXPECT_EQ(KzLoadArchiveTexture(address), nullptr) << address;
    EXPECT_EQ(KzLoadArchiveMipTexture(address), nullptr) << address;
  }
  EXPECT_EQ(TextureNameCache().size(), 0u);
}

}  // namespace
}  // namespace kwal
