/*
 * Draws the player selection screen from its own texture sheet and, for the large panel, from the
 * menu sheet. Simple elements are single rows drawn by DrawRow; frames, input boxes and scores are
 * put together from several rows side by side. The panel is two menu boxes joined by a column of
 * tiles listed in kJoinPieces, which is why this sheet holds the menu sheet as its companion.
 */
#include "render2d/player_select_sheet.h"

#include <cmath>

#include "render2d/menu_sheet.h"
#include "render2d/sheet_pieces.h"
#include "render2d/sheet_rects.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kPlayerSelectSheetRows> kPlayerSelectSheetRowNames = {
    // 0-1: character pictures that no element draws
    "chara00", "chara01",
    // 2-5
    "dataframe_00", "dataframe_01", "dataframe_02", "nodataframe",
    // 6-14
    "playersel", "onlineplayer", "newplayer", "playermake", "up", "down", "linegraph", "linegraph_s", "namebox",
    // 15-16
    "net_name01", "net_name02",
    // 17-19
    "inputbox01", "inputbox02", "inputbox03",
    // 20-29
    "score0", "score1", "score2", "score3", "score4", "score5", "score6", "score7", "score8", "score9",
    // 30
    "scorebar",
};
// clang-format on

namespace {

// Positions in kPlayerSelectSheetRowNames. The digits must stay consecutive from 0 to 9, as a
// score digit is added straight to kScoreDigits.
enum PlayerSelectRow {
  kDataFrame = 2,
  kNoDataFrame = 5,
  kTitle = 6,
  kMakeLabel = 9,
  kNetNames = 15,
  kInputBox = 17,
  kScoreDigits = 20,
  kScoreBar = 30,
};

void DrawRow(int row, uint32_t argb, float x, float y, float z, float w, float h) {
  DrawTextureRect(argb, PlayerSelectSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

// A joining piece of the panel: a menu row repeated over its rectangle.
struct JoinPiece {
  // A row of the menu sheet, not of this one.
  int menu_row;
  // Top and bottom edge, measured down from the panel's top.
  float from, to;
  uint32_t flags;
};

constexpr uint32_t kWrapV = 0x105;
constexpr uint32_t kWrapUV = 0x145;
// Each piece starts where the one before ends, so the column has no gaps from 0 to 368. The pieces
// at 96 and 160 match the top and bottom 16 pixels of the right box, which spans 96 to 176.
constexpr JoinPiece kJoinPieces[] = {
    {kMenuMesGRows + 2, 0, 16, kAnchorTopLeft},     {kMenuMesGRows + 5, 16, 96, kWrapV},
    {kMenuMesGRows + 9, 96, 112, kAnchorTopLeft},   {kMenuMesGRows + 4, 112, 160, kWrapUV},
    {kMenuMesGRows + 10, 160, 176, kAnchorTopLeft}, {kMenuMesGRows + 5, 176, 352, kWrapV},
    {kMenuMesGRows + 8, 352, 368, kAnchorTopLeft},
};

}  // namespace

ScreenSheet& PlayerSelectSheet() {
  static const NamedSheetRows rows(kPlayerSelectSheetArchive, "kwal_spr_playerselect_",
                                   kPlayerSelectSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireMenuSheet,
                                         .release_companions = ReleaseMenuSheet});
  return sheet;
}

void AcquirePlayerSelectSheet() { PlayerSelectSheet().Acquire(); }
void ReleasePlayerSelectSheet() { PlayerSelectSheet().Release(); }
bool LoadPlayerSelectSheet() { return PlayerSelectSheet().Load(); }
void UnloadPlayerSelectSheet() { PlayerSelectSheet().Unload(); }

void DrawPlayerSelectTitle(float x, float y, float z) { DrawRow(kTitle, kOpaqueWhite, x, y, z, 256, 32); }

void DrawPlayerSelectMakeLabel(float x, float y, float z) {
  DrawTextureNative(PlayerSelectSheet().Row(kMakeLabel), x, y, z, 1.0f, kAnchorTopLeft);
}

void DrawPlayerSelectNetName(int index, float x, float y, float z) {
  DrawRow(kNetNames + index, kOpaqueWhite, x, y, z, 256, 64);
}

void DrawPlayerSelectScore(int value, float x, float y, float z, uint32_t argb) {
  DrawRow(kScoreBar, argb, x, y, z, 128, 16);
  const int shown = value > 0 ? value : 0;
  // At most three digits are drawn, so 1234 shows as 234; zero and negative values show a single
  // 0.
  const int digits = shown >= 100 ? 3 : (shown < 10 ? 1 : 2);
  int rest = shown;
  // Runs from the units leftwards, each digit 22 further left and 2 lower. For 305 the 5 is at x +
  // 46, y - 36, the 0 at x + 24, y - 34 and the 3 at x + 2, y - 32.
  for (int i = 0; i < digits; ++i, rest /= 10) {
    DrawRow(kScoreDigits + rest % 10, argb, x + 46 - 22.0f * i, y - 36 + 2.0f * i, z, 32, 64);
  }
}

void DrawPlayerSelectDataFrame(uint32_t argb, float x, float y, float z, float w) {
  // Two caps of 16 come off the width and the middle is cut to whole pixels: w 300.5 gives 268.
  DrawSheetStretchedBar(PlayerSelectSheet(), kDataFrame, 16, x, y, w, std::trunc(w - 32), 128, z, argb);
}

void DrawPlayerSelectNoDataFrame(float x, float y, float z, uint32_t argb) {
  DrawRow(kNoDataFrame, argb, x, y, z, 512, 128);
}

void DrawPlayerSelectInputBox(float x, float y, float z, float w, float h) {
  DrawRow(kInputBox, kInputBoxColour, x, y, z, 8, h);
  // The middle is tiled in whole 8-wide pieces, so the box can end up to 8 pixels short of w: 100
  // gives 10 pieces and a box 96 wide. Below 24 only the two caps remain.
  int middle = static_cast<int>(std::trunc(w - 16)) / 8;
  if (middle < 0) middle = 0;
  float piece_x = x + 8;
  for (int i = 0; i < middle; ++i, piece_x += 8) DrawRow(kInputBox + 1, kInputBoxColour, piece_x, y, z, 8, h);
  // piece_x has moved past the last middle piece, so the right cap joins it directly.
  DrawRow(kInputBox + 2, kInputBoxColour, piece_x, y, z, 8, h);
}

void DrawPlayerSelectPanel(float x, float y, float z) {
  DrawMenuOpenBox(kMenuMesGRows, x, y, 158, 368, z, true, false);
  // Starts 16 pixels inside the left box's right edge, at 158; the joining column below covers
  // that shared strip.
  DrawMenuOpenBox(kMenuMesGRows, x + 142, y + 96, 406, 80, z, false, true);
  for (const JoinPiece& piece : kJoinPieces) {
    const float h = piece.to - piece.from;
    // The texture repeats every 16 pixels, so v runs to h / 16: the piece from 16 to 96 shows it 5
    // times. Pieces taller than 16 therefore need one of the wrap flags.
    DrawTextureRectUV(kOpaqueWhite, MenuSheet().Row(piece.menu_row), x + 142, y + piece.from, z, 16, h,
                      piece.flags, 0.0f, 0.0f, 1.0f, h / 16);
  }
}

}  // namespace kwal
