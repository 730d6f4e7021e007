/*
 * Draws the tutorial's frames, lesson texts, keyboard, hands and result pictures from one lazy
 * sheet. RowNames() fixes the row order, TutorialSheetTextures() turns the names into file names,
 * and TutorialSheet() builds the sheet from them on first use. The drawing functions add an index
 * to a base row and choose a native, scaled, cropped or repeated rectangle. Key caps also depend
 * on the user's input layout, which is read again at each draw. Row order is the shared contract
 * between the names, the row constants here and the key-cap tables.
 */
#include "render2d/tutorial_sheet.h"

#include <span>
#include <string_view>
#include <vector>

#include "gamestate/game_record.h"
#include "platform/input/dik_codes.h"
#include "render2d/sheet_pieces.h"
#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"
#include "render2d/tutorial_key_caps.h"

namespace kwal {
namespace {

// clang-format off
constexpr std::string_view kSigns[] = {
    "!", "#", "$", "%", "&", "(", ")", ",", "'", "-", "@", "LBRACKET", "RBRACKET", "^", "buckslash", "coron",
    "dot", "hatena", "semicoron", "slash", "wkanma", "en", "equal",
};
// These become rows 108 to 169 in this order, and the kana columns of the key-cap tables point at
// them by number: "WA", at position 43, is row 151, the kana cap of the 0 key.
constexpr std::string_view kKana[] = {
    "A", "I", "U", "E", "O", "KA", "KI", "KU", "KE", "KO", "SA", "SI", "SU", "SE", "SO", "TA", "TI", "TU", "TE",
    "TO", "NA", "NI", "NU", "NE", "NO", "HA", "HI", "HU", "HE", "HO", "MA", "MI", "MU", "ME", "MO", "YA", "YU",
    "YO", "RA", "RI", "RU", "RE", "RO", "WA", "WO", "N", "XA", "XI", "XU", "XE", "XO", "XTU", "XYA", "XYU", "XYO",
    "YOKOBOU_N", "DAKUTEN_N", "HANDAKUTEN_N", "KUTEN", "TOUTEN", "KAKKOHIRAKI", "KAKKOTOJI",
};
// Best to worst within a letter, then letter by letter, so a grade index of 4 is "b", row 205.
constexpr std::string_view kWorstGrades[] = {
    "ap", "a", "am", "bp", "b", "bm", "cp", "c", "cm", "dp", "d", "dm", "ep", "e", "em",
};
// clang-format on

// The row names in table order (names as stored).
std::vector<std::string> RowNames() {
  // Append order decides the row numbers. A name inserted in the middle shifts every later row,
  // which would put TutorialRow, kClauseRows and the key-cap tables out of step; the range notes
  // beside the calls help to check them.
  std::vector<std::string> names = {
      "battle_film_fram", "chapframe", "lesson_fram", "cannotplay",  // 0-3
  };
  // Both ends are included, and numbers are padded with zeros to the given width: 1 to 4 at width
  // 2 appends 01, 02, 03 and 04.
  auto numbered = [&names](std::string_view stem, int first, int last, int width) {
    for (int n = first; n <= last; ++n) {
      std::string digits = std::to_string(n);
      while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
      names.push_back(std::string(stem) + digits);
    }
  };
  auto each = [&names](std::string_view stem, std::span<const std::string_view> tails) {
    for (std::string_view tail : tails) names.push_back(std::string(stem) + std::string(tail));
  };
  numbered("lesson_fram_", 1, 3, 1);  // 4-6
  numbered("course_fram_", 1, 5, 1);  // 7-11
  names.insert(names.end(),
               {"lesson_key_exit", "lesson_key_ok", "lesson_key_serect", "lesson_key_skip",
                "mode_film_tutrial", "mode_film_cource", "lesson_serect_off", "lesson_serect_on"});  // 12-19
  numbered("lesson_1_clause", 1, 4, 2);                                                              // 20-23
  numbered("lesson_2_clause", 1, 3, 2);                                                              // 24-26
  numbered("lesson_3_clause", 1, 5, 2);                                                              // 27-31
  names.insert(names.end(), {"lesson_3_start", "lesson_line"});                                      // 32-33
  numbered("lesson_background_", 0, 8, 2);                                                           // 34-42
  names.insert(names.end(), {"lesson_key1_F", "lesson_key1_J", "lesson_k_ha1", "lesson_k_ma1",
                             "lesson_key_special", "lesson_key_special_exclamation"});  // 43-48
  numbered("lesson_key2_", 0, 9, 1);                                                    // 49-58
  each("lesson_key2_", kSigns);                                                         // 59-81
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    names.push_back(std::string("lesson_key2_") + letter);  // 82-107
  }
  each("lesson_k_", kKana);                                                                     // 108-169
  names.insert(names.end(), {"lesson_subtitle_frame", "lesson_title_frame", "lesson_hand_R"});  // 170-172
  numbered("lesson_hand_R_", 1, 5, 1);                                                          // 173-177
  names.push_back("lesson_hand_L");                                                             // 178
  numbered("lesson_hand_L_", 1, 5, 1);                                                          // 179-183
  names.insert(names.end(), {"lesson_retry", "lesson_result", "lesson_speed", "lesson_worst",
                             "lesson_training", "lesson_2_success", "lesson_2_success_mes", "lesson_2_failed",
                             "lesson_2_failed_mes"});  // 184-192
  numbered("lesson_meter", 1, 3, 2);                   // 193-195
  numbered("lesson_worst_", 1, 5, 1);                  // 196-200
  each("lesson_worst_", kWorstGrades);                 // 201-215
  numbered("noise_", 0, 6, 1);                         // 216-222
  numbered("sand_", 0, 2, 1);                          // 223-225
  return names;
}

// Rows of single pictures, or the first row of a run to which a drawing function adds its index.
enum TutorialRow {
  kChapterFrame = 1,
  kCannotPlay = 3,
  kLessonFrames = 4,
  kCourseFrames = 7,
  kLessonKeys = 12,
  kModeFilms = 16,
  kLessonSelects = 18,
  kLessonLine = 33,
  kBackground = 34,
  kHomeLatinF = 43,
  kHomeLatinJ = 44,
  kHomeKanaF = 45,
  kHomeKanaJ = 46,
  kSpecialKey = 47,
  kSpecialKeyMark = 48,
  kSubtitleFrame = 170,
  kTitleFrame = 171,
  kRightHand = 172,
  kLeftHand = 178,
  kLessonPictures = 184,
  kMeter = 193,
  kWorstRanks = 196,
  kWorstGradeRows = 201,
  kSand = 223,
};

// The first clause row of lessons 0, 1 and 2.
constexpr int kClauseRows[] = {20, 24, 27};
// Finger pictures per hand; they directly follow the hand's own row.
constexpr int kFingers = 5;
constexpr uint32_t kWrapUTopLeftPlace = 0x40;
constexpr uint32_t kWrapVTopLeftPlace = 0x100;
// Contains both wrap bits above, 0x40 and 0x100, so the texture repeats in both directions.
constexpr uint32_t kWrapUVTopLeft = 0x145;

// Read at each call rather than kept, so a changed setting shows at the next key drawn.
uint8_t InputLayout() { return GetUserData().input_method; }

void DrawNative(int row, float x, float y, float z, float alpha) {
  DrawTextureNative(TutorialSheet().Row(row), x, y, z, alpha, kAnchorTopLeft);
}

// A key cap: the top-left 42 x 42 texels of its 64 x 64 texture.
void DrawCap(int row, float x, float y, float z, float scale, float alpha) {
  // The same fraction bounds u and v, and scale alters only the drawn size: at scale 2 the same 42
  // texels cover 84 units.
  constexpr float kCapExtent = 42.0f / 64.0f;
  DrawTextureRectUV(WhiteWithAlpha(alpha), TutorialSheet().Row(row), x, y, z, 42 * scale, 42 * scale,
                    kAnchorTopLeft, 0.0f, 0.0f, kCapExtent, kCapExtent);
}

// Draws the hand, then the finger's picture at the same place with its own alpha. A finger outside
// 0 to 4, such as -1, leaves the plain hand. The check also keeps the row inside the hand's run:
// right finger 2 is row 175, but a right finger 5 would land on row 178, the left hand.
void DrawHand(int hand_row, int finger, float x, float y, float z, float hand_alpha, float finger_alpha) {
  DrawNative(hand_row, x, y, z, hand_alpha);
  if (finger < 0 || finger >= kFingers) return;
  DrawNative(hand_row + 1 + finger, x, y, z, finger_alpha);
}

}  // namespace

const std::array<std::string, kTutorialSheetRows>& TutorialSheetTextures() {
  // The sheet's rows refer to these strings without owning them, so they must live in a static and
  // not in a temporary.
  static const std::array<std::string, kTutorialSheetRows> textures = [] {
    const std::vector<std::string> names = RowNames();
    std::array<std::string, kTutorialSheetRows> table;
    // Bounded by both lengths, so neither container is read past its end; a row without a name
    // keeps an empty string.
    for (size_t i = 0; i < table.size() && i < names.size(); ++i) {
      table[i] = "kwal_spr_tutorial_" + names[i] + ".dds";
    }
    return table;
  }();
  return textures;
}

ScreenSheet& TutorialSheet() {
  // Calls TutorialSheetTextures() from inside the initialiser, so the names are complete before
  // the rows are made, whatever the order in which source files are initialised.
  static const std::array<SheetRow, kTutorialSheetRows> rows = [] {
    std::array<SheetRow, kTutorialSheetRows> table{};
    for (int i = 0; i < kTutorialSheetRows; ++i)
      table[i] = {kTutorialSheetArchive, TutorialSheetTextures()[i]};
    return table;
  }();
  // The hooks tie the mask to this sheet: it is acquired and released along with it.
  static ScreenSheet sheet(rows, {.policy = SheetLoadPolicy::kLazy,
                                  .acquire_companions = AcquireSystemMask,
                                  .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireTutorialSheet() { TutorialSheet().Acquire(); }
void ReleaseTutorialSheet() { TutorialSheet().Release(); }
bool LoadTutorialSheet() { return TutorialSheet().Load(); }
void UnloadTutorialSheet() { TutorialSheet().Unload(); }

// The chapter frame has a base size of 200, while the other films here use 180.
void DrawTutorialChapterFrame(float x, float y, float z, float scale) {
  DrawSheetFilm(TutorialSheet(), kChapterFrame, 200, x, y, z, scale, kOpaqueWhite);
}

// Callers keep index within 0 to 2, rows 4 to 6; 3 would already be the first course frame.
void DrawTutorialLessonFrame(int index, float x, float y, float z, float scale, uint32_t argb) {
  DrawSheetFilm(TutorialSheet(), kLessonFrames + index, 180, x, y, z, scale, argb);
}

// Index 0 to 4 covers rows 7 to 11.
void DrawTutorialCourseFrame(int index, float x, float y, float z, float scale, uint32_t argb) {
  DrawSheetFilm(TutorialSheet(), kCourseFrames + index, 180, x, y, z, scale, argb);
}

// Index 0 or 1, rows 16 and 17; the lesson selection rows come next.
void DrawTutorialModeFilm(int index, float x, float y, float z, float scale) {
  DrawSheetFilm(TutorialSheet(), kModeFilms + index, 180, x, y, z, scale, kOpaqueWhite);
}

void DrawTutorialCannotPlay(float x, float y, float z, float scale) {
  DrawSheetFilm(TutorialSheet(), kCannotPlay, 180, x, y, z, scale, kOpaqueWhite);
}

void DrawTutorialLessonTitleFrame(float x, float y, float z, float scale, uint32_t argb) {
  DrawTextureRect(argb, TutorialSheet().Row(kTitleFrame), x, y, z, 512 * scale, 64 * scale, kAnchorCentre);
}

void DrawTutorialSubtitleFrame(float x, float y, float z, float alpha) {
  DrawNative(kSubtitleFrame, x, y, z, alpha);
}

// Index 0 to 3 picks the exit, ok, select or skip picture, in the order of rows 12 to 15.
void DrawTutorialLessonKey(int index, float x, float y, float z, float scale) {
  DrawTextureRect(kOpaqueWhite, TutorialSheet().Row(kLessonKeys + index), x, y, z, 128 * scale, 32 * scale,
                  kAnchorTopLeft);
}

// Index 0 is the off picture and 1 the on picture. The bar fills the left 360 texels of a 512-wide
// texture, so u stops at 360 / 512 and the empty rest is not drawn.
void DrawTutorialLessonSelect(int index, float x, float y, float z, float scale, uint32_t argb) {
  DrawTextureRectUV(argb, TutorialSheet().Row(kLessonSelects + index), x, y, z, 360 * scale, 32 * scale,
                    kAnchorTopLeft, 0.0f, 0.0f, 360.0f / 512.0f, 1.0f);
}

// An unknown lesson draws nothing. The clause counts from 0 and is the caller's to bound, as the
// lessons have 4, 3 and 5 clauses: lesson 2, clause 4 is row 31, while lesson 0, clause 4 would be
// row 24, the first of lesson 1.
void DrawTutorialLessonClause(int lesson, int clause, uint32_t argb, float x, float y, float z, float scale) {
  if (lesson < 0 || lesson >= static_cast<int>(std::size(kClauseRows))) return;
  DrawTextureRect(argb, TutorialSheet().Row(kClauseRows[lesson] + clause), x, y, z, 512 * scale, 32 * scale,
                  kAnchorTopLeft);
}

void DrawTutorialLessonLine(float x, float y, float z, float w, float h) {
  DrawTextureRect(kOpaqueWhite, TutorialSheet().Row(kLessonLine), x, y, z, w, h, kAnchorTopLeft);
}

// Builds a frame with a border 8 thick from eight of the nine pieces; the middle one, row 38, is
// not drawn. Both w and h should exceed 16, or no length is left for the edges.
void DrawTutorialLessonBackground(float x, float y, float z, float w, float h) {
  ScreenSheet& sheet = TutorialSheet();
  // Corners (rows 0, 2, 6 and 8 of the nine) at their own size.
  DrawTextureNative(sheet.Row(kBackground + 0), x, y, z, 1.0f, kAnchorTopLeft);
  // The far corners are set back by the border thickness, so the frame ends exactly at x + w and y
  // + h. With w = 200 the right corners start at x + 192.
  DrawTextureNative(sheet.Row(kBackground + 2), x + w - 8, y, z, 1.0f, kAnchorTopLeft);
  DrawTextureNative(sheet.Row(kBackground + 6), x, y + h - 8, z, 1.0f, kAnchorTopLeft);
  DrawTextureNative(sheet.Row(kBackground + 8), x + w - 8, y + h - 8, z, 1.0f, kAnchorTopLeft);
  // Edges stretched along their length; the flags carry no anchor bits,
  // which place like top left.
  DrawTextureAlpha(sheet.Row(kBackground + 1), kWrapUTopLeftPlace, x + 8, y, z, w - 16, 8, 1.0f);
  // Each edge starts after one corner and stops before the next, hence the 16 taken off: a frame
  // 200 wide has top and bottom edges 184 long.
  DrawTextureAlpha(sheet.Row(kBackground + 7), kWrapUTopLeftPlace, x + 8, y + h - 8, z, w - 16, 8, 1.0f);
  DrawTextureAlpha(sheet.Row(kBackground + 3), kWrapVTopLeftPlace, x, y + 8, z, 8, h - 16, 1.0f);
  DrawTextureAlpha(sheet.Row(kBackground + 5), kWrapVTopLeftPlace, x + w - 8, y + 8, z, 8, h - 16, 1.0f);
}

// A key without a cap gives row -1 and draws nothing, so callers may pass any scan code.
void DrawTutorialKeyCap(uint8_t scan_code, float x, float y, float z, float scale, float alpha) {
  const int row = TutorialKeyCapRow(scan_code, InputLayout());
  if (row < 0) return;
  DrawCap(row, x, y, z, scale, alpha);
}

// Draws the shifted legend of a key. Only layout 1 takes the kana table. A scan code occurs at
// most once in either table, so one cap is drawn at most, and a key without a shifted legend draws
// nothing.
void DrawTutorialKeyCapSet(uint8_t scan_code, float x, float y, float z, float scale, float alpha) {
  const std::span<const TutorialShiftedCap> caps =
      InputLayout() == 1 ? TutorialShiftedKanaCaps() : TutorialShiftedSymbolCaps();
  for (const TutorialShiftedCap& cap : caps) {
    if (cap.scan_code == scan_code) DrawCap(cap.row, x, y, z, scale, alpha);
  }
}

// Only F and J have home-key pictures; for another key the row stays -1 and nothing is drawn. F is
// row 43 in layout 0 and row 45 in the others.
void DrawTutorialHomeKey(uint8_t scan_code, float x, float y, float z) {
  const bool kana = InputLayout() != 0;
  int row = -1;
  if (scan_code == platform::dik::kF) row = kana ? kHomeKanaF : kHomeLatinF;
  if (scan_code == platform::dik::kJ) row = kana ? kHomeKanaJ : kHomeLatinJ;
  if (row < 0) return;
  DrawNative(row, x, y, z, 1.0f);
}

// The mark shares the key's position and is drawn after it, with its own alpha, so it can fade or
// flash while the key stays steady.
void DrawTutorialSpecialKey(float x, float y, float z, float alpha, float mark_alpha) {
  DrawNative(kSpecialKey, x, y, z, alpha);
  DrawNative(kSpecialKeyMark, x, y, z, mark_alpha);
}

void DrawTutorialRightHand(int finger, float x, float y, float z, float hand_alpha, float finger_alpha) {
  DrawHand(kRightHand, finger, x, y, z, hand_alpha, finger_alpha);
}

void DrawTutorialLeftHand(int finger, float x, float y, float z, float hand_alpha, float finger_alpha) {
  DrawHand(kLeftHand, finger, x, y, z, hand_alpha, finger_alpha);
}

// Index 0 to 8 covers rows 184 to 192; the meter's pieces follow.
void DrawTutorialLessonPicture(int index, float x, float y, float z, float alpha) {
  DrawNative(kLessonPictures + index, x, y, z, alpha);
}

// The bar uses the three meter rows from 193. The ends are 8 wide each, which leaves w - 16 for
// the middle: 184 of a width of 200. Keep w above 16.
void DrawTutorialMeter(float x, float y, float z, float w, float alpha) {
  DrawSheetStretchedBar(TutorialSheet(), kMeter, 8, x, y, w, w - 16, 32, z, WhiteWithAlpha(alpha));
}

// Index 0 to 4, rows 196 to 200.
void DrawTutorialWorstRank(int index, float x, float y, float z, float alpha) {
  DrawNative(kWorstRanks + index, x, y, z, alpha);
}

// Index 0 to 14 follows the order of kWorstGrades, ending at row 215; the noise pictures start
// after it.
void DrawTutorialWorstGrade(int index, float x, float y, float z, float alpha) {
  DrawNative(kWorstGradeRows + index, x, y, z, alpha);
}

// Repeats the texture every 128 units instead of stretching it: 640 x 480 gives u up to 5 and v up
// to 3.75. Coordinates above 1 need the wrap flags passed here. Index 0 to 2 selects rows 223 to
// 225.
void DrawTutorialSand(int index, float x, float y, float z, float w, float h) {
  DrawTextureRectUV(kOpaqueWhite, TutorialSheet().Row(kSand + index), x, y, z, w, h, kWrapUVTopLeft, 0.0f,
                    0.0f, w / 128, h / 128);
}

}  // namespace kwal
