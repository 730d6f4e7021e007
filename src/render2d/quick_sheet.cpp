/*
 * Draws the film pictures of the quick-game menus from one lazily loaded sheet. Each film function
 * adds its index to the first row of its group and passes that row on with a base side of 200 or
 * 180 and the caller's scale. The values of QuickRow must therefore agree with the order of the
 * name table.
 */
#include "render2d/quick_sheet.h"

#include "render2d/sheet_pieces.h"
#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kQuickSheetRows> kQuickSheetRowNames = {
    // 0-1
    "battlefilm_top", "storyfilm",
    // 2-7
    "battlefilm1", "battlefilm2", "battlefilm3", "battlefilm4", "battlefilm5", "battle_film_fram",
    // 8-14
    "chapfilm0", "chapfilm1", "chapfilm2", "chapfilm3", "chapfilm4", "chapfilm5", "chapframe",
    // 15
    "1ponly",
};
// clang-format on

namespace {

enum QuickRow {
  kTopFilms = 0,
  kBattleFilms = 2,
  kChapterFilms = 8,
  kOnePlayerOnly = 15,
};

// The films and their frame (the last index).
constexpr int kLastBattleIndex = 5;
// Counts the frame as index 6: kChapterFilms + 6 is row 14, "chapframe".
constexpr int kLastChapterIndex = 6;

}  // namespace

// The rows are declared first because the sheet is built from them; statics are destroyed in
// reverse order, so they also outlive it.
ScreenSheet& QuickSheet() {
  static const NamedSheetRows rows(kQuickSheetArchive, "kwal_spr_quick_", kQuickSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireQuickSheet() { QuickSheet().Acquire(); }
void ReleaseQuickSheet() { QuickSheet().Release(); }
bool LoadQuickSheet() { return QuickSheet().Load(); }
void UnloadQuickSheet() { QuickSheet().Unload(); }

// The index is used unchecked and must be 0 or 1; row 2 already belongs to the battle films.
void DrawQuickTopFilm(int index, float x, float y, float z, float scale) {
  DrawSheetFilm(QuickSheet(), kTopFilms + index, 200, x, y, z, scale, kOpaqueWhite);
}

void DrawQuickBattleFilm(int index, float x, float y, float z, float scale, uint32_t argb) {
  if (index < 0 || index > kLastBattleIndex) return;
  DrawSheetFilm(QuickSheet(), kBattleFilms + index, 180, x, y, z, scale, argb);
}

void DrawQuickChapterFilm(int index, float x, float y, float z, float scale, uint32_t argb) {
  if (index < 0 || index > kLastChapterIndex) return;
  DrawSheetFilm(QuickSheet(), kChapterFilms + index, 200, x, y, z, scale, argb);
}

void DrawQuick1POnly(float x, float y, float z) {
  DrawTextureNative(QuickSheet().Row(kOnePlayerOnly), x, y, z, 1.0f, kAnchorCentre);
}

}  // namespace kwal
