/*
 * Builds larger screen shapes out of single texture rectangles: the functions fetch their pieces
 * with sheet.Row, work out positions and sizes, and hand them to the rectangle routines, which
 * ignore a null texture. A missing piece thus leaves a gap while the rest keeps its place. All
 * pieces of one shape share z and colour.
 */
#include "render2d/sheet_shapes.h"

#include "render2d/sheet_rects.h"

namespace kwal {
namespace {

constexpr float kTile = 16.0f;

// ceil(n / 16) for any sign (n / 16 truncates toward zero).
int32_t CeilTiles(int32_t n) { return n > 0 ? (n + 15) / 16 : n / 16; }

}  // namespace

void DrawSheetCropped(ScreenSheet& sheet, int row, float tex_w, float tex_h, float x, float y, float z,
                      float w, float h, uint32_t argb, uint32_t anchor_flags) {
  // The UV edge is the shown share of the authored size: 64 of 256 pixels gives 0.25. tex_w and
  // tex_h must not be zero.
  DrawTextureRectUV(argb, sheet.Row(row), x, y, z, w, h, anchor_flags, 0.0f, 0.0f, w / tex_w, h / tex_h);
}

void DrawSheetBar(ScreenSheet& sheet, int first_row, float x, float y, float w, float h, float z,
                  uint32_t argb) {
  KzTexture* left = sheet.Row(first_row);
  KzTexture* middle = sheet.Row(first_row + 1);
  KzTexture* right = sheet.Row(first_row + 2);
  DrawTextureRect(argb, left, x, y, z, kTile, h, kAnchorTopLeft);
  // A width of 100 leaves 68, so 5 tiles reach x + 96 while the right cap starts at x + 84. At 32
  // or less the count is zero or negative and only the caps are drawn.
  const int32_t tiles = CeilTiles(static_cast<int32_t>(w) - 32);
  for (int32_t i = 0; i < tiles; ++i) {
    DrawTextureRect(argb, middle, x + kTile + kTile * static_cast<float>(i), y, z, kTile, h, kAnchorTopLeft);
  }
  DrawTextureRect(argb, right, x + w - kTile, y, z, kTile, h, kAnchorTopLeft);
}

void DrawSheetTileFrame(ScreenSheet& sheet, int first_row, float x, float y, float w, float h, float z,
                        uint32_t argb) {
  KzTexture* pieces[9];
  for (int i = 0; i < 9; ++i) pieces[i] = sheet.Row(first_row + i);
  const auto rows = static_cast<int32_t>(h / kTile);
  const auto middle = static_cast<int32_t>((w - 32.0f) / kTile);
  for (int32_t r = 0; r < rows; ++r) {
    const int triple = r == 0 ? 0 : (r == rows - 1 && rows > 2 ? 2 : 1);
    KzTexture* const* piece = &pieces[triple * 3];
    const float row_y = y + kTile * static_cast<float>(r);
    DrawTextureRect(argb, piece[0], x, row_y, z, kTile, kTile, kAnchorTopLeft);
    for (int32_t c = 0; c < middle; ++c) {
      DrawTextureRect(argb, piece[1], x + kTile * static_cast<float>(c + 1), row_y, z, kTile, kTile,
                      kAnchorTopLeft);
    }
    DrawTextureRect(argb, piece[2], x + kTile * static_cast<float>(middle + 1), row_y, z, kTile, kTile,
                    kAnchorTopLeft);
  }
}

int NineSliceTileCount(int32_t length) { return CeilTiles(length); }

// A length of 40 gives tiles of 16, 8 and 16: the short one sits before the last so that the last
// keeps its full size. A length of 1 to 15 gives a single tile of 16, as there is no
// second-to-last one to shorten.
float NineSliceTileSize(int32_t length, int index) {
  const int count = NineSliceTileCount(length);
  const int32_t remainder = length % 16;
  if (remainder != 0 && count >= 2 && index == count - 2) return static_cast<float>(remainder);
  return kTile;
}

void DrawSheetNineSlice(ScreenSheet& sheet, int first_row, float x, float y, float w, float h, float z,
                        uint32_t argb) {
  KzTexture* pieces[9];
  for (int i = 0; i < 9; ++i) pieces[i] = sheet.Row(first_row + i);
  const auto middle_width = static_cast<int32_t>(w - 32.0f);
  const auto height = static_cast<int32_t>(h);
  const int columns = NineSliceTileCount(middle_width);
  const int rows = NineSliceTileCount(height);
  float row_y = y;
  for (int r = 0; r < rows; ++r) {
    // Triple 0 top, 1 middle, 2 bottom; a box of two rows has no bottom.
    const int triple = r == 0 ? 0 : (r == rows - 1 && rows > 2 ? 2 : 1);
    KzTexture* const* piece = &pieces[triple * 3];
    const float row_h = NineSliceTileSize(height, r);
    DrawTextureRect(argb, piece[0], x, row_y, z, kTile, row_h, kAnchorTopLeft);
    float column_x = x + kTile;
    for (int c = 0; c < columns; ++c) {
      const float column_w = NineSliceTileSize(middle_width, c);
      DrawTextureRect(argb, piece[1], column_x, row_y, z, column_w, row_h, kAnchorTopLeft);
      column_x += column_w;
    }
    // column_x has summed the real tile widths: for w = 90 they are 16, 16, 10 and 16, which puts
    // this piece at x + 74 and its end at x + 90.
    DrawTextureRect(argb, piece[2], column_x, row_y, z, kTile, row_h, kAnchorTopLeft);
    row_y += row_h;
  }
}

void DrawSheetDigits(ScreenSheet& sheet, int64_t value, int digits, bool leading_zeros, int first_digit_row,
                     float digit_width, float dx, float x, float y, float z, float scale, uint32_t argb) {
  if (digits <= 0) return;
  // Eighteen digits are the most a 64-bit value holds.
  if (digits > 18) digits = 18;
  // power becomes the weight of the first digit, 10^(digits - 1); at 18 digits the limit of 10^18
  // - 1 still fits int64_t.
  int64_t power = 1;
  for (int i = 1; i < digits; ++i) power *= 10;
  const int64_t limit = power * 10 - 1;
  if (value < 0) value = 0;
  if (value > limit) value = limit;
  bool drawn = false;
  float digit_x = x;
  for (int i = 0; i < digits; ++i, power /= 10) {
    const int digit = static_cast<int>(value / power % 10);
    const bool last = i == digits - 1;
    // Once a digit is drawn, later zeros show: without leading zeros, 305 in five digits skips two
    // positions, then draws 3, 0 and 5 at x + 2 dx, x + 3 dx and x + 4 dx. A value of 0 shows one
    // zero, in the last position.
    if (digit != 0 || drawn || leading_zeros || last) {
      DrawTextureRect(argb, sheet.Row(first_digit_row + digit), digit_x, y, z, scale * digit_width,
                      scale * 32.0f, kAnchorTopLeft);
      drawn = true;
    }
    digit_x += dx;
  }
}

}  // namespace kwal
