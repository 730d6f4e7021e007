// Atlas size, cell count and cell texture coordinates of a font, and the
// glyph pixel conversion into the atlas formats.
#include "render2d/font_atlas_layout.h"

#include "render2d/font_fixture.h"

namespace kwal {
namespace {

using FontAtlasTest = FontTest;

TEST_F(FontAtlasTest, AtlasSizeAndCellCountFollowTheCellSize) {
  struct Case {
    int cell_width;
    int cell_height;
    uint32_t atlas_size;
    int32_t cell_count;
  };
  const Case cases[] = {
      {32, 32, 1024, 1024},  // font 0
      {24, 24, 1024, 1764},  // font 1: 42 x 42
      {21, 21, 1024, 48 * 48}, {20, 20, 512, 25 * 25}, {12, 16, 512, 32 * 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell_width << " x " << c.cell_height);
    const auto font = MakeFont(c.cell_width, c.cell_height);
    EXPECT_EQ(font->atlas_width(), c.atlas_size);
    EXPECT_EQ(font->atlas_height(), c.atlas_size);
    EXPECT_EQ(font->cell_count(), c.cell_count);
    ASSERT_EQ(font->free_cells().size(), static_cast<size_t>(c.cell_count));
    EXPECT_EQ(font->free_cells().front(), 0u);
    EXPECT_EQ(font->free_cells().back(), static_cast<uint32_t>(c.cell_count - 1));
    ASSERT_NE(font->atlas_texture(), nullptr);
    EXPECT_EQ(font->atlas_texture()->width, static_cast<int32_t>(c.atlas_size));
    EXPECT_EQ(font->atlas_texture()->height, static_cast<int32_t>(c.atlas_size));
  }
}

TEST_F(FontAtlasTest, CellsLieRowByRowWithCoordinatesOverTheAtlasSizeLessOne) {
  const auto font = MakeFont(32, 32);
  // 32 cells per row: the 34th character gets cell 33, column 1 of row 1.
  std::string text;
  for (char c = '!'; c < '!' + 34; ++c) text += c;
  font->CacheString(text.c_str(), false);
  const GlyphCell* glyph = font->FindGlyph(static_cast<uint16_t>('!' + 33));
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->cell_index, 33u);
  EXPECT_EQ(glyph->column, 1u);
  EXPECT_EQ(glyph->row, 1u);
  EXPECT_FLOAT_EQ(glyph->u_left, 32.0f / 1023.0f);
  EXPECT_FLOAT_EQ(glyph->v_top, 32.0f / 1023.0f);
  EXPECT_FLOAT_EQ(glyph->u_right, 63.0f / 1023.0f);
  EXPECT_FLOAT_EQ(glyph->v_bottom, 63.0f / 1023.0f);

  // The last cell of a 24-pixel font ends 1,007 texels in: 42 cells of 24.
  const CellUv last = CellTexCoords(24, 24, 1024, 1024, 41, 41);
  EXPECT_FLOAT_EQ(last.u_left, 984.0f / 1023.0f);
  EXPECT_FLOAT_EQ(last.v_bottom, 1007.0f / 1023.0f);
}

TEST(FontGlyphPixel, BlackIsTransparentAndEveryOtherGreyOpaque) {
  struct Case {
    uint32_t pixel;
    uint32_t format_code;
    uint32_t texel;
  };
  const Case cases[] = {
      {0x000000, 0x140, 0x0000}, {0x000000, 0x110, 0x00000000}, {0x000000, 0x120, 0x0000},
      {0xFFFFFF, 0x140, 0xFFFF}, {0xFFFFFF, 0x110, 0xFFFFFFFF}, {0xFFFFFF, 0x120, 0xFFFF},
      {0x808080, 0x140, 0xF888}, {0x808080, 0x110, 0xFF808080}, {0x808080, 0x120, 0xC210},
      {0x0F0F0F, 0x140, 0xF000},  // too faint for 4 bits, still opaque
      {0x070707, 0x120, 0x8000},  // too faint for 5 bits, still opaque
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertGlyphPixel(c.pixel, c.format_code), c.texel)
        << std::hex << c.pixel << " in format 0x" << c.format_code;
  }
}

}  // namespace
}  // namespace kwal
