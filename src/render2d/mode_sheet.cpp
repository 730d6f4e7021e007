/*
 * Turns a mode number into rows of the mode sheet and draws that mode's picture panels and
 * caption, plus the cursor of the selection screens. The row functions hold the whole mapping, and
 * the draw routines check the mode first because those functions answer -1 for an unknown one.
 * Films are placed by their top-left corner at scale 1 but drawn about their centre, so scaling
 * leaves the centre in place.
 */
#include "render2d/mode_sheet.h"

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kModeSheetRows> kModeSheetRowNames = {
    // 0-1
    "cursor01", "cursor02",
    // 2-7
    "film01", "film02", "film03", "film04", "film05", "film07",
    // 8-11
    "filmsurviv01", "filmsurviv02", "filmsurviv03", "filmsurviv04",
    // 12-13
    "filmtutorial01", "filmtutorial02",
    // 14-20
    "film_s01", "film_s02", "film_s03", "film_s04", "film_s05", "film_s06", "film_s07",
    // 21-24
    "filmsurviv_s01", "filmsurviv_s02", "filmsurviv_s03", "filmsurviv_s04",
    // 25-26
    "filmtutorial_s01", "filmtutorial_s02",
    // 27-30
    "select_surviv01", "select_surviv02", "select_surviv03", "select_surviv04",
    // 31-32
    "select_tutorial01", "select_tutorial02",
    // 33-38
    "selectfont01", "selectfont02", "selectfont03", "selectfont04", "selectfont05", "selectfont07",
    // 39
    "film_cannotplay",
};
// clang-format on

namespace {

// Large films of all twelve modes lie in one run, 2 to 13, so a single offset serves them. The
// small films and captions are split between story and other modes.
constexpr int kFilmRows = 2;
constexpr int kSmallFilmRows = 14;
constexpr int kSmallSurvivalFilmRows = 21;
constexpr int kSurvivalLabelRows = 27;
constexpr int kStoryLabelRows = 33;
constexpr int kCannotPlayRow = 39;
// Mode 5 shows the seventh small picture, as its large film and caption
// show their "07" pictures; "film_s06" is never drawn.
constexpr int kMode5SmallFilmRow = 20;
constexpr int kStoryModes = 6;
constexpr uint32_t kAdditiveTopLeft = 0x8005;
// The films use the top-left 200 of their 256 texels.
constexpr float kFilmExtent = 200.0f / 256.0f;

bool IsMode(int mode) { return mode >= 0 && mode < kModeCount; }

// Draws a square about its centre in opaque white; films have no alpha.
void DrawFilm(int row, float centre_x, float centre_y, float z, float side) {
  DrawTextureRectUV(kOpaqueWhite, ModeSheet().Row(row), centre_x, centre_y, z, side, side, kAnchorCentre,
                    0.0f, 0.0f, kFilmExtent, kFilmExtent);
}

}  // namespace

// The row list must stay declared ahead of the sheet that is built from it. Both live from the
// first call to the end of the program.
ScreenSheet& ModeSheet() {
  static const NamedSheetRows rows(kModeSheetArchive, "kwal_spr_mode_", kModeSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireModeSheet() { ModeSheet().Acquire(); }
void ReleaseModeSheet() { ModeSheet().Release(); }
bool LoadModeSheet() { return ModeSheet().Load(); }
void UnloadModeSheet() { ModeSheet().Unload(); }

int ModeFilmRow(int mode) { return IsMode(mode) ? kFilmRows + mode : -1; }

// Modes 0 to 4 map straight to rows 14 to 18, and mode 5 jumps to 20. Modes 6 to 11 take rows 21
// to 26, survival followed by tutorial.
int ModeSmallFilmRow(int mode) {
  if (!IsMode(mode)) return -1;
  if (mode < 5) return kSmallFilmRows + mode;
  if (mode == 5) return kMode5SmallFilmRow;
  return kSmallSurvivalFilmRows + (mode - kStoryModes);
}

// Captions are stored with survival and tutorial first: mode 6 is row 27 and mode 11 row 32, while
// modes 0 to 5 use rows 33 to 38.
int ModeLabelRow(int mode) {
  if (!IsMode(mode)) return -1;
  return mode < kStoryModes ? kStoryLabelRows + mode : kSurvivalLabelRows + (mode - kStoryModes);
}

// The cursor number serves directly as the row, which works because the two cursors are the first
// rows of the sheet.
void DrawModeCursor(float x, float y, int cursor, float alpha, float z) {
  if (cursor != 0 && cursor != 1) return;
  DrawTextureRect(WhiteWithAlpha(alpha), ModeSheet().Row(cursor), x, y, z, 64, 64, kAdditiveTopLeft);
}

void DrawModeSelectLabel(int mode, float x, float y, float z, float alpha) {
  if (!IsMode(mode)) return;
  DrawTextureRect(WhiteWithAlpha(alpha), ModeSheet().Row(ModeLabelRow(mode)), x, y, z, 128, 64,
                  kAnchorTopLeft);
}

void DrawModeFilm(int mode, float x, float y, float z, float scale) {
  if (!IsMode(mode)) return;
  // At scale 1.1 the side is 220 and the film covers x - 10 to x + 210, growing equally on all
  // sides.
  DrawFilm(ModeFilmRow(mode), x + 100, y + 100, z, 200 * scale);
}

void DrawModeFilmSmall(int mode, float x, float y, float z, float scale) {
  if (!IsMode(mode)) return;
  DrawFilm(ModeSmallFilmRow(mode), x + 50, y + 50, z, 100 * scale);
}

// Uses the same placement and size as DrawModeFilm, so the same x, y and scale cover a large film
// exactly.
void DrawModeFilmCannotPlay(float x, float y, float z, float scale) {
  DrawFilm(kCannotPlayRow, x + 100, y + 100, z, 200 * scale);
}

}  // namespace kwal
