#pragma once
// The draw shapes that several sheets share, over a sheet's rows: each loads
// the rows it uses when their slots are empty and skips a piece whose
// texture is missing. Sizes 16 and 32 are pixels of the sheets' artwork.

#include <cstdint>

#include "render2d/screen_sheet.h"

namespace kwal {

// Cropped: the texture is authored tex_w x tex_h; only its top-left w x h
// part shows, unscaled.
void DrawSheetCropped(ScreenSheet& sheet, int row, float tex_w, float tex_h, float x, float y, float z,
                      float w, float h, uint32_t argb, uint32_t anchor_flags);

// Three-piece bar of rows left, middle, right (all h high): the left cap
// 16 wide at x, ceil((trunc(w) - 32) / 16) middle tiles from x + 16, the
// right cap 16 wide at x + w - 16 (the last tile may run under it).
void DrawSheetBar(ScreenSheet& sheet, int first_row, float x, float y, float w, float h, float z,
                  uint32_t argb);

// Nine-slice box of nine consecutive rows (top-left, top, top-right, left,
// centre, right, bottom-left, bottom, bottom-right) with 16-pixel borders and
// partial tiles. The middle has ceil(trunc(w - 32) / 16) columns and the box
// ceil(trunc(h) / 16) rows, each 16 except the second-to-last, which takes
// the remainder. The first row is drawn with the top pieces, the last with
// the bottom ones (a box of two rows draws its second with the middle ones).
void DrawSheetNineSlice(ScreenSheet& sheet, int first_row, float x, float y, float w, float h, float z,
                        uint32_t argb);

// Frame of nine consecutive rows in whole 16 x 16 tiles: n = trunc(h / 16)
// rows from y down, each with its left piece at x, trunc((w - 32) / 16)
// middle pieces from x + 16 and its right piece after them; row 0 the top
// triple, the last row (of three or more) the bottom triple, the others the
// middle one. Sizes that are not multiples of 16 are cut down to whole tiles.
void DrawSheetTileFrame(ScreenSheet& sheet, int first_row, float x, float y, float w, float h, float z,
                        uint32_t argb);
// Digit string: the value (0 or more) held to 10^digits - 1, drawn from the
// most significant digit, each (scale x digit_width) by (scale x 32) at the
// running x, anchor top left, x advancing by dx per position. Zeros before
// the first drawn digit are skipped (their positions still advance) unless
// leading zeros are asked for or it is the last digit.
void DrawSheetDigits(ScreenSheet& sheet, int64_t value, int digits, bool leading_zeros, int first_digit_row,
                     float digit_width, float dx, float x, float y, float z, float scale, uint32_t argb);

// The columns (or rows) of a nine-slice side of `length` pixels: how many
// and the size of each.
int NineSliceTileCount(int32_t length);
float NineSliceTileSize(int32_t length, int index);

}  // namespace kwal
