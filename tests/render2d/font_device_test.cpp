// The font's textures: the atlas and its staging copy in one format, the
// format fall-backs, the staging pixels of a rendered glyph, and the rebuild
// after a device loss.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "render2d/font_atlas_layout.h"
#include "render2d/font_fixture.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// Builds fonts on a test device and checks their textures at each stage: creation, rendering, loss
// and restore, and the dump to a file. The backend records each atlas request and can refuse
// formats, which is how the fall-backs and failures are brought about. LevelFormat asks the
// texture itself for its format, so the tests compare the real surface with what the font reports;
// the texture must be a plain two-dimensional one, as the cast is unchecked.
platform::D3DFORMAT LevelFormat(platform::GfxBaseTexture* texture) {
  platform::D3DSURFACE_DESC desc{};
  static_cast<platform::GfxTexture*>(texture)->GetLevelDesc(0, &desc);
  return desc.Format;
}

TEST_F(FontTest, AtlasAndStagingCopyShareTheFormatTried) {
  struct Case {
    std::vector<platform::D3DFORMAT> refused;
    uint32_t format_code;
    platform::D3DFORMAT format;
    std::vector<uint32_t> requests;
    uint32_t alpha_mask;
  };
  // The font tries 4-bit, then 8-bit, then 1-bit alpha, and each refusal adds one request. A
  // request is the format code plus 1: 0x141 for 0x140. The mask covers all alpha bits of the
  // format.
  const Case cases[] = {
      {{}, 0x140, platform::D3DFMT_A4R4G4B4, {0x141}, 0xF000},
      {{platform::D3DFMT_A4R4G4B4}, 0x110, platform::D3DFMT_A8R8G8B8, {0x141, 0x111}, 0xFF000000},
      {{platform::D3DFMT_A4R4G4B4, platform::D3DFMT_A8R8G8B8},
       0x120,
       platform::D3DFMT_A1R5G5B5,
       {0x141, 0x111, 0x121},
       0x8000},
  };
  for (const Case& c : cases) {
    // A new backend for each case keeps refusals and requests apart. It is declared before the
    // font, so it outlives it.
    RecordingFontBackend backend(device_);
    for (platform::D3DFORMAT format : c.refused) backend.RefuseFormat(format);
    FontMgrClass font(&backend);
    ASSERT_EQ(font.Create(device_, 32, 32, kTestFace, 0), platform::D3D_OK);
    EXPECT_EQ(backend.requests(), c.requests);
    EXPECT_EQ(font.format_code(), c.format_code);
    EXPECT_EQ(font.format(), c.format);
    ASSERT_NE(font.atlas_texture(), nullptr);
    ASSERT_NE(font.staging_texture(), nullptr);
    EXPECT_EQ(LevelFormat(backend.AtlasDeviceTexture(font.atlas_texture())), c.format);
    EXPECT_EQ(LevelFormat(font.staging_texture()), c.format);
    EXPECT_EQ(backend.live_atlases(), 1u);  // refused formats leave nothing behind

    // A glyph's staging texels are transparent or opaque.
    font.CacheString("W", true);
    int inked = 0;
    for (uint32_t y = 0; y < 32; ++y) {
      for (uint32_t x = 0; x < 32; ++x) {
        const uint32_t texel = StagingTexel(font, x, y);
        if (texel == 0) continue;
        ++inked;
        EXPECT_EQ(texel & c.alpha_mask, c.alpha_mask) << x << "," << y;
      }
    }
    // Guards the loop above, which would pass on an empty cell without checking a texel.
    EXPECT_GT(inked, 50);
  }
}

TEST_F(FontTest, AFontWithoutDeviceStillCachesAndDrawsNothing) {
  FontMgrClass font(&backend_);
  EXPECT_EQ(font.Create(nullptr, 32, 32, kTestFace, 0), platform::D3D_OK);
  EXPECT_EQ(font.staging_texture(), nullptr);
  EXPECT_EQ(backend_.live_atlases(), 0u);
  font.CacheString("A", true);
  EXPECT_NE(font.FindGlyph('A'), nullptr);
  // Caching needs no textures, but rendering has none to write to and reports failure.
  EXPECT_FALSE(font.RenderGlyph('A', 0, 0));
}

TEST_F(FontTest, CellSizesBelowOneAreRefused) {
  FontMgrClass font(&backend_);
  EXPECT_EQ(font.Create(device_, 0, 32, kTestFace, 0), platform::D3DERR_INVALIDCALL);
  EXPECT_EQ(font.Create(device_, 32, -1, kTestFace, 0), platform::D3DERR_INVALIDCALL);
  // A font whose creation failed can still be called; it just caches nothing.
  font.CacheString("A", false);
  EXPECT_TRUE(font.glyphs().empty());
}

TEST_F(FontTest, UnknownFacesFallBackToAJapaneseFace) {
  FontMgrClass font(&backend_);
  // "ＭＳ ゴシック" as the settings file spells it.
  ASSERT_EQ(font.Create(device_, 24, 24, Sjis("ＭＳ ゴシック").c_str(), 0), platform::D3D_OK);
  ASSERT_NE(font.rasterizer(), nullptr);
  font.CacheString(Sjis("漢").c_str(), true);
  // Glyphs are found by their Shift-JIS code with the lead byte high. The ink count shows that the
  // face used really has the kanji.
  EXPECT_GT(InkedTexels(font, *font.FindGlyph(0x8ABF)), 50);
}

TEST_F(FontTest, ADeviceLossRebuildsTheTexturesAndRendersEveryGlyphAgain) {
  const auto font = MakeFont(24, 24);
  font->CacheString(Sjis("あA").c_str(), true);
  const int wide_ink = InkedTexels(*font, *font->FindGlyph(0x82A0));
  const int narrow_ink = InkedTexels(*font, *font->FindGlyph('A'));
  ASSERT_GT(wide_ink, 0);

  font->ReleaseDeviceObjects();
  EXPECT_EQ(font->atlas_texture(), nullptr);
  EXPECT_EQ(font->staging_texture(), nullptr);
  EXPECT_EQ(backend_.live_atlases(), 0u);
  // Only the textures go; the glyph entries stay, and the restore renders from them.
  EXPECT_EQ(font->glyphs().size(), 2u);
  EXPECT_FALSE(font->UpdateTexture());

  // Forgets the calls made so far, so that the count at the end covers the restore alone: one
  // upload for both glyphs.
  device_->ClearCalls();
  EXPECT_TRUE(font->RestoreDevice(device_));
  EXPECT_EQ(backend_.live_atlases(), 1u);
  EXPECT_EQ(font->format(), platform::D3DFMT_A4R4G4B4);
  EXPECT_EQ(LevelFormat(font->staging_texture()), platform::D3DFMT_A4R4G4B4);
  EXPECT_EQ(InkedTexels(*font, *font->FindGlyph(0x82A0)), wide_ink);
  EXPECT_EQ(InkedTexels(*font, *font->FindGlyph('A')), narrow_ink);
  EXPECT_EQ(device_->CountCalls("UpdateTexture("), 1u);
}

TEST_F(FontTest, ARestoreFailsWhenTheDeviceRefusesTheTextures) {
  const auto font = MakeFont(24, 24);
  font->ReleaseDeviceObjects();
  // Creation would move on to the next format here. A restore keeps the format already chosen, so
  // a single refusal is enough to fail it.
  backend_.RefuseFormat(platform::D3DFMT_A4R4G4B4);
  EXPECT_FALSE(font->RestoreDevice(device_));
  EXPECT_EQ(font->atlas_texture(), nullptr);
}

TEST_F(FontTest, DumpAtlasWritesTheGlyphBitmapAsABottomUpBmp) {
  const auto font = MakeFont(20, 20);  // 512 x 512
  font->CacheString("I", true);
  TempFolder folder;
  ASSERT_TRUE(font->DumpAtlas(folder.path() / "FontTex.bmp"));
  const std::optional<std::string> bytes = folder.Read("FontTex.bmp");
  ASSERT_TRUE(bytes.has_value());
  // Three bytes a pixel and 54 bytes of headers. A row of 1536 bytes is a multiple of 4, so it
  // needs no padding.
  ASSERT_EQ(bytes->size(), 512u * 512u * 3u + 54u);
  auto le32 = [&](size_t offset) {
    uint32_t value = 0;
    // Goes from the highest byte down. The cast keeps bytes of 0x80 and above from being
    // sign-extended.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>((*bytes)[offset + i]);
    return value;
  };
  EXPECT_EQ(bytes->substr(0, 2), "BM");
  EXPECT_EQ(le32(2), 512u * 512u * 3u + 54u);
  EXPECT_EQ(le32(10), 54u);
  EXPECT_EQ(le32(14), 40u);
  EXPECT_EQ(le32(18), 512u);
  EXPECT_EQ(le32(22), 512u);
  // The bit count is only 16 bits wide; the mask drops the compression field that follows it.
  EXPECT_EQ(le32(28) & 0xFFFF, 24u);
  // The top-left cell's ink sits in the last rows of the file.
  const platform::GlyphCanvas& canvas = *font->canvas();
  int matching = 0;
  for (uint32_t y = 0; y < 20; ++y) {
    for (uint32_t x = 0; x < 20; ++x) {
      // Canvas row y is row 511 - y in the file, so pixel (0, 0) starts at 54 + 511 x 1536 =
      // 784950.
      const size_t at = 54 + (size_t{511 - y} * 512 + x) * 3;
      matching += static_cast<uint8_t>((*bytes)[at]) == (canvas.At(x, y) & 0xFF) ? 1 : 0;
    }
  }
  EXPECT_EQ(matching, 400);
  EXPECT_FALSE(font->DumpAtlas(folder.path() / "missing" / "FontTex.bmp"));  // the folder does not exist
}

}  // namespace
}  // namespace kwal
