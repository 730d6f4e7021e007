/*
 * Turns film and bar measurements into textured rectangles, taking each row's texture from the
 * sheet, which loads it when needed.
 */
#include "render2d/sheet_pieces.h"

#include "render2d/sheet_rects.h"

namespace kwal {

void DrawSheetFilm(ScreenSheet& sheet, int row, float side, float x, float y, float z, float scale,
                   uint32_t argb) {
  // Scale enlarges the square but not the part of the texture shown: side 72 always ends at UV 72
  // / 255, about 0.28.
  const float extent = side / 255.0f;
  DrawTextureRectUV(argb, sheet.Row(row), x, y, z, side * scale, side * scale, kAnchorCentre, 0.0f, 0.0f,
                    extent, extent);
}

void DrawSheetStretchedBar(ScreenSheet& sheet, int first_row, float cap, float x, float y, float w,
                           float middle_w, float h, float z, uint32_t argb) {
  DrawTextureRect(argb, sheet.Row(first_row), x, y, z, cap, h, kAnchorTopLeft);
  DrawTextureRect(argb, sheet.Row(first_row + 1), x + cap, y, z, middle_w, h, kAnchorTopLeft);
  // Placed from w, not middle_w, so the pieces meet only when middle_w is w - 2 x cap: 68 for w
  // 100 and cap 16.
  DrawTextureRect(argb, sheet.Row(first_row + 2), x + w - cap, y, z, cap, h, kAnchorTopLeft);
}

}  // namespace kwal
