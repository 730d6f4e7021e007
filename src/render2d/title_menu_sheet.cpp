/*
 * Draws the main menu's pictures from one lazy sheet whose rows fall into runs: films, messages,
 * mode names and background tiles. A drawing function adds its index to the start of a run and
 * passes the row to DrawCropped, which cuts the picture to the wanted fractions. The sheet is
 * built from the name table on first use.
 */
#include "render2d/title_menu_sheet.h"

#include "render2d/sheet_rects.h"

namespace kwal {

// In each group of four, "01" stands before "00".
const std::array<std::string_view, kTitleMenuSheetRows> kTitleMenuSheetTextures = {
    "kwal_spr_menu_film01.dds",         "kwal_spr_menu_film00.dds",
    "kwal_spr_menu_film02.dds",         "kwal_spr_menu_film03.dds",
    "kwal_spr_menu_mes01.dds",          "kwal_spr_menu_mes00.dds",
    "kwal_spr_menu_mes02.dds",          "kwal_spr_menu_mes03.dds",
    "kwal_spr_menu_modename01.dds",     "kwal_spr_menu_modename00.dds",
    "kwal_spr_menu_modename02.dds",     "kwal_spr_menu_modename03.dds",
    "kwal_spr_titlemenu_titlebg00.dds", "kwal_spr_titlemenu_titlebg01.dds",
    "kwal_spr_titlemenu_titlebg02.dds", "kwal_spr_titlemenu_titlebg03.dds",
    "kwal_spr_titlemenu_titlebg04.dds", "kwal_spr_titlemenu_titlebg05.dds",
};

namespace {

// First row of each run in kTitleMenuSheetTextures. Because of the order there, entry 0 shows the
// picture numbered 01 and entry 1 the one numbered 00.
constexpr int kFilms = 0;
constexpr int kMessages = 4;
constexpr int kModeNames = 8;
constexpr int kBackground = 12;
constexpr int kEntries = 4;
constexpr float kElementDepth = 0.0001f;

// The fractions shrink the rectangle and the texture range together, so a picture is uncovered
// rather than squeezed: 256 x 64 with fx 0.5 and fy 1 draws the left 128 x 64.
void DrawCropped(int row, float x, float y, float z, float w, float h, float alpha, float fx, float fy) {
  DrawTextureRectUV(WhiteWithAlpha(alpha), TitleMenuSheet().Row(row), x, y, z, w * fx, h * fy, kAnchorTopLeft,
                    0.0f, 0.0f, fx, fy);
}

}  // namespace

ScreenSheet& TitleMenuSheet() {
  static const std::array<SheetRow, kTitleMenuSheetRows> rows = [] {
    std::array<SheetRow, kTitleMenuSheetRows> table{};
    for (int i = 0; i < kTitleMenuSheetRows; ++i)
      table[i] = {kTitleMenuSheetArchive, kTitleMenuSheetTextures[i]};
    return table;
  }();
  static ScreenSheet sheet(rows, {.policy = SheetLoadPolicy::kLazy});
  return sheet;
}

void AcquireTitleMenuSheet() { TitleMenuSheet().Acquire(); }
void ReleaseTitleMenuSheet() { TitleMenuSheet().Release(); }
bool LoadTitleMenuSheet() { return TitleMenuSheet().Load(); }
void UnloadTitleMenuSheet() { TitleMenuSheet().Unload(); }

void DrawTitleMenuFilm(int index, float x, float y, float alpha) {
  if (index < 0 || index >= kEntries) return;
  DrawCropped(kFilms + index, x, y, kElementDepth, 64, 64, alpha, 1, 1);
}

void DrawTitleMenuMessage(int index, float x, float y, float alpha, float fx, float fy) {
  if (index < 0 || index >= kEntries) return;
  DrawCropped(kMessages + index, x, y, kElementDepth, 256, 64, alpha, fx, fy);
}

void DrawTitleMenuModeName(int index, float x, float y, float alpha, float fx, float fy) {
  if (index < 0 || index >= kEntries) return;
  DrawCropped(kModeNames + index, x, y, kElementDepth, 256, 64, alpha, fx, fy);
}

void DrawTitleMenuBackground(float x, float y, float z, float fx, float fy, float alpha) {
  constexpr float kTileWidths[6] = {256, 256, 128, 256, 256, 128};
  constexpr float kTileHeight = 256;
  // Fetches the six tiles before the first is drawn, so that lazy loading does not fall between
  // one tile and the next.
  for (int i = 0; i < 6; ++i) TitleMenuSheet().LoadRow(kBackground + i);
  float tile_x = x;
  float tile_y = y;
  for (int i = 0; i < 6; ++i) {
    // Tile 3 starts the lower row, back at the left edge.
    if (i == 3) {
      tile_x = x;
      tile_y = y + kTileHeight;
    }
    DrawCropped(kBackground + i, tile_x, tile_y, z, kTileWidths[i], kTileHeight, alpha, fx, fy);
    // Advances by the full width even when fx is below 1, so cropped tiles leave gaps: the columns
    // start at x, x + 256 and x + 512.
    tile_x += kTileWidths[i];
  }
}

}  // namespace kwal
