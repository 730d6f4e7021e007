// The glyph cache: reference-counted cells, the free list's order, a full
// atlas, the character codes of awkward texts, and when glyphs are rendered
// and uploaded.
#include <deque>

#include "render2d/font_fixture.h"

namespace kwal {
namespace {

class FontGlyphCacheTest : public FontTest {
 protected:
  // 256 x 256 cells in a 1024 x 1024 atlas: 16 cells, easily used up.
  void SetUp() override { font_ = MakeFont(256, 256); }

  std::deque<uint32_t> FreeTail(size_t count) const {
    const auto& cells = font_->free_cells();
    return {cells.end() - static_cast<std::ptrdiff_t>(count), cells.end()};
  }

  std::unique_ptr<FontMgrClass> font_;
};

TEST_F(FontGlyphCacheTest, GlyphsAreSharedByReferenceCount) {
  font_->CacheString("AB", false);
  font_->CacheString("AB", false);
  font_->CacheString("A", false);
  ASSERT_NE(font_->FindGlyph('A'), nullptr);
  EXPECT_EQ(font_->FindGlyph('A')->reference_count, 3);
  EXPECT_EQ(font_->FindGlyph('B')->reference_count, 2);
  EXPECT_EQ(font_->free_cells().size(), 14u);

  font_->ReleaseString("AB");
  EXPECT_EQ(font_->FindGlyph('B')->reference_count, 1);
  font_->ReleaseString("AB");
  EXPECT_EQ(font_->FindGlyph('B'), nullptr);
  EXPECT_EQ(font_->FindGlyph('A')->reference_count, 1);
  EXPECT_EQ(FreeTail(1), std::deque<uint32_t>{1});  // B's cell, at the back
  font_->ReleaseString("AZ");                       // Z was never cached
  EXPECT_TRUE(font_->glyphs().empty());
  EXPECT_EQ(FreeTail(2), (std::deque<uint32_t>{1, 0}));
}

TEST_F(FontGlyphCacheTest, TheCellFreedLongestAgoIsReusedFirst) {
  font_->CacheString("ABCDEFGHIJKLMNOP", false);
  ASSERT_TRUE(font_->free_cells().empty());
  font_->ReleaseString("C");
  font_->ReleaseString("A");
  font_->CacheString("XY", false);
  EXPECT_EQ(font_->FindGlyph('X')->cell_index, 2u);
  EXPECT_EQ(font_->FindGlyph('Y')->cell_index, 0u);
}

TEST_F(FontGlyphCacheTest, AFullAtlasSkipsNewCharactersOnly) {
  font_->CacheString("ABCDEFGHIJKLMNOP", false);
  font_->CacheString("QA", false);
  EXPECT_EQ(font_->FindGlyph('Q'), nullptr);
  EXPECT_EQ(font_->FindGlyph('A')->reference_count, 2);
  font_->ReleaseString("B");
  font_->CacheString("Q", false);
  EXPECT_EQ(font_->FindGlyph('Q')->cell_index, 1u);
}

TEST_F(FontGlyphCacheTest, ClearingReturnsCellsInCharacterCodeOrder) {
  font_->CacheString("DCBA", false);  // D gets cell 0, A cell 3
  font_->ClearGlyphs();
  EXPECT_TRUE(font_->glyphs().empty());
  EXPECT_EQ(font_->free_cells().size(), 16u);
  EXPECT_EQ(FreeTail(4), (std::deque<uint32_t>{3, 2, 1, 0}));
}

TEST_F(FontGlyphCacheTest, CharacterCodesOfShiftJisText) {
  // "あ", half-width katakana "ｱ" (one byte, 0xB1), 'A', then a lone lead
  // byte that takes the terminating zero; the array ends there, so reading on
  // would be caught by the address sanitizer.
  char terminated[] =
      "\x82\xA0\xB1"
      "A\x83";
  font_->CacheString(terminated, false);
  EXPECT_NE(font_->FindGlyph(0x82A0), nullptr);
  EXPECT_NE(font_->FindGlyph(0xB1), nullptr);
  EXPECT_NE(font_->FindGlyph('A'), nullptr);
  EXPECT_NE(font_->FindGlyph(0x8300), nullptr);
  EXPECT_EQ(font_->glyphs().size(), 4u);
  font_->ReleaseString(terminated);
  EXPECT_TRUE(font_->glyphs().empty());
}

TEST_F(FontTest, RenderNowUploadsEachNewGlyphAndUpdateTextureOnceForAll) {
  const auto font = MakeFont(32, 32);
  device_->ClearCalls();
  font->CacheString(Sjis("あA").c_str(), true);
  EXPECT_EQ(device_->CountCalls("UpdateTexture("), 2u);
  EXPECT_GT(InkedTexels(*font, *font->FindGlyph(0x82A0)), 100);
  EXPECT_GT(InkedTexels(*font, *font->FindGlyph('A')), 50);
  font->CacheString("A", true);  // already there: no new rendering
  EXPECT_EQ(device_->CountCalls("UpdateTexture("), 2u);

  const std::string later = Sjis("いB");
  font->CacheString(later.c_str(), false);
  EXPECT_EQ(device_->CountCalls("UpdateTexture("), 2u);
  EXPECT_EQ(InkedTexels(*font, *font->FindGlyph(0x82A2)), 0);
  EXPECT_TRUE(font->UpdateTexture());
  EXPECT_EQ(device_->CountCalls("UpdateTexture("), 3u);
  EXPECT_GT(InkedTexels(*font, *font->FindGlyph(0x82A2)), 100);
  EXPECT_GT(InkedTexels(*font, *font->FindGlyph('B')), 50);
}

TEST_F(FontGlyphCacheTest, AReusedCellShowsOnlyItsNewGlyph) {
  const std::string wide = Sjis("■");  // a full black square
  font_->CacheString(wide.c_str(), true);
  font_->ReleaseString(wide.c_str());
  font_->CacheString("BCDEFGHIJKLMNOP", false);
  font_->CacheString(".", true);  // cell 0 again, half width
  const GlyphCell* dot = font_->FindGlyph('.');
  ASSERT_NE(dot, nullptr);
  ASSERT_EQ(dot->cell_index, 0u);
  EXPECT_EQ(InkedTexels(*font_, 128, 0, 256, 256), 0);
  EXPECT_GT(InkedTexels(*font_, 0, 0, 128, 256), 0);
}

}  // namespace
}  // namespace kwal
