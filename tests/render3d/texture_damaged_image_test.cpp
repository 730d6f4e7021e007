// Damaged images through the loaders: refused with a warning that names the
// texture, and nothing left in the cache or on the device.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/unusable_data_files.h"
#include "platform/log.h"
#include "render3d/texture_fixture.h"
#include "render3d/texture_loaders.h"
#include "texture_pictures.h"
#include "tga_writer.h"

namespace kwal {
namespace {

using platform::D3DFMT_A8R8G8B8;
using platform::D3DFMT_DXT5;

class DamagedImageTest : public testing::TextureTest {
 protected:
  DamagedImageTest() {
    platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
      if (level >= platform::LogLevel::kWarning) warnings_.emplace_back(message);
    });
  }
  ~DamagedImageTest() override { platform::SetLogSink({}); }

  // Warnings and errors that contain `text`.
  int Count(std::string_view text) const {
    int count = 0;
    for (const std::string& line : warnings_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  std::vector<std::string> warnings_;
};

struct DdsDamage {
  const char* what;
  size_t offset;  // 0: cut the file instead
  uint32_t value;
};

TEST_F(DamagedImageTest, TruncatedOrLyingDdsImagesAreRefused) {
  const DdsDamage cases[] = {
      {"last byte missing", 0, 1},
      {"header only", 0, 64 * 64},
      {"half a header", 0, 64 * 64 + 64},
      {"width larger than the data", 16, 128},
      {"height larger than the data", 12, 4096},
      {"mip count beyond the chain", 28, 9},
      {"linear size of another image", 20, 12345},
      {"width of 0", 16, 0},
  };
  const std::vector<uint8_t> good = testing::MakeDds(64, 64, D3DFMT_DXT5);
  for (const DdsDamage& c : cases) {
    std::vector<uint8_t> image = good;
    if (c.offset == 0) {
      image.resize(image.size() - c.value);
    } else {
      testing::Patch32(image, c.offset, c.value);
    }
    warnings_.clear();
    KzTextureImageSize = static_cast<int32_t>(image.size());
    EXPECT_EQ(KzLoadTextureImage(image.data(), "damaged.dds"), nullptr) << c.what;
    ASSERT_EQ(warnings_.size(), 1u) << c.what;
    EXPECT_NE(warnings_[0].find("damaged.dds"), std::string::npos) << warnings_[0];
  }
  EXPECT_EQ(TextureNameCache().size(), 0u);
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(DamagedImageTest, TruncatedOrLyingTgaImagesAreRefused) {
  const std::vector<uint8_t> good =
      datagen::WriteTga(datagen::GradientPicture(8, 8, 0), {.bits_per_pixel = 32}).value();
  std::vector<uint8_t> cut = good;
  cut.resize(cut.size() - 1);
  std::vector<uint8_t> taller = good;
  taller[14] = 200;  // height
  std::vector<uint8_t> mapped = good;
  mapped[2] = 1;  // colour-mapped
  WriteDataFile("fs2/bad.zip",
                testing::MakeArchive(
                    {{"cut.tga", cut}, {"taller.tga", taller}, {"mapped.tga", mapped}, {"good.tga", good}}));
  ForgetUnusableDataFiles();
  for (const char* member : {"cut.tga", "taller.tga", "mapped.tga"}) {
    // Asked for again, as a sheet's draw does every frame, a damaged member
    // is neither read nor logged again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_EQ(LoadTextureFile(".\\fs2\\bad.zip", member), nullptr) << member;
    }
    EXPECT_EQ(Count(std::string("texture ") + member), 1) << member;
  }
  // The archive is reported once, as unusable data that ends the run.
  EXPECT_EQ(Count("KZ_ERROR: the data file"), 1);
  EXPECT_EQ(Count("bad.zip\" cannot be used: its member \"cut.tga\""), 1);
  ForgetUnusableDataFiles();
  KzTexture* record = LoadTextureFile(".\\fs2\\bad.zip", "good.tga");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->image.format, D3DFMT_A8R8G8B8);
  KzTextureRelease(record);
  EXPECT_EQ(TextureNameCache().size(), 0u);
}

}  // namespace
}  // namespace kwal
