// The draws: one sprite put per cached glyph with its cell's coordinates;
// the pen moves by the cell for a full-width character and by half of it for
// a half-width one, drawn or not.
#include "render2d/font_fixture.h"

namespace kwal {
namespace {

class FontDrawTest : public FontTest {
 protected:
  void SetUp() override {
    font_ = MakeFont(32, 32);
    font_->CacheString(cached_.c_str(), false);
  }

  // Everything the cases draw, with the lone lead byte 0x82 as code 0x8200.
  const std::string cached_ = Sjis("ABCDあいｱ") + "\x82";
  std::unique_ptr<FontMgrClass> font_;
};

TEST_F(FontDrawTest, PenAdvancesHalfACellForOneByteAndAWholeCellForTwo) {
  struct Case {
    std::string text;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {"AB", {10, 26}},
      {Sjis("あい"), {10, 42}},
      {Sjis("AあB"), {10, 26, 58}},
      {Sjis("ｱA"), {10, 26}},  // half-width katakana is one byte
      {"A\x82", {10, 26}},     // the lone lead byte is a full-width code, then the text ends
      {std::string("A\x82\0B", 4), {10, 26}},
  };
  for (const Case& c : cases) {
    backend_.ClearSprites();
    font_->DrawString(10, 20, c.text.c_str(), 0xFFFFFFFF);
    EXPECT_EQ(SpriteXs(), c.xs) << c.text;
  }
}

TEST_F(FontDrawTest, AGlyphIsOneSpriteOverItsCell) {
  font_->DrawString(10, 20, Sjis("い").c_str(), 0x80FF0000);
  ASSERT_EQ(backend_.sprites().size(), 1u);
  const RecordingFontBackend::DrawnSprite& sprite = backend_.sprites()[0];
  const GlyphCell* glyph = font_->FindGlyph(0x82A2);
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(sprite.texture, font_->atlas_texture());
  EXPECT_FLOAT_EQ(sprite.depth, 0.0001f);
  EXPECT_EQ(sprite.flags, 5u);
  const SpriteVertex& first = sprite.rect.corners[0];
  const SpriteVertex& fourth = sprite.rect.corners[3];
  EXPECT_EQ(first.x, 10.0f);
  EXPECT_EQ(first.y, 20.0f);
  EXPECT_EQ(fourth.x, 42.0f);
  EXPECT_EQ(fourth.y, 52.0f);
  EXPECT_EQ(first.u, glyph->u_left);
  EXPECT_EQ(first.v, glyph->v_top);
  EXPECT_EQ(fourth.u, glyph->u_right);
  EXPECT_EQ(fourth.v, glyph->v_bottom);
  for (const SpriteVertex& corner : sprite.rect.corners) EXPECT_EQ(corner.argb, 0x80FF0000u);
}

TEST_F(FontDrawTest, UncachedCharactersAreSkippedButKeepTheirPlace) {
  font_->DrawString(0, 0, Sjis("AうB").c_str(), 0xFFFFFFFF);
  EXPECT_EQ(SpriteXs(), (std::vector<float>{0, 48}));
}

TEST_F(FontDrawTest, RangeCountsDrawnGlyphsOnly) {
  struct Case {
    int first;
    int end;
    std::vector<float> xs;
  };
  // "AZBC": Z is not cached, so A, B and C are glyphs 0, 1 and 2.
  const Case cases[] = {
      {-1, -1, {0, 32, 48}}, {1, -1, {32, 48}}, {-1, 2, {0, 32}}, {1, 2, {32}}, {2, 1, {}},
  };
  for (const Case& c : cases) {
    backend_.ClearSprites();
    font_->DrawStringRange(0, 0, 0.5f, "AZBC", 0xFFFFFFFF, c.first, c.end);
    EXPECT_EQ(SpriteXs(), c.xs) << c.first << ".." << c.end;
    for (const auto& sprite : backend_.sprites()) EXPECT_FLOAT_EQ(sprite.depth, 0.5f);
  }
}

TEST_F(FontDrawTest, SizedDrawsUseTheGivenCells) {
  font_->DrawStringSized(5, 7, 0.25f, 21, 24, Sjis("AあB").c_str(), 0xFFFFFFFF);
  EXPECT_EQ(SpriteXs(), (std::vector<float>{5, 15, 36}));  // A advances 21 / 2 = 10
  const SpriteVertex& fourth = backend_.sprites()[1].rect.corners[3];
  EXPECT_EQ(fourth.x, 36.0f);
  EXPECT_EQ(fourth.y, 31.0f);
  EXPECT_FLOAT_EQ(backend_.sprites()[1].depth, 0.25f);
}

TEST_F(FontDrawTest, CenteredDrawsCentreTheAdvanceOnX) {
  struct Case {
    std::string text;
    int w;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {"AB", 32, {84, 100}},
      {Sjis("あ"), 32, {84}},
      {Sjis("AあB"), 20, {80, 90, 110}},  // 5 + 10 + 5 to the left
      {"A", 18, {96}},                    // 18 / 4 = 4
  };
  for (const Case& c : cases) {
    backend_.ClearSprites();
    font_->DrawStringCentered(100, 50, 0.1f, c.w, c.w, c.text.c_str(), 0xFFFFFFFF);
    EXPECT_EQ(SpriteXs(), c.xs) << c.text;
  }
}

TEST_F(FontTest, AFontWithoutAtlasDrawsNothing) {
  backend_.RefuseFormat(platform::D3DFMT_A4R4G4B4);
  backend_.RefuseFormat(platform::D3DFMT_A8R8G8B8);
  backend_.RefuseFormat(platform::D3DFMT_A1R5G5B5);
  const auto font = MakeFont(32, 32);
  EXPECT_EQ(font->atlas_texture(), nullptr);
  font->CacheString("AB", true);
  EXPECT_NE(font->FindGlyph('A'), nullptr);
  EXPECT_FALSE(font->UpdateTexture());
  font->DrawString(0, 0, "AB", 0xFFFFFFFF);
  font->DrawStringSized(0, 0, 0.1f, 16, 16, "AB", 0xFFFFFFFF);
  font->DrawStringCentered(0, 0, 0.1f, 16, 16, "AB", 0xFFFFFFFF);
  font->DrawStringRange(0, 0, 0.1f, "AB", 0xFFFFFFFF, -1, -1);
  EXPECT_TRUE(backend_.sprites().empty());
}

}  // namespace
}  // namespace kwal
