/*
 * Turns a compact list of names into the textures of the status sheet and draws its pieces by row
 * number. The names are expanded once, the sheet is built from them on first use, and the draw
 * functions reach it through StatusSheet(). Row numbers tie the two halves together: the enum and
 * the row tables hold fixed positions in the expanded list, and an indexed draw function adds its
 * index to the first row of a run. Acquire, release, load and unload act on that same shared
 * sheet.
 */
#include "render2d/status_sheet.h"

#include <string_view>
#include <vector>

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {
namespace {

// The names after the ten point digits, in table order. A numbered series
// is written as its stem and its numbers.
struct NameSeries {
  // Nothing is put between stem and number, so a separating underscore belongs here: "interval_"
  // with 1 gives interval_1.
  std::string_view stem;
  int first = -1;  // -1: the stem alone
  // Inclusive: first 0 and last 10 make eleven names and so take eleven rows.
  int last = -1;
  // A minimum, not a limit: with width 2, 7 becomes 07 and 10 stays 10.
  int width = 0;  // digits, zero-padded
};

// clang-format off
constexpr NameSeries kStatusNames[] = {
    {"ability_graph_accel"}, {"ability_graph_accuracy"}, {"ability_graph_decide"}, {"ability_graph_point"},
    {"ability_graph_reflect"}, {"ability_graph_speed"},                                         // 10-15
    {"ability_param_accel"}, {"ability_param_accuracy"}, {"ability_param_decide"}, {"ability_param_point"},
    {"ability_param_reflect"}, {"ability_param_speed"},                                         // 16-21
    {"acc", 0, 10, 2},                                                                          // 22-32
    {"acl", 0, 10, 2},                                                                          // 33-43
    {"bord"}, {"cursor"},                                                                       // 44-45
    {"dec", 0, 10, 2},                                                                          // 46-56
    {"estimate_", 0, 9, 1}, {"estimate_100"}, {"estimate_bace"},                                // 57-68
    {"genre_graph_culture"}, {"genre_graph_hobby"}, {"genre_graph_it"}, {"genre_graph_sport"},
    {"genre_graph_study"}, {"genre_graph_talk"},                                                // 69-74
    {"genre_param_culture"}, {"genre_param_hobby"}, {"genre_param_it"}, {"genre_param_sport"},
    {"genre_param_study"}, {"genre_param_talk"},                                                // 75-80
    {"goo", 0, 10, 2},                                                                          // 81-91
    {"grade", 0, 50, 2},                                                                        // 92-142
    {"graph_big"}, {"graph_big", 1, 3, 2}, {"graph_small"}, {"graph_small", 1, 3, 2},           // 143-150
    {"graph_select"}, {"interval_", 1, 4, 1},                                                   // 151-155
    {"left_playtime"}, {"left_todaywj"}, {"left_typlv"}, {"level_down"}, {"level_off"}, {"level_up"},
    {"level_font"}, {"lastrecored_font"}, {"lvup_back"}, {"lvdown_cursor"}, {"lvstay_cursor"},
    {"lvup_cursor"}, {"lvup_font"},                                                             // 156-168
    {"measurement_cursor"}, {"measurement_step", 1, 4, 1},                                      // 169-173
    {"no", 0, 9, 1}, {"old"},                                                                   // 174-184
    {"param_border_ld"}, {"param_border_lu"}, {"param_border_rd"}, {"param_border_ru"},         // 185-188
    {"paramword_border_ld"}, {"paramword_border_lu"}, {"paramword_border_rd"},
    {"paramword_border_ru"},                                                                    // 189-192
    {"param"}, {"param_point"},                                                                 // 193-194
    {"ref", 0, 10, 2},                                                                          // 195-205
    {"selectcursor", 1, 3, 2},                                                                  // 206-208
    {"spd", 0, 10, 2},                                                                          // 209-219
    {"totalpt"}, {"totalptno_", 0, 9, 2}, {"year"},                                             // 220-231
};
// clang-format on

std::string Numbered(std::string_view stem, int number, int width) {
  std::string digits = std::to_string(number);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  return std::string(stem) + digits;
}

// Positions in the expanded list, with the ten point digits counted in front, not positions in
// kStatusNames. Adding or removing a name moves the rows after it, so these values and the row
// tables below must move too. Grade 0 is row 92 and the 51 grades run to row 142, just before
// graph_big at 143.
enum StatusRow {
  kCursor = 45,
  kGrades = 92,
  kIntervals = 152,
  kLeftLabels = 156,
  kLevelUpBack = 164,
  kLevelCursors = 165,
  kLevelUpFont = 168,
  kMeasurementCursor = 169,
  kMeasurementSteps = 170,
  kOldMark = 184,
  kTotalPoint = 220,
  kTotalPointDigits = 221,
};

// Rows 152 to 155; row 156 already belongs to the left labels.
constexpr int kIntervalCount = 4;
constexpr int kLevelCursorCount = 3;
// The first picture of each ability kind: spd, acl, acc, ref, dec, goo.
constexpr int kAbilityPictureRows[] = {209, 33, 22, 195, 46, 81};
// Must equal the number of entries above, as it is the bound that guards that array.
constexpr int kAbilityKinds = 6;

// Per set (abilities, genres): the labels in label order and the border
// pieces in piece order.
constexpr int kRadarLabelRows[2][6] = {{21, 16, 19, 17, 20, 18}, {80, 78, 76, 77, 75, 79}};
// The pieces run down the right side, then down the left. Four pictures fill the six places: 187
// serves both the right and the lower right, 185 both the left and the lower left.
constexpr int kRadarBorderRows[2][6] = {{188, 187, 187, 186, 185, 185}, {192, 191, 191, 190, 189, 189}};
// Offsets from the chart's centre, in units of the scale.
constexpr float kBorderPlaces[6][2] = {{94, -60}, {132, 2}, {94, 66}, {-60, -60}, {-100, 2}, {-60, 66}};
// Clockwise from the upper right, unlike the border pieces: index 3 is the lower left here and the
// upper left there, and index 5 the reverse. A label and its border therefore do not always share
// an index.
constexpr float kLabelPlaces[6][2] = {{86, -84}, {124, -1}, {86, 63}, {-86, 63}, {-124, -1}, {-86, -84}};

// The common path of the opaque pieces anchored at their top left; w and h are the final size,
// with scale already applied by the caller.
void DrawWhite(int row, float x, float y, float z, float w, float h) {
  DrawTextureRect(kOpaqueWhite, StatusSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

}  // namespace

// Expands the names on the first call and keeps them for the rest of the run, so the returned
// reference stays valid. The order in which names are appended is the row order.
const std::array<std::string, kStatusSheetRows>& StatusSheetTextures() {
  static const std::array<std::string, kStatusSheetRows> textures = [] {
    std::vector<std::string> names;
    // These must come first: they fill rows 0 to 9, which puts the first status name at row 10.
    for (int digit = 0; digit <= 9; ++digit)
      names.push_back("kwal_spr_graph_pt_" + std::to_string(digit) + ".dds");
    for (const NameSeries& series : kStatusNames) {
      // Without this branch the loop below would run once with -1 and append "-1" to the stem.
      if (series.first < 0) {
        names.push_back("kwal_spr_status_" + std::string(series.stem) + ".dds");
        continue;
      }
      for (int n = series.first; n <= series.last; ++n) {
        names.push_back("kwal_spr_status_" + Numbered(series.stem, n, series.width) + ".dds");
      }
    }
    std::array<std::string, kStatusSheetRows> table;
    // Bounded by both sizes: a shorter list would leave empty names at the end and a longer one
    // would be cut. The present list gives 10 + 222 names, which fills the table exactly.
    for (size_t i = 0; i < table.size() && i < names.size(); ++i) table[i] = names[i];
    return table;
  }();
  return textures;
}

ScreenSheet& StatusSheet() {
  // Row i of the sheet takes name i of the list, which is what lets the enum values index the
  // sheet. All rows share one archive.
  static const std::array<SheetRow, kStatusSheetRows> rows = [] {
    std::array<SheetRow, kStatusSheetRows> table{};
    for (int i = 0; i < kStatusSheetRows; ++i) table[i] = {kStatusSheetArchive, StatusSheetTextures()[i]};
    return table;
  }();
  // Built after the rows it is given, and so destroyed before them at exit.
  static ScreenSheet sheet(rows, {.policy = SheetLoadPolicy::kLazy,
                                  .acquire_companions = AcquireSystemMask,
                                  .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireStatusSheet() { StatusSheet().Acquire(); }
void ReleaseStatusSheet() { StatusSheet().Release(); }
bool LoadStatusSheet() { return StatusSheet().Load(); }
void UnloadStatusSheet() { StatusSheet().Unload(); }

// Places each piece at its table offset times scale from x, y, so the whole group grows about that
// point: with x 320 and scale 2 the right label is centred at 320 + 124 * 2 = 568. The borders are
// drawn before the labels at the same z. Omitting a label keeps its border piece, and a value
// outside 0 to 5, such as -1, omits nothing.
void DrawStatusRadarLabels(uint32_t argb, int set, float x, float y, float z, float scale, int omitted) {
  // The set indexes the two-row tables directly, so other values must stop here.
  if (set != 0 && set != 1) return;
  // The borders' rows first, then the labels', each group loaded together.
  for (int row : kRadarBorderRows[set]) StatusSheet().LoadRow(row);
  for (int i = 0; i < 6; ++i) {
    DrawTextureRect(argb, StatusSheet().Row(kRadarBorderRows[set][i]), x + kBorderPlaces[i][0] * scale,
                    y + kBorderPlaces[i][1] * scale, z, 128 * scale, 32 * scale, kAnchorCentre);
  }
  for (int row : kRadarLabelRows[set]) StatusSheet().LoadRow(row);
  for (int i = 0; i < 6; ++i) {
    if (i == omitted) continue;
    DrawTextureRect(argb, StatusSheet().Row(kRadarLabelRows[set][i]), x + kLabelPlaces[i][0] * scale,
                    y + kLabelPlaces[i][1] * scale, z, 128 * scale, 32 * scale, kAnchorCentre);
  }
}

// Each kind owns eleven consecutive rows, so the level is added to the kind's first row: kind 2 at
// level 10 is 22 + 10 = 32, the last acc picture. Without the level check, level 11 would land on
// row 33, the first acl picture.
int StatusAbilityPictureRow(int kind, int level) {
  if (kind < 0 || kind >= kAbilityKinds || level < 0 || level >= kStatusAbilityLevels) return -1;
  return kAbilityPictureRows[kind] + level;
}

// Relies on the -1 from StatusAbilityPictureRow to draw nothing for a kind or level out of range.
void DrawStatusAbilityPicture(int kind, int level, float x, float y, float z, float alpha) {
  const int row = StatusAbilityPictureRow(kind, level);
  if (row < 0) return;
  DrawTextureNative(StatusSheet().Row(row), x, y, z, alpha, kAnchorCentre);
}

// The index is added as it comes, so it must lie in 0 to 50; 50 gives row 142.
void DrawStatusGradePicture(int index, float x, float y, float z, float alpha) {
  DrawTextureNative(StatusSheet().Row(kGrades + index), x, y, z, alpha, kAnchorCentre);
}

void DrawStatusInterval(int index, float x, float y, float z) {
  if (index < 0 || index >= kIntervalCount) return;
  DrawWhite(kIntervals + index, x, y, z, 512, 128);
}

// The index counts from 0 but the names from 1: index 3 is row 173, measurement_step4.
void DrawStatusMeasurementStep(int index, float x, float y, float z) {
  DrawWhite(kMeasurementSteps + index, x, y, z, 128, 64);
}

void DrawStatusMeasurementCursor(float x, float y, float z) {
  DrawWhite(kMeasurementCursor, x, y, z, 32, 32);
}

// Caption and digits share z and scale, and the digits' offset scales with them. With x 100 and
// scale 1 the digits are given 180, so the units digit lands at 196.
void DrawStatusTotalPoint(int value, float x, float y, float z, float scale) {
  DrawWhite(kTotalPoint, x, y, z, 256 * scale, 64 * scale);
  DrawStatusTotalPointDigits(value, x + 80 * scale, y + 10 * scale, z, scale);
}

// Takes digits off the units end and steps left, so the units place stays fixed and longer numbers
// grow leftwards. 305 at x 100 and scale 1 draws 5 at 116, 0 at 100 and 3 at 84, from rows 226,
// 221 and 224.
void DrawStatusTotalPointDigits(int value, float x, float y, float z, float scale) {
  // A negative total has no digits of its own: it shows as 0.
  unsigned rest = value > 0 ? static_cast<unsigned>(value) : 0u;
  float digit_x = x + 16 * scale;
  // The body runs before the test, so a value of 0 still draws its one digit.
  do {
    DrawWhite(kTotalPointDigits + static_cast<int>(rest % 10), digit_x, y, z, 32 * scale, 32 * scale);
    rest /= 10;
    digit_x -= 16 * scale;
  } while (rest > 0);
}

void DrawStatusLeftLabel(int index, float x, float y, float z) {
  DrawWhite(kLeftLabels + index, x, y, z, 256, 32);
}
void DrawStatusCursor(float x, float y, float z) { DrawWhite(kCursor, x, y, z, 32, 64); }
void DrawStatusOldMark(float x, float y, float z) { DrawWhite(kOldMark, x, y, z, 64, 32); }
// The width comes before z in this signature but after it in DrawWhite, hence the changed order.
void DrawStatusLevelUpBack(float x, float y, float w, float z) { DrawWhite(kLevelUpBack, x, y, z, w, 256); }

// The check keeps index 3 from reaching the level-up font, which follows the three cursors at row
// 168.
void DrawStatusLevelCursor(int index, float x, float y, float z) {
  if (index < 0 || index >= kLevelCursorCount) return;
  DrawWhite(kLevelCursors + index, x, y, z, 128, 128);
}

void DrawStatusLevelUpFont(float x, float y, float z) { DrawWhite(kLevelUpFont, x, y, z, 512, 64); }

}  // namespace kwal
