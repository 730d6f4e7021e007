/*
 * Draws the game's text labels, which are stored as pictures, by adding an index to the first row
 * of a label family. The title plates combine two sheets: a bar from the menu sheet goes down
 * first and a label from this one follows at the same z and alpha. The menu sheet is therefore
 * this sheet's companion and has to be held along with it. Most label routines do not check their
 * index, so callers must keep it within the family.
 */
#include "render2d/name_sheet.h"

#include "render2d/menu_sheet.h"
#include "render2d/sheet_rects.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kNameSheetRows> kNameSheetRowNames = {
    "area_lo_1_a", "area_lo_1_b", "area_lo_2_a", "area_lo_2_b", "area_lo_3_a", "area_lo_3_b", "area_lo_4_a",
    "area_lo_4_b", "area_lo_5_a", "area_lo_5_b", "area_lo_u_1", "area_lo_u_2", "area_lo_u_3", "area_sw_1_a",
    "area_sw_1_b", "area_sw_2_a", "area_sw_2_b", "area_sw_3_a", "area_sw_3_b", "area_sw_4_a", "area_sw_4_b",
    "area_sw_5_a", "area_sw_5_b", "area_sw_u_1", "area_sw_u_2", "area_sw_u_3", "battle_lw_1", "battle_lw_2",
    "battle_lw_3", "battle_lw_4", "battle_lw_5", "boss_sw_death_a", "boss_sw_death_b", "boss_sw_fool_a",
    "boss_sw_fool_b", "boss_sw_sun_a", "boss_sw_sun_b", "boss_sw_death_ce", "boss_sw_death_cw",
    "boss_sw_wheel", "brain_sw_answer1", "brain_sw_answer2", "brain_sw_answer3", "brain_sw_memory1",
    "brain_sw_memory3", "brain_sw_memory2", "brain_sw_word1", "brain_sw_word2", "brain_sw_judge1",
    "brain_sw_judge2", "chapter_lb0", "chapter_lb1", "chapter_lb2", "chapter_lb3", "chapter_lb4",
    "chapter_lb5", "chapter_lg0", "chapter_lg1", "chapter_lg2", "chapter_lg3", "chapter_lg4", "chapter_lg5",
    "chapter_sg0", "chapter_sg1", "chapter_sg2", "chapter_sg3", "chapter_sg4", "chapter_sg5", "chapter_sw0",
    "chapter_sw1", "chapter_sw2", "chapter_sw3", "chapter_sw4", "chapter_sw5", "drill_modename_sw_ts01",
    "drill_modename_sw_ts02", "drill_modename_sw_ts03", "drill_modename_sw_ac01", "drill_modename_sw_ac02",
    "drill_modename_sw_ac03", "drill_modename_sw_re01", "drill_modename_sw_re02", "drill_modename_sw_re03",
    "drill_modename_sw_sk01", "drill_modename_sw_sk02", "drill_modename_sw_sk03", "drill_modename_sw_du01",
    "drill_modename_sw_du02", "drill_modename_sw_du03", "drill_modename_sw_fe01", "drill_sw_ts01",
    "drill_sw_ts02", "drill_sw_ts03", "drill_sw_ac01", "drill_sw_ac02", "drill_sw_ac03", "drill_sw_re01",
    "drill_sw_re02", "drill_sw_re03", "drill_sw_sk01", "drill_sw_sk02", "drill_sw_sk03", "drill_sw_du01",
    "drill_sw_du02", "drill_sw_du03", "drill_sw_fe01", "mode_lo01", "mode_lo02", "mode_lo03", "mode_lo04",
    "mode_lo05", "mode_lo07", "place_sg_1e", "place_sg_1p", "place_sg_2l", "place_sg_2r", "place_sg_3l",
    "place_sg_3r", "place_sg_4l", "place_sg_4r", "place_sw_1e", "place_sw_1p", "place_sw_2l", "place_sw_2r",
    "place_sw_3l", "place_sw_3r", "place_sw_4l", "place_sw_4r", "quick_top_lb", "quick_battle_lb",
    "quick_story_lb", "quick_battle_lg", "surviv_lo01", "surviv_lo02", "surviv_lo03", "surviv_lo04",
    "mode_lb03", "surviv_lb03", "surviv_lb04", "sokutei_title_lb", "storyresult_lg", "mode_lg01",
    "result_lg", "battle_lb", "story_lb", "tutorial_title_lb", "tutorial_lb01", "tutorial_lo01",
    "tutorial_lo02", "tutorial_lesson_lb_1", "tutorial_lesson_lb_2", "tutorial_lesson_lb_3",
    "tutorial_lesson_title_lb_1", "tutorial_lesson_title_lb_2", "tutorial_lesson_title_lb_3",
    "tutorial_course_lb_1", "tutorial_course_lb_2", "tutorial_course_lb_3", "tutorial_course_lb_4",
    "tutorial_course_lb_5", "tutorialmode_lb_1", "tutorialmode_lb_2", "tutorial_lesson1_lb_1",
    "tutorial_lesson1_lb_2", "tutorial_lesson1_lb_3", "tutorial_lesson1_lb_4", "tutorial_lesson2_lb_1",
    "tutorial_lesson2_lb_2", "tutorial_lesson2_lb_3",
};
// clang-format on

namespace {

// First rows of the label families, counted from the order of kNameSheetRowNames; a change to that
// order must be carried over here. The families have no stored length, so an index that is too
// large runs into the next one: battle label 5 would be row 31, the first boss label.
enum NameRow {
  kAreaLabels = 0,
  kAreaLabelsSmall = 13,
  kBattleLabels = 26,
  kBossLabels = 31,
  kBrainLabels = 40,
  kChapterLabelsB = 50,
  kChapterLabelsG = 56,
  kChapterLabels = 68,
  kDrillModeLabels = 74,
  kDrillLabels = 90,
  kModeLabels = 106,
  kPlaceLabels = 120,
  // Holds four rows, 128 to 131. DrawNameQuickItemLabel reuses the second and third as small
  // labels.
  kQuickTitles = 128,
  kSurvivalLabels = 132,
  // Four titles, rows 136 to 139; index 4 would already be the story result title.
  kTitles = 136,
  kStoryResultTitle = 140,
  kTitlesG = 141,
  kSmallTitles = 143,
  kTutorialTitle = 145,
  kTutorialLabels = 147,
  kLessonLabels = 149,
  kLessonTitles = 152,
  kCourseLabels = 155,
  kTutorialModeTitles = 160,
  kLesson1Clauses = 162,
  kLesson2Clauses = 166,
};

// Widths of the menu bar behind a title. The label has its own size and is not clipped to the bar:
// a 512-wide label rectangle reaches 208 past a 304-wide plate.
constexpr float kPlateWidth = 304.0f;
constexpr float kSmallPlateWidth = 160.0f;

// Stretches the whole picture to w x h from its top-left corner, so the caller supplies the size
// for its label family.
void DrawLabel(int row, float x, float y, float z, float alpha, float w, float h) {
  DrawTextureRect(WhiteWithAlpha(alpha), NameSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

// Named hooks for the sheet's options below. They must stay a matching pair, or the menu sheet
// would be taken without being given back.
void AcquireCompanions() { AcquireMenuSheet(); }
void ReleaseCompanions() { ReleaseMenuSheet(); }

}  // namespace

// Created on first use and shared by every routine here. The row list comes before the sheet
// because the sheet is built from it, and is destroyed after it.
ScreenSheet& NameSheet() {
  static const NamedSheetRows rows(kNameSheetArchive, "kwal_spr_name_", kNameSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireCompanions,
                                         .release_companions = ReleaseCompanions});
  return sheet;
}

void AcquireNameSheet() { NameSheet().Acquire(); }
void ReleaseNameSheet() { NameSheet().Release(); }
bool LoadNameSheet() { return NameSheet().Load(); }
void UnloadNameSheet() { NameSheet().Unload(); }

// Thirteen labels, index 0 to 12. The small versions follow in the same order from row 13, so one
// index picks the same area in both sizes.
void DrawNameAreaLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kAreaLabels + index, x, y, z, alpha, 256, 32);
}
void DrawNameAreaLabelSmall(int index, float x, float y, float z, float alpha) {
  DrawLabel(kAreaLabelsSmall + index, x, y, z, alpha, 128, 16);
}
void DrawNameBattleLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kBattleLabels + index, x, y, z, alpha, 128, 32);
}
void DrawNameBossLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kBossLabels + index, x, y, z, alpha, 128, 16);
}
// The stored order is not fully numeric: brain_sw_memory3 comes before brain_sw_memory2, so index
// 4 is memory3 and index 5 is memory2.
void DrawNameBrainLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kBrainLabels + index, x, y, z, alpha, 128, 16);
}
void DrawNameChapterLabelB(int index, float x, float y, float z, float alpha) {
  DrawLabel(kChapterLabelsB + index, x, y, z, alpha, 128, 32);
}
void DrawNameChapterLabelG(int index, float x, float y, float z, float alpha) {
  DrawLabel(kChapterLabelsG + index, x, y, z, alpha, 128, 32);
}
void DrawNameChapterLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kChapterLabels + index, x, y, z, alpha, 128, 16);
}
// Sixteen labels, listed in the same drill order as those of DrawNameDrillLabel, so an index from
// 0 to 15 fits both.
void DrawNameDrillModeLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kDrillModeLabels + index, x, y, z, alpha, 256, 16);
}
void DrawNameDrillLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kDrillLabels + index, x, y, z, alpha, 256, 16);
}
void DrawNamePlaceLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kPlaceLabels + index, x, y, z, alpha, 256, 16);
}

// Joins three separate row runs into one index from 0 to 11, in the same order as the modes of the
// mode sheet: 0 to 5 are story, 6 to 9 survival, 10 and 11 tutorial. Index 7 gives row 133 and
// index 10 row 147.
void DrawNameModeLabel(int index, float x, float y, float z, float alpha) {
  int row = -1;
  if (index >= 0 && index <= 5) row = kModeLabels + index;
  if (index >= 6 && index <= 9) row = kSurvivalLabels + index - 6;
  if (index >= 10 && index <= 11) row = kTutorialLabels + index - 10;
  // Any other index leaves the row at -1 and draws nothing, which also keeps -1 from reaching the
  // sheet.
  if (row >= 0) DrawLabel(row, x, y, z, alpha, 512, 64);
}

void DrawNameStoryResultTitle(float x, float y, float z, float alpha) {
  DrawLabel(kStoryResultTitle, x, y, z, alpha, 512, 64);
}
void DrawNameTutorialTitle(float x, float y, float z, float alpha) {
  DrawLabel(kTutorialTitle, x, y, z, alpha, 256, 64);
}
void DrawNameLessonLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kLessonLabels + index, x, y, z, alpha, 128, 32);
}
void DrawNameLessonTitle(int index, float x, float y, float z, float alpha) {
  DrawLabel(kLessonTitles + index, x, y, z, alpha, 512, 64);
}
void DrawNameCourseLabel(int index, float x, float y, float z, float alpha) {
  DrawLabel(kCourseLabels + index, x, y, z, alpha, 128, 32);
}
void DrawNameTutorialModeTitle(int index, float x, float y, float z, float alpha) {
  DrawLabel(kTutorialModeTitles + index, x, y, z, alpha, 512, 32);
}

// Kind 0 has four clauses, rows 162 to 165, and kind 1 has three, rows 166 to 168. The index is
// not checked against these counts, so kind 0 with index 4 would show the first clause of the
// other lesson.
void DrawNameLessonClause(int lesson_kind, int index, float x, float y, float z, float alpha) {
  if (lesson_kind != 0 && lesson_kind != 1) return;
  const int row = (lesson_kind == 0 ? kLesson1Clauses : kLesson2Clauses) + index;
  // Drawn at the picture's own size, unlike the other labels, which are given a fixed one.
  DrawTextureNative(NameSheet().Row(row), x, y, z, alpha, kAnchorTopLeft);
}

// The bar is drawn before the label so that the text comes on top, since both share one z; the
// other plates follow the same order.
void DrawNameTitlePlate(int index, float x, float y, float z, float alpha) {
  DrawMenuTitleBaseB(x, y, kPlateWidth, z, alpha);
  DrawLabel(kTitles + index, x, y, z, alpha, 512, 64);
}

void DrawNameQuickTitlePlate(int index, float x, float y, float z, float alpha) {
  DrawMenuTitleBaseB(x, y, kPlateWidth, z, alpha);
  DrawLabel(kQuickTitles + index, x, y, z, alpha, 512, 64);
}

// An index outside 0 to 11 still draws the bar, but without a label on it.
void DrawNameModeTitlePlate(int index, float x, float y, float z, float alpha) {
  DrawMenuTitleBaseB(x, y, kPlateWidth, z, alpha);
  DrawNameModeLabel(index, x, y, z, alpha);
}

// Shows two of the quick title pictures at 256 x 32, half the size they have on a plate. The added
// 1 skips quick_top_lb, so index 0 is row 129 and index 1 row 130; the check keeps out
// quick_battle_lg in row 131.
void DrawNameQuickItemLabel(int index, float x, float y, float z, float alpha) {
  if (index < 0 || index > 1) return;
  DrawLabel(kQuickTitles + 1 + index, x, y, z, alpha, 256, 32);
}

void DrawNameTitlePlateG(int index, float x, float y, float z, float alpha) {
  DrawMenuTitleBaseG(x, y, kPlateWidth, z, alpha);
  // The 128-wide label covers x + 95 to x + 223 of the 304-wide bar, so it sits a little right of
  // the middle.
  DrawLabel(kTitlesG + index, x + 95, y + 3, z, alpha, 128, 64);
}

void DrawNameSmallTitlePlate(int index, float x, float y, float z, float alpha) {
  DrawMenuTitleBaseB(x, y, kSmallPlateWidth, z, alpha);
  // An offset of 16 centres the 128-wide label on the 160-wide bar, leaving 16 on each side;
  // change the two widths together.
  DrawLabel(kSmallTitles + index, x + 16, y + 5, z, alpha, 128, 32);
}

}  // namespace kwal
