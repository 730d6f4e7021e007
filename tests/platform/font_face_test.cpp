// Face names resolve to a Japanese face: the named one when fontconfig has
// it, else a Japanese fall-back.
#include "platform/font_face.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/font_rasterizer.h"
#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

TEST(FontFace, AnInstalledJapaneseFaceIsTakenByName) {
  const std::optional<FontFaceFile> face = ResolveFontFace("IPAGothic");
  ASSERT_TRUE(face.has_value());
  EXPECT_TRUE(face->named_face);
  EXPECT_EQ(face->family, "IPAGothic");
  EXPECT_TRUE(std::filesystem::exists(face->path));
}

// The warm-up started while the rest of the program starts (again, as a
// second run in one process does) changes nothing a lookup finds.
TEST(FontFace, ALookupAfterTheWarmUpFindsTheSameFace) {
  const std::optional<FontFaceFile> before = ResolveFontFace("IPAGothic");
  StartFontconfigWarmUp();
  StartFontconfigWarmUp();
  const std::optional<FontFaceFile> after = ResolveFontFace("IPAGothic");
  ASSERT_TRUE(before.has_value());
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->path, before->path);
  EXPECT_EQ(after->index, before->index);
  EXPECT_EQ(after->family, before->family);
  StartFontconfigWarmUp();
}

TEST(FontFace, AWindowsFaceNameFallsBackToAJapaneseFace) {
  for (const char* name : {"ＭＳ ゴシック", "ＭＳ 明朝", "system", ""}) {
    SCOPED_TRACE(name);
    const std::optional<FontFaceFile> face = ResolveFontFace(name);
    ASSERT_TRUE(face.has_value());
    EXPECT_FALSE(face->named_face);
    // It has Japanese glyphs.
    const auto rasterizer = GlyphRasterizer::OpenFile(*face, 24, FontStyle{});
    ASSERT_NE(rasterizer, nullptr);
    GlyphCanvas canvas(24, 24);
    const std::string kana = Utf8ToCp932("あ");
    rasterizer->DrawText(&canvas, 0, 0, {kana[0], kana[1]});
    int ink = 0;
    for (uint32_t i = 0; i < 24 * 24; ++i) ink += canvas.pixels()[i] != 0 ? 1 : 0;
    EXPECT_GT(ink, 30);
  }
}

TEST(FontFace, OpenTakesTheSettingsFileBytes) {
  const auto rasterizer = GlyphRasterizer::Open(Utf8ToCp932("ＭＳ ゴシック"), 32, FontStyle{});
  ASSERT_NE(rasterizer, nullptr);
  EXPECT_FALSE(rasterizer->face_file().path.empty());
}

}  // namespace
}  // namespace kwal::platform
