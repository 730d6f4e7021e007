/*
 * Draws the shared menu window art by turning each request into textured rectangles taken from one
 * lazily loaded sheet. A row number names one picture, and art made of several pieces lies in
 * consecutive rows, so the box, bar and board routines work from a first row and offsets to it.
 * Box routines choose a row family and pass it to the nine-slice, tile-frame or glow helpers,
 * which all draw from the sheet that MenuSheet returns. The row numbers here and in the header
 * must stay in step with the order of the name table.
 */
#include "render2d/menu_sheet.h"

#include <cmath>

#include "engine/angle_math.h"
#include "render2d/sheet_rects.h"
#include "render2d/sheet_shapes.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kMenuSheetRows> kMenuSheetRowNames = {
    "cursor_l", "cursor_t", "cursor_r", "cursor_d", "film_cursor01", "film_cursor02", "film_cursor03",
    "film_cursor04", "film_cursor_l", "mesbox00", "mesbox01", "mesbox02", "mesbox03", "mesbox04",
    "mesbox05", "mesbox06", "mesbox07", "mesbox08", "mesboxrline_o00", "mesboxrline_o01", "mesboxrline_o02",
    "mesboxrline_o03", "mesboxrline_o04", "mesboxrline_o05", "mesboxrline_o06", "mesboxrline_o07",
    "mesboxrline_o08", "mesboxrline_w00", "mesboxrline_w01", "mesboxrline_w02", "mesboxrline_w03",
    "mesboxrline_w04", "mesboxrline_w05", "mesboxrline_w06", "mesboxrline_w07", "mesboxrline_w08",
    "mesbox_b00", "mesbox_b01", "mesbox_b02", "mesbox_b03", "mesbox_b04", "mesbox_b05", "mesbox_b06",
    "mesbox_b07", "mesbox_b08", "mesbox_w00", "mesbox_w01", "mesbox_w02", "mesbox_w03", "mesbox_w04",
    "mesbox_w05", "mesbox_w06", "mesbox_w07", "mesbox_w08", "mesone_g_00", "mesone_g_01", "mesone_g_02",
    "mesone_g_03", "mesone_g_04", "mesone_g_05", "mesone_g_06", "mesone_g_07", "mesone_g_08", "mesone_g_09",
    "mesone_g_10", "mes_blur_b_00", "mes_blur_b_01", "mes_blur_b_02", "mes_blur_b_03", "mes_blur_b_04",
    "mes_blur_b_05", "mes_blur_b_06", "mes_blur_b_07", "mes_blur_b_08", "mes_blur_s_00", "mes_blur_s_01",
    "mes_blur_s_02", "mes_blur_s_03", "mes_blur_s_04", "mes_blur_s_05", "mes_blur_s_06", "mes_blur_s_07",
    "mes_blur_s_08", "mes_blur_w_00", "mes_blur_w_01", "mes_blur_w_02", "mes_blur_w_03", "mes_blur_w_04",
    "mes_blur_w_05", "mes_blur_w_06", "mes_blur_w_07", "mes_blur_w_08", "mes_blur_y_00", "mes_blur_y_01",
    "mes_blur_y_02", "mes_blur_y_03", "mes_blur_y_04", "mes_blur_y_05", "mes_blur_y_06", "mes_blur_y_07",
    "mes_blur_y_08", "mes_b_00", "mes_b_01", "mes_b_02", "mes_b_03", "mes_b_04", "mes_b_05", "mes_b_06",
    "mes_b_07", "mes_b_08", "mes_b_09", "mes_b_10", "mes_g_00", "mes_g_01", "mes_g_02", "mes_g_03",
    "mes_g_04", "mes_g_05", "mes_g_06", "mes_g_07", "mes_g_08", "mes_g_09", "mes_g_10", "mes_g_00_b",
    "mes_g_01_b", "mes_g_02_b", "mes_g_03_b", "mes_g_04_b", "mes_g_05_b", "mes_g_06_b", "mes_g_07_b",
    "mes_g_08_b", "mes_gw_00", "mes_gw_01", "mes_gw_02", "mes_gw_03", "mes_gw_04", "mes_gw_05", "mes_gw_06",
    "mes_gw_07", "mes_gw_08", "mes_n_00", "mes_n_01", "mes_n_02", "mes_n_03", "mes_n_04", "mes_n_05",
    "mes_n_06", "mes_n_07", "mes_n_08", "mes_w_00", "mes_w_01", "mes_w_02", "mes_w_03", "mes_w_04",
    "mes_w_05", "mes_w_06", "mes_w_07", "mes_w_08", "mes_w_09", "mes_w_10", "mes_y_00", "mes_y_01",
    "mes_y_02", "mes_y_03", "mes_y_04", "mes_y_05", "mes_y_06", "mes_y_07", "mes_y_08", "mes_y_09",
    "mes_y_10", "mesone_y_00", "mesone_y_01", "mesone_y_02", "mesone_y_03", "mesone_y_04", "mesone_y_05",
    "mesone_y_06", "mesone_y_07", "mesone_y_08", "navibox00", "navibox01", "navibox02", "navibox03",
    "navibox04", "navibox05", "navibox06", "navibox07", "navibox08", "naviboxdown", "naviboxleft",
    "naviboxup", "player_board01", "player_board02", "player_board03", "cursor", "yes", "no",
    "selectcursor01", "selectcursor02", "selectcursor03", "titlebase_b01", "titlebase_b02", "titlebase_b03",
    "titlebase_g01", "titlebase_g02", "titlebase_g03", "titlebase_k01", "titlebase_k02", "titlebase_k03",
    "titlebase_o01", "titlebase_o02", "titlebase_o03", "modename_g", "modename_b",
};
// clang-format on

namespace {

// Each value is a position in kMenuSheetRowNames, so inserting or moving a name there shifts the
// values after it. For art of several pieces the drawing code adds the piece's offset to the first
// row: kTitleBaseG = 205 stands for 205 to 207.
enum MenuRow {
  kArrows = 0,
  kFilmCorners = 4,
  kFilmCursor = 8,
  kNaviBox = 181,
  // The nine box pieces end at row 189; naviboxdown, naviboxleft and naviboxup follow at 190 to
  // 192 and are loaded with them.
  kNaviBoxLast = 192,
  kPlayerBoard = 193,
  kYesNoCursor = 196,
  kYes = 197,
  kSelectCursor = 199,
  kTitleBaseB = 202,
  kTitleBaseG = 205,
  kTitleBaseK = 208,
  kTitleBaseO = 211,
  kModeNameG = 214,
  kModeNameB = 215,
};

// Anchor top left; wrap addressing in u (0x40) and v (0x100); additive
// blending (0x8000).
constexpr uint32_t kWrapU = 0x45;
constexpr uint32_t kWrapV = 0x105;
constexpr uint32_t kWrapUV = 0x145;
constexpr uint32_t kGlowFlags = 0x8145;
constexpr float kTile = 16.0f;
constexpr float kGlowCorner = 32.0f;
// Half of kGlowCorner, so a glow corner is centred on the box's corner: 16 pixels of it outside
// and 16 inside.
constexpr float kGlowOutside = 16.0f;
constexpr float kTitleBaseHeight = 64.0f;
// The yes/no cursor's middle piece uses this width too, so the bar follows the labels if it
// changes.
constexpr float kYesNoWidth = 82.0f;
constexpr float kYesNoHeight = 17.0f;

void DrawRow(int row, uint32_t argb, float x, float y, float z, float w, float h, uint32_t flags) {
  DrawTextureRect(argb, MenuSheet().Row(row), x, y, z, w, h, flags);
}

// Limits below 1 crop the picture, as for the yes and no labels; whole numbers above 1 together
// with a wrap flag repeat it, as in the open boxes.
void DrawRowUV(int row, uint32_t argb, float x, float y, float z, float w, float h, uint32_t flags, float u0,
               float v0, float u1, float v1) {
  DrawTextureRectUV(argb, MenuSheet().Row(row), x, y, z, w, h, flags, u0, v0, u1, v1);
}

// Draws the box first and then, if asked, its glow at the same z and in the same colour, so both
// fade together with alpha.
void DrawBoxWithGlow(int box_rows, int glow_rows, float x, float y, float w, float h, float z, float alpha,
                     bool glow) {
  const uint32_t colour = WhiteWithAlpha(alpha);
  DrawMenuNineSlice(box_rows, x, y, w, h, z, colour);
  if (glow) {
    // Moving the corner out by 16 and adding 32 to each size keeps the glow centred on the box: a
    // 200 x 100 box at (50, 40) gets a 232 x 132 glow at (34, 24).
    DrawMenuGlow(glow_rows, x - kGlowOutside, y - kGlowOutside, w + 2 * kGlowOutside, h + 2 * kGlowOutside, z,
                 colour);
  }
}

void DrawRLineBox(int first_row, float x, float y, float w, float h, float z, float alpha) {
  DrawSheetTileFrame(MenuSheet(), first_row, x, y, w, h, z, WhiteWithAlpha(alpha));
}

void DrawTitleBase(int first_row, float x, float y, float w, float z, float alpha) {
  DrawSheetBar(MenuSheet(), first_row, x, y, w, kTitleBaseHeight, z, WhiteWithAlpha(alpha));
}

}  // namespace

// Both objects are built on the first call and kept until the program ends. The row list is
// declared before the sheet made from it, so it is built first and destroyed last; keep that
// order. The mask's acquire and release are handed over as a pair, so that neither is set without
// the other.
ScreenSheet& MenuSheet() {
  static const NamedSheetRows rows(kMenuSheetArchive, "kwal_spr_menu_", kMenuSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .has_request_entry = true,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireMenuSheet() { MenuSheet().Acquire(); }
void ReleaseMenuSheet() { MenuSheet().Release(); }
bool LoadMenuSheet() { return MenuSheet().Load(); }
void UnloadMenuSheet() { MenuSheet().Unload(); }
void RequestMenuTexture(int row) { MenuSheet().Request(row); }

// Takes a packed colour rather than an alpha, so a caller can tint the box; the box routines of
// this sheet pass white with their alpha.
void DrawMenuNineSlice(int first_row, float x, float y, float w, float h, float z, uint32_t argb) {
  DrawSheetNineSlice(MenuSheet(), first_row, x, y, w, h, z, argb);
}

void DrawMenuMesBox(float x, float y, float w, float h, float z, float alpha, bool glow) {
  DrawBoxWithGlow(kMenuMesBoxRows, kMenuGlowGRows, x, y, w, h, z, alpha, glow);
}

void DrawMenuMesBoxW(float x, float y, float w, float h, float z, float alpha, bool glow) {
  DrawBoxWithGlow(kMenuMesBoxWRows, kMenuGlowWRows, x, y, w, h, z, alpha, glow);
}

void DrawMenuMesBoxB(float x, float y, float w, float h, float z, float alpha) {
  DrawMenuNineSlice(kMenuMesBoxBRows, x, y, w, h, z, WhiteWithAlpha(alpha));
}

// Has no glow switch, unlike its yellow counterpart DrawMenuMesOneY: the glow is always drawn, and
// it is the same family that DrawMenuMesBox uses.
void DrawMenuMesOneG(float x, float y, float w, float h, float z, float alpha) {
  DrawBoxWithGlow(kMenuMesOneGRows, kMenuGlowGRows, x, y, w, h, z, alpha, true);
}

void DrawMenuMesOneY(float x, float y, float w, float h, float z, float alpha, bool glow) {
  DrawBoxWithGlow(kMenuMesOneYRows, kMenuGlowYRows, x, y, w, h, z, alpha, glow);
}

void DrawMenuMesG(float x, float y, float w, float h, float z, float alpha) {
  DrawMenuNineSlice(kMenuMesGRows, x, y, w, h, z, WhiteWithAlpha(alpha));
}

void DrawMenuMesB(float x, float y, float w, float h, float z, float alpha) {
  DrawMenuNineSlice(kMenuMesBRows, x, y, w, h, z, WhiteWithAlpha(alpha));
}

void DrawMenuMesY(float x, float y, float w, float h, float z, float alpha) {
  DrawMenuNineSlice(kMenuMesYRows, x, y, w, h, z, WhiteWithAlpha(alpha));
}

void DrawMenuRLineBoxW(float x, float y, float w, float h, float z, float alpha) {
  DrawRLineBox(kMenuRLineWRows, x, y, w, h, z, alpha);
}

void DrawMenuRLineBoxO(float x, float y, float w, float h, float z, float alpha) {
  DrawRLineBox(kMenuRLineORows, x, y, w, h, z, alpha);
}

// Lays the nine pieces out as a 3 x 3 grid of fixed corners and stretched middles. The size given
// is that of the glow itself, not of the box inside it, and should be at least 64 each way, or the
// middle sizes turn negative.
void DrawMenuGlow(int first_row, float x, float y, float w, float h, float z, uint32_t argb) {
  // Each entry is a start and a length. At w = 232 the columns are 32, 168 and 32 wide, which meet
  // without gap or overlap.
  const float columns[3][2] = {
      {x, kGlowCorner}, {x + kGlowCorner, w - 2 * kGlowCorner}, {x + w - kGlowCorner, kGlowCorner}};
  const float rows[3][2] = {
      {y, kGlowCorner}, {y + kGlowCorner, h - 2 * kGlowCorner}, {y + h - kGlowCorner, kGlowCorner}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Rows run left to right and then top to bottom, so the centre piece (r = 1, c = 1) is
      // first_row + 4.
      DrawRowUV(first_row + r * 3 + c, argb, columns[c][0], rows[r][0], z, columns[c][1], rows[r][1],
                kGlowFlags, 0.0f, 0.0f, 1.0f, 1.0f);
    }
  }
}

// The colour comes first here but last in DrawMenuGlow. Arguments in the wrong order would still
// compile, because integers and floats convert to each other silently.
void DrawMenuGlowG(uint32_t argb, float x, float y, float w, float h, float z) {
  DrawMenuGlow(kMenuGlowGRows, x, y, w, h, z, argb);
}

void DrawMenuGlowW(uint32_t argb, float x, float y, float w, float h, float z) {
  DrawMenuGlow(kMenuGlowWRows, x, y, w, h, z, argb);
}

void DrawMenuGlowY(uint32_t argb, float x, float y, float w, float h, float z) {
  DrawMenuGlow(kMenuGlowYRows, x, y, w, h, z, argb);
}

// Builds the box from 16-pixel edges and a middle that takes the rest. An open side leaves out its
// whole column, corners included, and the middle column is not widened to fill the space: with the
// left side open, drawing starts at x + 16.
void DrawMenuOpenBox(int first_row, float x, float y, float w, float h, float z, bool left_closed,
                     bool right_closed) {
  // Loads eleven rows, although the grid below uses only the first nine; the mes_g and mes_y
  // families that the wrappers pass both have eleven.
  for (int row = first_row; row <= first_row + 10; ++row) MenuSheet().LoadRow(row);
  const float columns[3][2] = {{x, kTile}, {x + kTile, w - 2 * kTile}, {x + w - kTile, kTile}};
  const float rows[3][2] = {{y, kTile}, {y + kTile, h - 2 * kTile}, {y + h - kTile, kTile}};
  const bool closed = left_closed && right_closed;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The middle column (c = 1) is never skipped, so a box open on both sides still draws its
      // top edge, centre and bottom edge.
      if (!closed && ((c == 0 && !left_closed) || (c == 2 && !right_closed))) continue;
      const float piece_w = columns[c][1];
      const float piece_h = rows[r][1];
      // Texture limits counted in tiles: a middle piece 68 pixels wide gives 4.25, and a 16-pixel
      // edge gives 1.
      float u1 = piece_w / kTile;
      float v1 = piece_h / kTile;
      uint32_t flags = kAnchorTopLeft;
      if (!closed) {
        // Whole tiles, so that the 16-pixel textures repeat cleanly.
        u1 = std::trunc(u1);
        // With a side open, the 4.25 tiles of a 68-pixel piece become 4, each stretched to 17
        // pixels. A middle piece needs at least 16 pixels to keep one whole tile, so the box needs
        // 48 each way.
        v1 = std::trunc(v1);
        const bool middle_column = c == 1;
        const bool middle_row = r == 1;
        // Wraps only along the directions in which a piece is longer than one tile: the top and
        // bottom edges in u, the side edges in v, the centre in both. Corners are exactly one tile
        // and need no wrapping.
        flags = middle_column && middle_row ? kWrapUV
                : middle_column             ? kWrapU
                : middle_row                ? kWrapV
                                            : kAnchorTopLeft;
      }
      DrawRowUV(first_row + r * 3 + c, kOpaqueWhite, columns[c][0], rows[r][0], z, piece_w, piece_h, flags,
                0.0f, 0.0f, u1, v1);
    }
  }
}

void DrawMenuMesGOpenBox(float x, float y, float w, float h, float z) {
  DrawMenuOpenBox(kMenuMesGRows, x, y, w, h, z, true, true);
}

void DrawMenuMesYOpenBox(float x, float y, float w, float h, float z) {
  DrawMenuOpenBox(kMenuMesYRows, x, y, w, h, z, true, true);
}

void DrawMenuTitleBaseB(float x, float y, float w, float z, float alpha) {
  DrawTitleBase(kTitleBaseB, x, y, w, z, alpha);
}
void DrawMenuTitleBaseG(float x, float y, float w, float z, float alpha) {
  DrawTitleBase(kTitleBaseG, x, y, w, z, alpha);
}
void DrawMenuTitleBaseK(float x, float y, float w, float z, float alpha) {
  DrawTitleBase(kTitleBaseK, x, y, w, z, alpha);
}
void DrawMenuTitleBaseO(float x, float y, float w, float z, float alpha) {
  DrawTitleBase(kTitleBaseO, x, y, w, z, alpha);
}

// The highlight bar is as high as one menu row of 32 with 4 above and below
// it: its user, the options screen, puts it 4 above rows that lie 39 apart,
// and the pictures' full 64 would cover half the next row. (The middle
// picture also fills the select bar, stretched to any height, so the bar's
// height is set here rather than in the pictures.)
constexpr float kSelectCursorHeight = 40.0f;

// Two 16-pixel caps with 8-pixel tiles between them, overlapping the caps so that no seam shows
// the background. The drawn width moves in steps of 8 and can differ from w by a few pixels: any w
// from 104 to 111 ends at x + 108.
void DrawMenuSelectCursor(float x, float y, float w, float z, float alpha) {
  const uint32_t colour = WhiteWithAlpha(alpha);
  DrawRow(kSelectCursor, colour, x, y, z, 16, kSelectCursorHeight, kAnchorTopLeft);
  // At w = 100 this gives 11 tiles, covering x + 4 to x + 92.
  const int tiles = static_cast<int>(std::trunc((w - 8.0f) / 8.0f));
  float tile_x = x + 4;
  for (int i = 0; i < tiles; ++i, tile_x += 8)
    DrawRow(kSelectCursor + 1, colour, tile_x, y, z, 8, kSelectCursorHeight, kAnchorTopLeft);
  // After the loop tile_x is one tile past the last, so stepping back 8 puts the cap over the last
  // tile: at w = 100 it covers x + 84 to x + 100. With w below 16 there are no tiles and the cap
  // lands at x - 4.
  DrawRow(kSelectCursor + 2, colour, tile_x - 8, y, z, 16, kSelectCursorHeight, kAnchorTopLeft);
}

void DrawMenuSelectBar(float x, float y, float w, float h, float z, float alpha) {
  DrawRow(kSelectCursor + 1, WhiteWithAlpha(alpha), x, y, z, w, h, kAnchorTopLeft);
}

// Masking makes any integer usable, so a caller can turn by adding or subtracting: 4 is left again
// and -1 is down. The anchor is the caller's choice, so x, y may be a corner or the centre of the
// arrow.
void DrawMenuCursorArrow(int direction, float x, float y, float alpha, float z, uint32_t anchor_flags) {
  DrawRow(kArrows + (direction & 3), WhiteWithAlpha(alpha), x, y, z, 32, 32, anchor_flags);
}

void DrawMenuYesNo(int label, float x, float y, float alpha, float z) {
  if (label != 0 && label != 1) return;
  // The label fills only the top-left 82 x 17 of a 128 x 32 picture, so the texture limits crop to
  // that part and the text keeps its own size.
  DrawRowUV(kYes + label, WhiteWithAlpha(alpha), x, y, z, kYesNoWidth, kYesNoHeight, kAnchorTopLeft, 0.0f,
            0.0f, kYesNoWidth / 128.0f, kYesNoHeight / 32.0f);
}

// Draws a 26-high bar around a label at the same x, y, from one picture cut into three: two
// 8-pixel ends outside the label and a middle slice stretched across its 82 pixels, 98 in all.
void DrawMenuYesNoCursor(int label, float x, float y, float alpha, float z) {
  const uint32_t colour = WhiteWithAlpha(alpha);
  constexpr float kHeight = 26.0f;
  constexpr float kV = 0.8125f;
  // The surplus height of 9 is halved as an integer, giving 4, so the bar stays on whole pixels:
  // it runs from y - 4 to y + 22 around a label that ends at y + 17.
  const float top = y - static_cast<float>(static_cast<int>(kHeight - kYesNoHeight) / 2);
  DrawRowUV(kYesNoCursor, colour, x - 8, top, z, 8, kHeight, kAnchorTopLeft, 0.0f, 0.0f, 0.0625f, kV);
  DrawRowUV(kYesNoCursor, colour, x, top, z, kYesNoWidth, kHeight, kAnchorTopLeft, 0.0625f, 0.0f, 0.125f, kV);
  DrawRowUV(kYesNoCursor, colour, x + kYesNoWidth, top, z, 8, kHeight, kAnchorTopLeft, 0.5390625f, 0.0f,
            0.59375f, kV);
}

void DrawMenuYesNoChoices(float x, float y, float gap, int chosen, float alpha, float z) {
  // Reduced to 0 or 1 because the value is also multiplied by the gap: without this, a choice of 5
  // would put the bar five gaps down.
  const int marked = chosen == 0 ? 0 : 1;
  // The labels stay fully opaque; alpha reaches only the cursor bar, so a pulse never dims the
  // text.
  DrawMenuYesNo(0, x, y, 1.0f, z);
  DrawMenuYesNo(1, x, y + gap, 1.0f, z);
  DrawMenuYesNoCursor(marked, x, y + gap * static_cast<float>(marked), alpha, z);
}

// Turns the sine's -1 to 1 into 0 to 1 and then into 0.75 to 1, so a sine of 0 gives 0.875. The
// angle moves by 1024 a step, which adds up to 65536 after 64 steps. The product is formed in 32
// bits, so steps must stay below 2,097,152.
float YesNoCursorPulse(std::int32_t step) {
  const float wave = (KzSin(static_cast<Angle16>(step * 1024)) + 1.0f) / 2.0f;
  return 0.75f + 0.25f * wave;
}

// The three pieces together are w wide but start 48 left of x: at w = 400 they cover x - 48 to x +
// 16, on to x + 336, and on to x + 352. The middle gets w - 80, so w must be more than 80.
void DrawMenuNaviBox(int side, float x, float y, float w, float z, float alpha) {
  if (side < 0 || side > 2) return;
  for (int row = kNaviBox; row <= kNaviBoxLast; ++row) MenuSheet().LoadRow(row);
  const uint32_t colour = WhiteWithAlpha(alpha);
  DrawRow(kNaviBox, colour, x - 48, y, z, 64, 128, kAnchorTopLeft);
  DrawRow(kNaviBox + 1, colour, x + 16, y, z, w - 80, 128, kAnchorTopLeft);
  DrawRow(kNaviBox + 2, colour, x + w - 64, y, z, 16, 128, kAnchorTopLeft);
}

// Stacks 8-pixel strips: a top, repeated middles and a bottom. The height is rounded down to a
// multiple of 8, and h should be at least 16, the height of the two end strips.
void DrawMenuPlayerBoard(float x, float y, float h, float z) {
  DrawRow(kPlayerBoard, kOpaqueWhite, x, y, z, 128, 8, kAnchorTopLeft);
  // At h = 100 this gives (100 - 16) / 8 = 10 middles, so the bottom strip starts at y + 88 and
  // the board ends at y + 96.
  const int pieces = (static_cast<int>(std::trunc(h)) - 16) / 8;
  for (int i = 1; i <= pieces; ++i) {
    DrawRow(kPlayerBoard + 1, kOpaqueWhite, x, y + 8.0f * static_cast<float>(i), z, 128, 8, kAnchorTopLeft);
  }
  DrawRow(kPlayerBoard + 2, kOpaqueWhite, x, y + 8.0f * static_cast<float>(pieces + 1), z, 128, 8,
          kAnchorTopLeft);
}

// Here x, y is the centre of the framed area. Corners are drawn about their own centres, so the
// inset of half a corner brings their outer edges flush with the area: at w = 200 the left centre
// is x - 73 and its edge x - 100. Below 108 in either size the corners overlap.
void DrawMenuFilmCorners(float x, float y, float w, float h, float z, float alpha) {
  constexpr float kCorner = 54.0f;
  constexpr float kInset = 27.0f;
  constexpr float kUV = 0.857f;
  const float left = x - w / 2 + kInset;
  const float right = x + w / 2 - kInset;
  const float top = y - h / 2 + kInset;
  const float bottom = y + h / 2 - kInset;
  // The order must match film_cursor01 to film_cursor04, since the loop index picks both the place
  // and the picture.
  const float centres[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  for (int i = 0; i < 4; ++i) {
    DrawRowUV(kFilmCorners + i, WhiteWithAlpha(alpha), centres[i][0], centres[i][1], z, kCorner, kCorner,
              kAnchorCentre, 0.0f, 0.0f, kUV, kUV);
  }
}

void DrawMenuFilmCursor(float x, float y, float w, float h, float z, float alpha) {
  DrawRow(kFilmCursor, WhiteWithAlpha(alpha), x, y, z, w, h, kAnchorCentre);
}

// Anchored at the top centre, unlike the title plates: the 256-wide caption covers x - 128 to x +
// 128.
void DrawMenuModeNameG(float x, float y, float z, float alpha) {
  DrawRow(kModeNameG, WhiteWithAlpha(alpha), x, y, z, 256, 64, kAnchorTopCentre);
}

void DrawMenuModeNameB(float x, float y, float z, float alpha) {
  DrawRow(kModeNameB, WhiteWithAlpha(alpha), x, y, z, 256, 64, kAnchorTopCentre);
}

}  // namespace kwal
