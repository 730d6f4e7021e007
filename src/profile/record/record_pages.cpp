/*
 * Draws the five record pages from the state their common base keeps. Each constructor hands its
 * mode to the base and then starts the list with that mode's row count. Each DrawPage puts the
 * visible rows, the arrows and the graph beside a details panel, where `table` picks the name and
 * picture and `details` supplies the figures. The pages differ in the label function they pass to
 * the shared list code and in the detail blocks they draw.
 */
#include "profile/record/record_pages.h"

#include "profile/record/record_page_texts.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = kRecordPageDepth;
constexpr int kWindowRows = 5;
constexpr std::uint32_t kHeadingColour = 0xFFFFFFFF;

// The page title plates of the personal sheet.
constexpr int kStoryTitle = 4;
constexpr int kVsBossTitle = 5;
constexpr int kMissionTitle = 6;
constexpr int kDrillTitle = 7;
constexpr int kBrainTitle = 8;

// Story rows: chapter 0, chapters 1 to 4 in two parts, chapter 5.
int StoryChapter(int row) { return row == 0 ? 0 : row >= 9 ? 5 : (row + 1) / 2; }
// -1 marks the rows whose chapter is not split. Rows 3 and 4 are both chapter 2, as parts 0 and 1.
int StoryPart(int row) { return row >= 1 && row <= 8 ? (row - 1) % 2 : -1; }

using RowLabel = void (*)(int row, float x, float y, float alpha);

// A story row's name: a route's row names its stage as the route selection
// does ("チャプター２Ｌ"), centred where a chapter's name (128 wide) stands.
void DrawStoryRowName(int row, float x, float y, float alpha) {
  // Applies in the list and in the details panel alike: x 57 becomes -7 and x 369 becomes 305.
  constexpr float kWiderBy = 64.0f;
  if (StoryPart(row) >= 0) {
    // Row 0 has no route, so rows 1 to 8 use labels 0 to 7.
    DrawNamePlaceLabel(row - 1, x - kWiderBy, y, kDepth, alpha);
  } else {
    DrawNameChapterLabel(StoryChapter(row), x, y, kDepth, alpha);
  }
}

// The five visible rows of the list, from the window's first row.
void DrawListRows(const PersonalRecordModeTask& page, RowLabel label) {
  // `table` is the selected row and `windowPos` its place in the window: row 7 at place 2 makes
  // rows 5 to 9 visible.
  const int first = page.table - page.windowPos;
  for (int i = 0; i < kWindowRows; ++i) {
    const int row = first + i;
    // Keeps the label functions from being called with a row outside the list; such a line stays
    // blank, while the others keep their places.
    if (row < 0 || row >= page.rowCount) continue;
    label(row, 57.0f, 106.0f + 21.0f * static_cast<float>(i), page.fadeAlpha);
  }
}

// The detail helpers below use absolute screen positions, not offsets from this box, so moving the
// box means moving them too.
void DrawDetailsPanel() { DrawMenuMesBoxW(360.0f, 112.0f, 260.0f, 302.0f, kDepth, 1.0f, true); }

void DrawHeading(const char* text, int x, int y) {
  FontDrawStringSized(kHeadingColour, x, y, kDepth, 12, 16, text);
}

void DrawClearTime(std::int32_t ms) {
  DrawHeading(kClearTimeHeading, 375, 186);
  DrawResultTime22(ms, 486.0f, 182.0f, kDepth);
  DrawResultLine(369.0f, 212.0f, kDepth);
}

void DrawWordGrades(const RecordPlayDetails& details) {
  DrawHeading(kWordRankHeading, 375, 232);
  // The pointer carries no length, so the size of `grades` must match what the callee reads.
  DrawResultWordRankCounts(details.grades.data(), 393.0f, 254.0f, kDepth);
  DrawResultLine(369.0f, 312.0f, kDepth);
}

// Expects the value as stored in the entry, not the plotted one, whose sign may have been turned
// for the graph.
void DrawRecordValue(std::int32_t value, bool as_time) {
  DrawHeading(kRecordHeading, 375, 338);
  if (as_time) {
    DrawResultTime24(value, 496.0f, 334.0f, kDepth);
  } else {
    DrawResultNumber24(value, 496.0f, 334.0f, kDepth);
  }
  DrawResultLine(369.0f, 364.0f, kDepth);
}

// The parts shared by every page around its own details.
void DrawPageFrame(PersonalRecordModeTask& page, RowLabel label) {
  DrawListRows(page, label);
  DrawPersonalRecordBest(270.0f, 395.0f, kDepth);
  DrawDetailsPanel();
}

}  // namespace

// The base is complete when the body runs, so `mode` is already set. SystemTask2 is a virtual
// base, so this most derived class is the one that constructs it, here by its default constructor;
// the other four pages do the same.
RecordStoryClass::RecordStoryClass() : PersonalRecordModeTask(RecordMode::kStory) {
  StartPage(RecordRowCount(mode));
}

void RecordStoryClass::DrawTitle() { DrawPersonalTitle(kStoryTitle, 149.0f, 36.0f, kDepth); }

void RecordStoryClass::DrawPage() {
  DrawListFrame();
  DrawPageFrame(*this, &DrawStoryRowName);
  DrawListArrows();
  DrawGraph();
  DrawStoryRowName(table, 369.0f, 165.0f, fadeAlpha);
  // The picture goes by chapter, so both parts of a chapter share one: rows 3 and 4 each pass 2.
  DrawResultChapterFilm(StoryChapter(table), 562.0f, 109.0f, kDepth);
  DrawClearTime(details.clearTime);
  DrawWordGrades(details);
  // Story and mission records are plain numbers, in line with RecordShowsTime, which is false for
  // both modes.
  DrawRecordValue(details.value, false);
  DrawDate(375, 377, 440, 379);
}

RecordVsBossClass::RecordVsBossClass() : PersonalRecordModeTask(RecordMode::kVsBoss) {
  StartPage(RecordRowCount(mode));
}

void RecordVsBossClass::DrawTitle() { DrawPersonalTitle(kVsBossTitle, 149.0f, 36.0f, kDepth); }

void RecordVsBossClass::DrawPage() {
  DrawListFrame();
  // The lambda supplies the depth that RowLabel has no parameter for. It must stay without
  // captures, or it no longer converts to a function pointer.
  DrawPageFrame(*this,
                [](int row, float x, float y, float alpha) { DrawNameBossLabel(row, x, y, kDepth, alpha); });
  DrawListArrows();
  DrawGraph();
  DrawNameBossLabel(table, 369.0f, 165.0f, kDepth, fadeAlpha);
  DrawResultVsBossFilm(table, 562.0f, 109.0f, kDepth);
  // The clear time is itself the boss record and is what the graph plots, so no separate record
  // value follows.
  DrawClearTime(details.clearTime);
  DrawDate(375, 377, 440, 379);
}

RecordMiClass::RecordMiClass() : PersonalRecordModeTask(RecordMode::kMission) {
  StartPage(RecordRowCount(mode));
}

void RecordMiClass::DrawTitle() { DrawPersonalTitle(kMissionTitle, 149.0f, 36.0f, kDepth); }

void RecordMiClass::DrawPage() {
  DrawListFrame();
  DrawPageFrame(*this, [](int row, float x, float y, float alpha) {
    DrawNameAreaLabelSmall(row, x, y, kDepth, alpha);
  });
  DrawListArrows();
  DrawGraph();
  DrawNameAreaLabelSmall(table, 369.0f, 165.0f, kDepth, fadeAlpha);
  DrawResultAreaFilm(table, 562.0f, 109.0f, kDepth);
  DrawClearTime(details.clearTime);
  DrawWordGrades(details);
  // Fits between the grades' closing line at y 312 and the record heading at 338.
  DrawResultMissionSuccess(details.missionsSucceeded, 393.0f, 318.0f, kDepth);
  DrawRecordValue(details.value, false);
  DrawDate(375, 377, 440, 379);
}

RecordDrillClass::RecordDrillClass() : PersonalRecordModeTask(RecordMode::kDrill) {
  StartPage(RecordRowCount(mode));
}

void RecordDrillClass::DrawTitle() { DrawPersonalTitle(kDrillTitle, 149.0f, 36.0f, kDepth); }

void RecordDrillClass::DrawPage() {
  DrawListFrame();
  DrawPageFrame(*this, [](int row, float x, float y, float alpha) {
    DrawNameDrillLabel(RecordTableOfRow(RecordMode::kDrill, row), x, y, kDepth, alpha);
  });
  DrawListArrows();
  DrawGraph();
  // Name and picture go by drill number, so the last row shows drill 15; RecordShowsTime below
  // takes the list row instead.
  const int drill = RecordTableOfRow(mode, table);
  DrawNameDrillLabel(drill, 369.0f, 165.0f, kDepth, fadeAlpha);
  DrawResultDrillFilm(drill, 562.0f, 109.0f, kDepth);
  DrawClearTime(details.clearTime);
  DrawRecordValue(details.value, RecordShowsTime(mode, table));
  DrawDate(375, 377, 440, 379);
}

RecordBrainClass::RecordBrainClass() : PersonalRecordModeTask(RecordMode::kBrain) {
  StartPage(RecordRowCount(mode));
}

void RecordBrainClass::DrawTitle() { DrawPersonalTitle(kBrainTitle, 149.0f, 36.0f, kDepth); }

void RecordBrainClass::DrawPage() {
  DrawListFrame();
  DrawPageFrame(*this,
                [](int row, float x, float y, float alpha) { DrawNameBrainLabel(row, x, y, kDepth, alpha); });
  DrawListArrows();
  DrawGraph();
  DrawNameBrainLabel(table, 369.0f, 165.0f, kDepth, fadeAlpha);
  DrawResultBrainFilm(table, 562.0f, 109.0f, kDepth);
  DrawClearTime(details.clearTime);
  // Rows 0 to 2 print a number, rows 3 to 9 a time.
  DrawRecordValue(details.value, RecordShowsTime(mode, table));
  DrawDate(375, 377, 440, 379);
}

}  // namespace kwal
