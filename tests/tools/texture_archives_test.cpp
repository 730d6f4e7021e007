// The demo data's common texture archive and its language variants: every
// known member is where the game's member table says, in every variant.
#include "texture_archives.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gamestate/game_record.h"
#include "platform/game_path.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_language_variants.h"
#include "render3d/texture_loaders.h"
#include "tools/texture_loader_fixture.h"

namespace kwal::datagen {
namespace {

// Parallel to CommonTextureMemberTexts(): entry i here must name the same member as text i there,
// so the order matters.
const char* const kMemberNames[] = {"mark.dds", "panel.dds", "floor.dds", "frame.dds", "dot.dds"};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextureArchivesTest : public testing::TextureLoaderTest {
 protected:
  TextureArchivesTest() { platform::SetDataFolder(KWAL_TEST_DATA_DIR); }
  // The language lives in user data that outlasts a test. Setting it back here also covers a test
  // that an ASSERT ended early.
  ~TextureArchivesTest() override { GetUserData().texture_language = 0; }
};

TEST_F(TextureArchivesTest, EveryLanguageFindsTheFiveMembersAtTheTablesOffsets) {
  const std::vector<std::string_view> texts = CommonTextureMemberTexts();
  // The loop below indexes kMemberNames by the position in texts, so the sizes must agree first.
  ASSERT_EQ(texts.size(), std::size(kMemberNames));
  for (int language = 0; language < kCommonTextureLanguages; ++language) {
    // Must come before the member is opened: the address below names ktk_common.zip for each
    // language, and this setting alone decides which variant is read.
    GetUserData().texture_language = static_cast<uint8_t>(language);
    const std::string archive = "fs2" + std::string(CommonTextureArchiveFor(static_cast<uint8_t>(language)));
    const std::vector<uint8_t> whole = ReadFile(*platform::ResolveGamePath(KWAL_TEST_DATA_DIR, archive));
    ASSERT_FALSE(whole.empty()) << archive;
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string address = ".\\fs2\\ktk_common.zip/" + std::string(texts[i]);
      std::vector<uint8_t> at_offset;
      std::vector<uint8_t> by_name;
      ASSERT_TRUE(OpenTextureArchiveEntry(address, &at_offset)) << archive << " " << texts[i];
      ASSERT_TRUE(KzReadArchiveMember(whole, kMemberNames[i], &by_name)) << archive << " " << kMemberNames[i];
      // The same member is reached in two ways, by the address text through the game's loader and
      // by name in the whole archive; a shifted offset would give different bytes.
      EXPECT_EQ(at_offset, by_name) << archive << " " << texts[i];
      KzTexture* record = KzLoadArchiveTexture(address);
      ASSERT_NE(record, nullptr) << archive << " " << texts[i];
      KzTextureRelease(record);
    }
  }
}

TEST_F(TextureArchivesTest, TheVariantsHoldPicturesOfTheirOwn) {
  std::vector<uint8_t> common;
  std::vector<uint8_t> variant;
  GetUserData().texture_language = 0;
  ASSERT_TRUE(OpenTextureArchiveEntry(".\\fs2\\ktk_common.zip/:92,141e.dds", &common));
  GetUserData().texture_language = 3;
  // Same address as before, with only the language changed from 0 to 3. If the setting were
  // ignored, both reads would return equal bytes and the comparison would fail.
  ASSERT_TRUE(OpenTextureArchiveEntry(".\\fs2\\ktk_common.zip/:92,141e.dds", &variant));
  EXPECT_NE(common, variant);
}

}  // namespace
}  // namespace kwal::datagen
