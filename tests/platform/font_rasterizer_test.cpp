// Glyphs drawn with FreeType the way the game's GDI font drew them: white
// with grey edges on an opaque black box, half-width characters in half the
// cell, and a hollow box for bytes that are not CP932.
#include "platform/font_rasterizer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

constexpr uint32_t kCell = 32;
constexpr uint32_t kNoise = 0x123456;

class GlyphRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rasterizer_ = GlyphRasterizer::OpenFile(FontFaceFile{kDefaultFontFile}, kCell, FontStyle{});
    ASSERT_NE(rasterizer_, nullptr);
    std::fill_n(canvas_.pixels(), canvas_.width() * canvas_.height(), kNoise);
  }

  // Draws two bytes at (kCell, kCell) of a noisy 96 x 96 canvas.
  void Draw(const std::string& bytes) {
    const char text[2] = {bytes[0], bytes[1]};
    rasterizer_->DrawText(&canvas_, kCell, kCell, text);
  }

  // Ink in columns [left, right) of the drawn cell, all rows.
  int Ink(uint32_t left, uint32_t right) const {
    int ink = 0;
    for (uint32_t y = kCell; y < 2 * kCell; ++y) {
      for (uint32_t x = kCell + left; x < kCell + right; ++x) ink += canvas_.At(x, y) != 0 ? 1 : 0;
    }
    return ink;
  }

  std::unique_ptr<GlyphRasterizer> rasterizer_;
  GlyphCanvas canvas_{3 * kCell, 3 * kCell};
};

TEST_F(GlyphRasterizerTest, FullAndHalfWidthGlyphsHaveInkInTheirRoom) {
  Draw(Utf8ToCp932("あ"));
  EXPECT_GT(Ink(0, 16), 40);
  EXPECT_GT(Ink(16, 32), 40);

  Draw("A ");
  EXPECT_GT(Ink(0, 16), 40);
  EXPECT_EQ(Ink(16, 32), 0);  // the space, and what "あ" left there is wiped
  // Grey levels only: antialiased edges, white core.
  bool white = false;
  bool grey = false;
  for (uint32_t y = kCell; y < 2 * kCell; ++y) {
    for (uint32_t x = kCell; x < 2 * kCell; ++x) {
      const uint32_t pixel = canvas_.At(x, y);
      const uint32_t level = pixel & 0xFF;
      EXPECT_EQ(pixel, level * 0x010101u);
      white |= level == 0xFF;
      grey |= level > 0 && level < 0xFF;
    }
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(grey);
}

TEST_F(GlyphRasterizerTest, OnlyTheTextBoxIsTouched) {
  Draw(Utf8ToCp932("■"));
  for (uint32_t y = 0; y < canvas_.height(); ++y) {
    for (uint32_t x = 0; x < canvas_.width(); ++x) {
      const bool inside = x >= kCell && x < 2 * kCell && y >= kCell && y < 2 * kCell;
      if (inside) {
        ASSERT_NE(canvas_.At(x, y), kNoise) << x << "," << y;
      } else {
        ASSERT_EQ(canvas_.At(x, y), kNoise) << x << "," << y;
      }
    }
  }
}

TEST_F(GlyphRasterizerTest, BytesThatAreNotCp932DrawAHollowBox) {
  struct Case {
    std::string bytes;
    uint32_t width;  // of the box's room
  };
  const Case cases[] = {
      {std::string("\x82\x00", 2), 32},  // a lone lead byte with the terminating zero
      {"\x85\x40", 32},                  // an unassigned row
      {"\x82\x20", 32},                  // a trail byte out of range
      {"\x80 ", 16},                     // an undefined single byte
      {"A\x82", 16},                     // a lead byte whose trail lies beyond the two bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (c.bytes[0] & 0xFF) << " " << (c.bytes[1] & 0xFF));
    Draw(c.bytes);
    const uint32_t left = c.bytes[0] == 'A' ? 16 : 0;
    const uint32_t middle = kCell + kCell / 2;
    EXPECT_EQ(canvas_.At(kCell + left + 1, middle), 0xFFFFFFu);            // left edge
    EXPECT_EQ(canvas_.At(kCell + left + c.width - 2, middle), 0xFFFFFFu);  // right edge
    EXPECT_EQ(canvas_.At(kCell + left + c.width / 2, middle), 0u);         // hollow
    if (c.width == 16 && left == 0) {
      EXPECT_EQ(Ink(16, 32), 0);
    }
  }
}

TEST_F(GlyphRasterizerTest, ControlCharactersDrawNothing) {
  Draw("\x01\x7F");
  EXPECT_EQ(Ink(0, 32), 0);
}

TEST(GlyphRasterizer, CellHeightSetsTheGrid) {
  for (uint32_t cell : {12u, 24u, 32u}) {
    const auto rasterizer = GlyphRasterizer::OpenFile(FontFaceFile{kDefaultFontFile}, cell, FontStyle{});
    ASSERT_NE(rasterizer, nullptr);
    EXPECT_EQ(rasterizer->half_width(), cell / 2);
    GlyphCanvas canvas(cell, cell);
    const std::string wide = Utf8ToCp932("田");
    rasterizer->DrawText(&canvas, 0, 0, {wide[0], wide[1]});
    // The full-width box reaches into both halves and near both edges.
    int left = static_cast<int>(cell);
    int right = -1;
    for (uint32_t y = 0; y < cell; ++y) {
      for (uint32_t x = 0; x < cell; ++x) {
        if (canvas.At(x, y) == 0) continue;
        left = std::min(left, static_cast<int>(x));
        right = std::max(right, static_cast<int>(x));
      }
    }
    EXPECT_LE(left, static_cast<int>(cell) / 8) << cell;
    EXPECT_GE(right, static_cast<int>(cell - cell / 8 - 1)) << cell;
  }
}

TEST(GlyphRasterizer, AMissingFileOrAZeroHeightOpensNothing) {
  EXPECT_EQ(GlyphRasterizer::OpenFile(FontFaceFile{"/nonexistent/font.ttf"}, 32, FontStyle{}), nullptr);
  EXPECT_EQ(GlyphRasterizer::OpenFile(FontFaceFile{kDefaultFontFile}, 0, FontStyle{}), nullptr);
}

}  // namespace
}  // namespace kwal::platform
