// The two game fonts: created from the settings file's "font" section, used
// through their entry points, rebuilt after a device loss and shut down.
#include "render2d/font_module.h"

#include "render2d/font_fixture.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class FontModuleTest : public FontTest {
 protected:
  // Runs before the members are destroyed, so the fonts are gone while the backend and device
  // given to SetFontServices still exist. ShutdownReleasesTheFonts has already shut down by then,
  // so a second FontShutdown must be harmless.
  void TearDown() override { FontShutdown(); }

  // Creates the fonts from a settings file with these bytes (none: no file).
  void ReadSettings(std::optional<std::string> settings) {
    if (settings) {
      ASSERT_TRUE(folder_.Write("kwal.ini", *settings));
    }
    SetFontServices({device_, &backend_, folder_.path() / "kwal.ini"});
    ASSERT_TRUE(ReadFontSettings());
  }

  TempFolder folder_;
};

TEST_F(FontModuleTest, FacesComeFromTheSettingsFileWithTheWindowsDefault) {
  const std::string ms_gothic = Sjis("ＭＳ ゴシック");
  struct Case {
    std::optional<std::string> settings;
    std::string appearance;
    std::string input;
  };
  // The case without a file has to come first: folder_ lasts for the whole test, so a file written
  // by an earlier case would still be found. The last case writes a name of 300 bytes and expects
  // its first 259 back.
  const Case cases[] = {
      {std::nullopt, ms_gothic, ms_gothic},
      {"[font]\r\nappearance=IPAGothic\r\n", "IPAGothic", ms_gothic},
      {"[font]\r\ninput=" + Sjis("ＩＰＡゴシック") + "\r\n", ms_gothic, Sjis("ＩＰＡゴシック")},
      {"[font]\r\nappearance=" + std::string(300, 'x') + "\r\n", std::string(259, 'x'), ms_gothic},
  };
  for (const Case& c : cases) {
    ReadSettings(c.settings);
    EXPECT_EQ(GetFontFaceName(0), c.appearance);
    EXPECT_EQ(GetFontFaceName(1), c.input);
  }
}

TEST_F(FontModuleTest, TheTwoFontsHaveTheirTableCells) {
  ReadSettings(std::nullopt);
  ASSERT_NE(GetFont(0), nullptr);
  ASSERT_NE(GetFont(1), nullptr);
  EXPECT_EQ(GetFont(2), nullptr);
  EXPECT_EQ(GetFont(-1), nullptr);
  EXPECT_EQ(GetFont(0)->cell_width(), 32u);
  // 1024 is 32 x 32 cells and 1764 below is 42 x 42, as fits a side of 1024 texels: 1024 / 24
  // gives 42 whole cells and leaves 16 texels over.
  EXPECT_EQ(GetFont(0)->cell_count(), 1024);
  EXPECT_EQ(GetFont(1)->cell_width(), 24u);
  EXPECT_EQ(GetFont(1)->cell_count(), 1764);
  EXPECT_EQ(backend_.live_atlases(), 2u);
  for (int font = 0; font < kFontCount; ++font) {
    ASSERT_NE(GetFont(font)->rasterizer(), nullptr);  // the Windows face falls back to a Japanese one
  }
}

TEST_F(FontModuleTest, EntryPointsReachTheirFont) {
  ReadSettings(std::nullopt);
  const std::string word = Sjis("ねこ");
  FontCacheString(1, word.c_str(), false);
  FontCacheString(0, "A", false);
  // A null text and a font number outside the table are ignored, so the counts below stay at two
  // glyphs and one.
  FontCacheString(0, nullptr, true);
  FontCacheString(5, "A", true);
  EXPECT_EQ(GetFont(1)->glyphs().size(), 2u);
  EXPECT_EQ(GetFont(0)->glyphs().size(), 1u);
  EXPECT_TRUE(FontUpdateTexture(1));
  EXPECT_FALSE(FontUpdateTexture(2));

  FontDrawString(1, 0, 0, word.c_str(), 0xFFFFFFFF);
  FontDrawStringZ(1, 0, 0, 0.3f, word.c_str(), 0xFFFFFFFF);
  // Two characters drawn twice make four sprites; index 2 is therefore the first glyph of the
  // second draw, the one with its own depth.
  EXPECT_EQ(backend_.sprites().size(), 4u);
  EXPECT_FLOAT_EQ(backend_.sprites()[0].depth, 0.0001f);
  EXPECT_FLOAT_EQ(backend_.sprites()[2].depth, 0.3f);
  EXPECT_EQ(backend_.sprites()[1].rect.corners[0].x, 24.0f);

  backend_.ClearSprites();
  FontDrawStringSized(0xFFFFFFFF, 10, 0, 0.1f, 16, 16, "AA");
  FontDrawStringCentered(0xFFFFFFFF, 10, 0, 0.1f, 16, 16, "A");
  // The sized draw advances by 16 / 2 = 8, from 10 to 18. The centred one starts half of that
  // advance to the left: 10 - 4 = 6.
  EXPECT_EQ(SpriteXs(), (std::vector<float>{10, 18, 6}));  // font 0 only
  EXPECT_EQ(backend_.sprites()[0].texture, GetFont(0)->atlas_texture());

  FontReleaseString(1, word.c_str());
  FontReleaseString(1, nullptr);
  EXPECT_TRUE(GetFont(1)->glyphs().empty());
  FontCacheString(1, word.c_str(), false);
  FontClearAllGlyphs();
  EXPECT_TRUE(GetFont(0)->glyphs().empty());
  EXPECT_TRUE(GetFont(1)->glyphs().empty());
}

TEST_F(FontModuleTest, DeviceLossAndResetGoThroughBothFonts) {
  ReadSettings(std::nullopt);
  FontCacheString(0, "A", true);
  FontsOnLostDevice();
  EXPECT_EQ(backend_.live_atlases(), 0u);
  // The glyph entries outlive the atlas, which lets the reset below render 'A' again without
  // another FontCacheString.
  EXPECT_NE(GetFont(0)->FindGlyph('A'), nullptr);
  EXPECT_TRUE(FontsOnResetDevice(device_));
  EXPECT_EQ(backend_.live_atlases(), 2u);
  EXPECT_GT(InkedTexels(*GetFont(0), *GetFont(0)->FindGlyph('A')), 0);

  // The first font that cannot be rebuilt stops the pass.
  FontsOnLostDevice();
  backend_.RefuseFormat(platform::D3DFMT_A4R4G4B4);
  EXPECT_FALSE(FontsOnResetDevice(device_));
  EXPECT_EQ(backend_.requests().back(), 0x141u);
  // Two requests at creation, two in the successful reset and one refused. Nothing follows the
  // refusal: neither another format for the first font nor an attempt at the second.
  EXPECT_EQ(backend_.requests().size(), 2u + 2u + 1u);
}

TEST_F(FontModuleTest, ShutdownReleasesTheFonts) {
  ReadSettings(std::nullopt);
  FontShutdown();
  EXPECT_EQ(GetFont(0), nullptr);
  EXPECT_EQ(backend_.live_atlases(), 0u);
  FontCacheString(0, "A", true);  // nothing left to reach
  FontDrawString(0, 0, 0, "A", 0xFFFFFFFF);
  FontClearAllGlyphs();
  FontsOnLostDevice();
  // With no fonts left, nothing can fail, so the pass reports success.
  EXPECT_TRUE(FontsOnResetDevice(device_));
  EXPECT_TRUE(backend_.sprites().empty());
}

}  // namespace
}  // namespace kwal
