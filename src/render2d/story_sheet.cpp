/*
 * Builds the story sheet from its row names on first use and draws its pictures by row number. The
 * indexed draw functions refuse an index outside their group, add it to the group's first row and
 * fetch that row from StorySheet(), the one object that acquire, release, load and unload also act
 * on. Films go through DrawSheetFilm, the other pictures through DrawPicture.
 */
#include "render2d/story_sheet.h"

#include "render2d/sheet_pieces.h"
#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kStorySheetRows> kStorySheetRowNames = {
    // 0
    "cannotplay",
    // 1-10
    "chap0", "chap1e", "chap1p", "chap2l", "chap2r", "chap3l", "chap3r", "chap4l", "chap4r", "chap5",
    // 11-17
    "chapfilm0", "chapfilm1", "chapfilm2", "chapfilm3", "chapfilm4", "chapfilm5", "chapframe",
    // 18-20
    "chap_noise1", "chap_noise2", "chap_noise3",
};
// clang-format on

namespace {

// First rows of the groups in kStorySheetRowNames; a name added there shifts the groups after it.
enum StoryRow {
  kCannotPlay = 0,
  kChapterNames = 1,
  kChapterFilms = 11,
  kNoises = 18,
};

constexpr int kChapterNameCount = 10;
// Rows 11 to 16; index 6 would reach chapframe at row 17.
constexpr int kChapterFilmCount = 6;
constexpr int kNoiseCount = 3;

void DrawPicture(int row, float x, float y, float z, uint32_t argb) {
  DrawTextureRect(argb, StorySheet().Row(row), x, y, z, 256, 256, kAnchorTopLeft);
}

}  // namespace

ScreenSheet& StorySheet() {
  // Must precede the sheet, which is constructed from these rows.
  static const NamedSheetRows rows(kStorySheetArchive, "kwal_spr_story_", kStorySheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireStorySheet() { StorySheet().Acquire(); }
void ReleaseStorySheet() { StorySheet().Release(); }
bool LoadStorySheet() { return StorySheet().Load(); }
void UnloadStorySheet() { StorySheet().Unload(); }

void DrawStoryChapterFilm(int index, float x, float y, float z, float scale, uint32_t argb) {
  if (index < 0 || index >= kChapterFilmCount) return;
  DrawSheetFilm(StorySheet(), kChapterFilms + index, 200, x, y, z, scale, argb);
}

// The index counts pictures, not chapters, as some chapters have two: 3 is row 4, chap2l, and 9 is
// row 10, chap5.
void DrawStoryChapterName(int index, float x, float y, float z, uint32_t argb) {
  if (index < 0 || index >= kChapterNameCount) return;
  DrawPicture(kChapterNames + index, x, y, z, argb);
}

void DrawStoryChapterNoise(int index, float x, float y, float z, uint32_t argb) {
  if (index < 0 || index >= kNoiseCount) return;
  DrawPicture(kNoises + index, x, y, z, argb);
}

void DrawStoryCannotPlay(float x, float y, float z) { DrawPicture(kCannotPlay, x, y, z, kOpaqueWhite); }

}  // namespace kwal
