/*
 * Draws one row of the game sheet, untinted, as a top-left anchored quad.
 */
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"

namespace kwal {

void DrawGameSheetPicture(int picture, float x, float y, float z, float w, float h) {
  DrawTextureRect(kOpaqueWhite, GameSheet().Row(picture), x, y, z, w, h, kAnchorTopLeft);
}

}  // namespace kwal
