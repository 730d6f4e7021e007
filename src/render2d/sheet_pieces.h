#pragma once
// Two pieces that the film and panel sheets share: the centred film (a
// square picture in the top-left corner of its texture) and the stretched
// three-piece bar (two caps of their own width around one stretched middle).

#include <cstdint>

#include "render2d/screen_sheet.h"

namespace kwal {

// A square of side `side` x scale centred on x, y (anchor centre) showing
// the top-left `side` texels of the row's texture, UV (0, 0)-(side / 255,
// side / 255): the film pictures are authored for a 255-texel span.
void DrawSheetFilm(ScreenSheet& sheet, int row, float side, float x, float y, float z, float scale,
                   uint32_t argb);

// Rows first, first + 1 and first + 2, all h high, anchor top left: the left
// cap `cap` wide at x, the middle `middle_w` wide at x + cap, the right cap
// at x + w - cap. Each piece is skipped alone when its texture is missing.
void DrawSheetStretchedBar(ScreenSheet& sheet, int first_row, float cap, float x, float y, float w,
                           float middle_w, float h, float z, uint32_t argb);

}  // namespace kwal
