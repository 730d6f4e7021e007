/*
 * Runs the free practice menu with nested cursors: one walks the six rows down the screen, and
 * each row has a cursor of its own holding the chosen option. Each frame PageHook steps the
 * current page and then draws. Deciding on the start row copies the choices into the tutorial's
 * globals and enters the practice stage; the return page reads the same globals back before the
 * menu opens again. The option, caption and position tables share one row order and must change
 * together.
 */
#include "modes/tutorial/lesson3_ctrl.h"

#include <cstring>

#include "engine/task_system.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "modes/tutorial/tutorial_controllers.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/name_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/tutorial_sheet.h"

namespace kwal {
namespace {

constexpr float kZ = 0.0001f;
constexpr int kTextFont = 0;
constexpr int kTextCell = 16;
constexpr int kStartSound = 15;
constexpr int kLessonThree = 2;
constexpr int kLessonSelectReturnPage = 13;
constexpr int kPracticeLives = 5;
constexpr std::int32_t kPracticeCredits = 3;
constexpr float kRowY[kLesson3Rows] = {75.0f, 114.0f, 153.0f, 192.0f, 231.0f, 270.0f};

// clang-format off
constexpr const char* kRow0Options[] = {
    "\x8e\x77\x92\xe8\x82\xc8\x82\xb5",  // 指定なし
    "\x8a\x77\x96\xe2",  // 学問
    "\x95\xb6\x89\xbb",  // 文化
    "\x97\xac\x8d\x73",  // 流行
    "\x83\x7a\x83\x72\x81\x5b",  // ホビー
    "\x93\xfa\x8f\xed\x89\xef\x98\x62",  // 日常会話
    "\x83\x58\x83\x7c\x81\x5b\x83\x63",  // スポーツ
};
constexpr const char* kRow1Options[] = {
    "\x82\x51\x81\x60\x82\x52\x77\x6f\x72\x64",  // ２～３word
    "\x82\x53\x81\x60\x82\x54\x77\x6f\x72\x64",  // ４～５word
    "\x82\x55\x81\x60\x82\x57\x77\x6f\x72\x64",  // ６～８word
    "\x82\x58\x81\x60\x82\x50\x82\x51\x77\x6f\x72\x64",  // ９～１２word
    "\x6f\x76\x65\x72\x20\x82\x50\x82\x51\x77\x6f\x72\x64",  // over １２word
};
constexpr const char* kRow2Options[] = {
    "\x82\xa0\x82\xe8",  // あり
    "\x82\xc8\x82\xb5",  // なし
};
constexpr const char* kRow3Options[] = {
    "\x82\xa0\x82\xe8",  // あり
    "\x82\xc8\x82\xb5",  // なし
};
// In the order of kPracticeTargets, because the option index picks the target straight from that
// array: the sixth entry gives 99 and the seventh 100. An entry added here needs its partner
// there, or the index runs past the array.
constexpr const char* kRow4Options[] = {
    "\x82\x50\x82\x4f\x91\xcc",  // １０体
    "\x82\x51\x82\x4f\x91\xcc",  // ２０体
    "\x82\x52\x82\x4f\x91\xcc",  // ３０体
    "\x82\x53\x82\x4f\x91\xcc",  // ４０体
    "\x82\x54\x82\x4f\x91\xcc",  // ５０体
    "\x82\x58\x82\x58\x91\xcc",  // ９９体
    "\x81\x87\x91\xcc",  // ∞体
};
constexpr const char* kCaptions[] = {
    "\x83\x57\x83\x83\x83\x93\x83\x8b",  // ジャンル
    "\x83\x8f\x81\x5b\x83\x68\x90\x94",  // ワード数
    "\x90\x94\x8e\x9a\x83\x4c\x81\x5b",  // 数字キー
    "\x53\x48\x49\x46\x54\x93\xc1\x8e\xea\x83\x4c\x81\x5b",  // SHIFT特殊キー
    "\x8f\x6f\x8c\xbb\x90\x94",  // 出現数
    "\x83\x58\x83\x5e\x81\x5b\x83\x67",  // スタート
};
// clang-format on
// The arrows beside the current row's option.
constexpr const char* kArrows = "<>";

// The start row's empty span gives its cursor a row count of 0, so SetOption can only leave it at
// 0 and the loops over its texts do nothing.
constexpr std::span<const char* const> kRowOptions[kLesson3Rows] = {kRow0Options, kRow1Options, kRow2Options,
                                                                    kRow3Options, kRow4Options, {}};

// Decide is taken on the start row alone; the other rows answer false, and StepMenu gives them no
// decide sound to match. `data` must be the task stored in decideData, since it is cast straight
// back.
bool OnDecide(MenuCursor& cursor, std::int32_t, void* data) {
  if (cursor.column != kLesson3StartRow) return false;
  static_cast<lesson3CtrlTask*>(data)->StartPractice();
  return true;
}

// Leaves without writing the globals, so only choices that were started with are kept there.
bool OnCancel(MenuCursor&, std::int32_t, void*) {
  SwitchTutorialController(kTutorialKindLessonSelect, kLessonSelectReturnPage);
  return true;
}

// StepMenu and Draw both ask here, so the rows the cursor jumps over are the same ones that turn
// grey.
bool Skippable(int row) { return row >= 1 && row <= 3; }

}  // namespace

lesson3CtrlTask::lesson3CtrlTask() {
  SetStageNumber(kPracticeStageNumber);
  rows.Init();
  // The cursor's columns run down the screen, its rows across.
  rows.rowCount = 1;
  rows.columnCount = kLesson3Rows;
  // With no wrap a larger column means a step down, which StepMenu relies on to tell the direction
  // of travel.
  rows.columnWrap = 0;
  rows.decide = &OnDecide;
  rows.decideData = this;
  rows.cancel = &OnCancel;
  for (int row = 0; row < kLesson3Rows; ++row) {
    MenuCursor& option = options[static_cast<std::size_t>(row)];
    option.Init();
    option.rowCount = static_cast<std::int32_t>(kRowOptions[row].size());
    option.columnCount = 1;
    // No wrap here either, in line with Draw, which leaves out the arrow at each end of the
    // options.
    option.rowWrap = 0;
    // Only `rows` carries the decide and cancel handlers, so the option cursors get no sounds for
    // those keys.
    option.decideSound = -1;
    option.cancelSound = -1;
    for (const char* text : kRowOptions[row]) FontCacheString(kTextFont, text, false);
  }
  for (const char* caption : kCaptions) FontCacheString(kTextFont, caption, false);
  FontCacheString(kTextFont, kArrows, false);
  // Comes after the whole batch of strings, so that one update covers them all.
  FontUpdateTexture(kTextFont);
  // The sub-lesson cursor of the base stays out of the way.
  cursor.cancel = nullptr;
}

// Mirrors the constructor string for string. Rows 2 and 3 hold the same two texts, which are
// therefore cached twice and released twice.
lesson3CtrlTask::~lesson3CtrlTask() {
  for (int row = 0; row < kLesson3Rows; ++row)
    for (const char* text : kRowOptions[row]) FontReleaseString(kTextFont, text);
  for (const char* caption : kCaptions) FontReleaseString(kTextFont, caption);
  FontReleaseString(kTextFont, kArrows);
}

// An option outside the row's range falls back to the first, so a value from the globals cannot
// index past a table: on the enemy row 6 stays 6, while 7 or -1 becomes 0.
void lesson3CtrlTask::SetOption(int row, int option) {
  if (row < 0 || row >= kLesson3Rows) return;
  MenuCursor& cursor_of_row = options[static_cast<std::size_t>(row)];
  const int count = cursor_of_row.rowCount;
  cursor_of_row.row = count > 0 && option >= 0 && option < count ? option : 0;
}

// Option 0 means "on" for the two key rows but "none" for the genre, hence the opposite tests. Run
// this after any change to the options, or the flags lag behind the cursors.
void lesson3CtrlTask::RefreshFlags() {
  genre_chosen = Option(0) != 0;
  digits_on = Option(2) == 0;
  shift_on = Option(3) == 0;
  enemy_count = kPracticeTargets[Option(4)];
}

// Rows passed over because of a genre are stored too, with whatever they hold, so they come back
// unchanged on the return page.
void lesson3CtrlTask::StartPractice() {
  TutorialGlobals& globals = GetTutorialGlobals();
  for (int row = 0; row < kLesson3Rows; ++row)
    globals.practice_settings[static_cast<std::size_t>(row)] = Option(row);
  // The third value is the target, such as 30 for option 2.
  globals.practice_state = {0, 0, kPracticeTargets[Option(4)]};
  platform::LogDebug("tutorial: free practice of %d enemies", globals.practice_state[2]);
  EnterModeStage(kPracticeCredits, kPracticeStageNumber, kPracticeLives);
}

void lesson3CtrlTask::StepMenu() {
  rows.decideSound = rows.column == kLesson3StartRow ? kStartSound : -1;
  last_row_ = rows.column;
  rows.Update();
  // Landing on a skipped row carries on in the same direction: down from 0 reaches 1 and becomes
  // 4, up from 4 reaches 3 and becomes 0. The menu changes the genre only with the cursor on row
  // 0, so the cursor never stands on a row that has just become skipped.
  if (genre_chosen && Skippable(rows.column)) rows.column = rows.column > last_row_ ? 4 : 0;
  if (rows.column != kLesson3StartRow) options[static_cast<std::size_t>(rows.column)].Update();
  // Last, so Draw greys the rows in the same frame the genre changes.
  RefreshFlags();
}

void lesson3CtrlTask::PageHook() {
  switch (page) {
    case 0:
      SetPage(1);
      break;
    case 1:
      StepMenu();
      break;
    case kLesson3ReturnPage: {
      const TutorialGlobals& globals = GetTutorialGlobals();
      for (int row = 0; row < kLesson3Rows; ++row)
        SetOption(row, globals.practice_settings[static_cast<std::size_t>(row)]);
      rows.column = kLesson3StartRow;
      RefreshFlags();
      SetPage(kLesson3ReturnPage + 1);
      break;
    }
    case kLesson3ReturnPage + 1:
      if (done == 0) {
        SetLessonFlag(kLessonThree, 0);
        platform::LogDebug("tutorial: lesson 3 recorded as done");
        done = 1;
        // The settings stay open for another practice.
        SetPage(1);
      }
      break;
    default:
      break;
  }
  // Draw looks at the page as the switch left it, so the menu already shows on the frame page 0
  // gives way to page 1.
  Draw();
}

void lesson3CtrlTask::Draw() const {
  constexpr std::uint32_t kBorder = 0xFF000000u;
  DrawSystemMaskRect(kBorder, 0.0f, 0.0f, kZ, 640.0f, 35.0f);
  DrawSystemMaskRect(kBorder, 0.0f, 35.0f, kZ, 20.0f, 348.0f);
  DrawSystemMaskRect(kBorder, 620.0f, 35.0f, kZ, 20.0f, 348.0f);
  DrawSystemMaskRect(kBorder, 0.0f, 348.0f, kZ, 640.0f, 132.0f);
  DrawTutorialLessonBackground(20.0f, 35.0f, kZ, 600.0f, 312.0f);
  DrawTutorialLessonTitleFrame(320.0f, 67.0f, kZ, 1.0f, 0xFFFFFFFFu);
  DrawNameLessonTitle(2, 64.0f, 35.0f, kZ * 0.9f, 1.0f);
  if (page != 1 && page != kLesson3ReturnPage) return;
  for (int row = 0; row < kLesson3Rows; ++row) {
    const float y = kRowY[row];
    const bool lit = row == rows.column;
    const bool grey = genre_chosen && Skippable(row);
    const std::uint32_t colour = grey ? 0xFF999999u : lit ? 0xFFFFFFFFu : 0xFFC0C0C0u;
    DrawTutorialLessonSelect(lit ? 1 : 0, 60.0f, y, kZ, 1.0f, colour);
    FontDrawStringSized(colour, 90, static_cast<int>(y) + 8, kZ * 0.5f, kTextCell, kTextCell, kCaptions[row]);
    const std::span<const char* const> texts = kRowOptions[row];
    if (texts.empty()) continue;
    const int option = Option(row);
    // An arrow appears only where another option lies that way.
    if (lit && option > 0)
      FontDrawStringSized(colour, 400, static_cast<int>(y) + 8, kZ * 0.5f, kTextCell, kTextCell, "<");
    if (lit && option < static_cast<int>(texts.size()) - 1)
      FontDrawStringSized(colour, 540, static_cast<int>(y) + 8, kZ * 0.5f, kTextCell, kTextCell, ">");
    const char* text = texts[static_cast<std::size_t>(option)];
    // Centres the text on x 484, counting 8 pixels a byte, as a full-width character is two bytes
    // in a 16-pixel cell. A text of 8 bytes starts at 484 - 32 = 452; the longest, 13 bytes,
    // starts at 432 and ends at 536, just short of the right arrow at 540.
    const int left = 484 - 4 * static_cast<int>(std::strlen(text));
    FontDrawStringSized(colour, left, static_cast<int>(y) + 8, kZ * 0.5f, kTextCell, kTextCell, text);
  }
  // The six rows fill the panel's width, so the key hints stand in a row
  // under the last one (select, OK, exit) rather than beside the rows as in
  // the other lessons' menus.
  constexpr float kHintY = 308.0f;
  DrawTutorialLessonKey(2, 60.0f, kHintY, kZ, 1.0f);
  DrawTutorialLessonKey(1, 200.0f, kHintY, kZ, 1.0f);
  DrawTutorialLessonKey(0, 340.0f, kHintY, kZ, 1.0f);
}

// `list` is read here for its `prev`, so it must not be null.
tutorialCtrlTask* CreateLesson3Ctrl(SYSTEM_TASK* list) {
  return CreateTask<lesson3CtrlTask>(list, list->prev, nullptr);
}

}  // namespace kwal
