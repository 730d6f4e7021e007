// The birth year window and the birth month and day window.
#include <cstdlib>

#include "app/input/text_input.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/popups/birth_date_check.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/text_entry/kwal_edit_window.h"
#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

constexpr char kYearText[] = "\x94\x4e";   // 年
constexpr char kMonthText[] = "\x8c\x8e";  // 月
constexpr char kDayText[] = "\x93\xfa";    // 日
constexpr float kPanelDepth = 8.0f;
constexpr int kMonthBox = 0;
constexpr int kDayBox = 1;

// The decimal value of the text's leading digits (0 for none).
std::int32_t DecimalValue(const char* text) {
  // Stops at the first character that is not a digit, so "7a" gives 7. The limit is tested before
  // each step, so the result is at most 999999 and cannot overflow.
  std::int32_t value = 0;
  for (const char* c = text; *c >= '0' && *c <= '9' && value < 100000; ++c) value = value * 10 + (*c - '0');
  return value;
}

// A missing box counts as empty, which lets callers use the box without a further null test once
// this returns false.
bool IsEmpty(const KwalEditWindow* box) { return box == nullptr || box->GetText()[0] == '\0'; }

bool DecideYear(MenuCursor&, std::int32_t, void* data) {
  auto* window = static_cast<YnYearWindowClass*>(data);
  if (IsEmpty(window->box)) return true;
  const char* text = window->box->GetText();
  // The year is judged together with the month and day given to the constructor: for 29 February,
  // 2000 passes and 2001 does not. On refusal nothing changes and the window keeps waiting.
  if (!IsValidBirthDate(DecimalValue(text), window->month, window->day)) return true;
  window->year_text = text;
  window->result = 0;
  window->box->SetFocus(0);
  return true;
}

template <class Window>
bool CancelDate(MenuCursor&, std::int32_t, void* data) {
  // The cast from void* is unchecked, so the Window argument must be the class whose cursor the
  // callback is set up for.
  static_cast<Window*>(data)->result = kDateWindowCancel;
  return true;
}

bool DecideMonthDay(MenuCursor&, std::int32_t, void* data) {
  auto* window = static_cast<YnMonthDayWindowClass*>(data);
  KwalEditWindow* month_box = window->boxes[kMonthBox];
  KwalEditWindow* day_box = window->boxes[kDayBox];
  if (month_box == nullptr || day_box == nullptr) return true;
  // Focus is dropped first; each refusal below gives it back to the box to be corrected, and on
  // success neither box keeps it.
  window->boxes[window->active]->SetFocus(0);
  for (std::int16_t index = kMonthBox; index <= kDayBox; ++index) {
    KwalEditWindow* box = window->boxes[index];
    if (IsEmpty(box)) {
      window->FocusBox(index);
      return true;
    }
    const std::int32_t value = DecimalValue(box->GetText());
    // The month is tested alone, with -1 for the fields not given, so 13 is refused before the day
    // is looked at.
    if (index == kMonthBox && !IsValidBirthDate(-1, value, -1)) {
      // Without hold, Ctrl would see the cursor behind the two refused digits and move straight on
      // to the day.
      window->hold = 1;
      window->FocusBox(kMonthBox);
      return true;
    }
    // The day alone must lie within 1 to 31; whether it fits the month is tested after the loop.
    if (index == kDayBox && !IsValidBirthDate(-1, -1, value)) {
      window->FocusBox(kDayBox);
      return true;
    }
    (index == kMonthBox ? window->month_text : window->day_text) = box->GetText();
  }
  // Both halves can pass alone and still not fit: 2 and 30 are refused here, while 2 and 29 pass
  // because no year is given. The two texts are already stored by now, so only result tells that
  // they were accepted.
  if (IsValidBirthDate(-1, DecimalValue(window->month_text.c_str()),
                       DecimalValue(window->day_text.c_str()))) {
    window->result = 0;
    return true;
  }
  window->hold = 1;
  window->FocusBox(kDayBox);
  return true;
}

}  // namespace

// ---- YnYearWindowClass ----

YnYearWindowClass::YnYearWindowClass(std::int32_t birth_month, std::int32_t birth_day)
    : month(birth_month), day(birth_day) {
  CachePopText(kYearText);
  SetUpSubmitCursor(&DecideYear, &CancelDate<YnYearWindowClass>);
  AddState(this, &YnYearWindowClass::Ctrl, kTextWindowStatePriority, "&YnYearWindowClass::Ctrl", this);
}

YnYearWindowClass::~YnYearWindowClass() {
  RemoveBox(box);
  // Pairs with the CachePopText call in the constructor, so the text stays cached for the window's
  // whole life and not just while it is open.
  ReleasePopText(kYearText);
}

void YnYearWindowClass::Open() {
  box = CreateBox(4, x + 48, y + 20, 48, 32);
  // If no box could be made the window still opens, but DecideYear then treats it as empty and
  // only cancelling ends it.
  if (box != nullptr) box->SetFocus(1);
  static_cast<void>(SetImeMode(kInputModeHalfAlphanumeric));
  PopWindowTask::Open();
}

void YnYearWindowClass::Close() {
  RemoveBox(box);
  PopWindowTask::Close();
}

void YnYearWindowClass::Ctrl() {
  if (shown == 0) return;
  if (animating == 0) {
    KeepInputMethodOff();
    cursor.Update();
  }
  DrawPopPanel(x, y, 192, 64, kPanelDepth, scale);
  DrawPopText(kYearText, x + 128, y + 28, kPanelDepth, PopWhite(scale));
}

// ---- YnMonthDayWindowClass ----

YnMonthDayWindowClass::YnMonthDayWindowClass() {
  CachePopText(kMonthText);
  CachePopText(kDayText);
  SetUpSubmitCursor(&DecideMonthDay, &CancelDate<YnMonthDayWindowClass>);
  AddState(this, &YnMonthDayWindowClass::Ctrl, kTextWindowStatePriority, "&YnMonthDayWindowClass::Ctrl",
           this);
}

YnMonthDayWindowClass::~YnMonthDayWindowClass() {
  RemoveBox(boxes[kMonthBox]);
  RemoveBox(boxes[kDayBox]);
  ReleasePopText(kDayText);
  ReleasePopText(kMonthText);
}

void YnMonthDayWindowClass::FocusBox(std::int16_t index) {
  // Index must be 0 or 1, so that 1 - index names the other box. That one loses focus first, which
  // keeps the two from being focused together.
  KwalEditWindow* other = boxes[1 - index];
  if (other != nullptr && other->focused != 0) other->SetFocus(0);
  active = index;
  if (boxes[index] != nullptr) boxes[index]->SetFocus(1);
}

void YnMonthDayWindowClass::Open() {
  boxes[kMonthBox] = CreateBox(2, x + 48, y + 20, 32, 32);
  boxes[kDayBox] = CreateBox(2, x + 152, y + 20, 32, 32);
  static_cast<void>(SetImeMode(kInputModeHalfAlphanumeric));
  active = kMonthBox;
  if (boxes[kMonthBox] != nullptr) boxes[kMonthBox]->SetFocus(1);
  PopWindowTask::Open();
}

void YnMonthDayWindowClass::Close() {
  RemoveBox(boxes[kMonthBox]);
  RemoveBox(boxes[kDayBox]);
  PopWindowTask::Close();
}

void YnMonthDayWindowClass::Ctrl() {
  if (shown == 0) return;
  // Both boxes are needed, because boxes[active] is used below without a null test and FocusBox
  // can switch active between them.
  if (animating == 0 && boxes[kMonthBox] != nullptr && boxes[kDayBox] != nullptr) {
    cursor.Update();
    KeepInputMethodOff();
    const MenuCursorContext& input = GetMenuCursorContext();
    const std::uint32_t key = input.get_last_key_down ? input.get_last_key_down() : 0;
    if (key == dik::kLeft) {
      // Left acts only at the start of a box: from the day it goes back to the month, and in the
      // month it stays. Either way hold is set, so a month that already has two digits does not
      // send the focus forward again.
      if (boxes[active]->GetCursor() == 0) {
        if (active == kDayBox) FocusBox(kMonthBox);
        hold = 1;
      }
    } else if (key != dik::kSpace) {
      // Right releases the hold before the test below, so pressing it behind a two-digit month
      // moves on to the day in the same call.
      if (key == dik::kRight) hold = 0;
      // Two digits typed in the month go on to the day by themselves.
      if (hold == 0 && active == kMonthBox && boxes[active]->GetCursor() == 2) FocusBox(kDayBox);
    }
  }
  // Drawn outside the input block, so the panel and its labels also appear during the animation or
  // when a box is missing.
  DrawPopPanel(x, y, 256, 64, kPanelDepth, scale);
  DrawPopText(kMonthText, x + 104, y + 28, kPanelDepth, PopWhite(scale));
  DrawPopText(kDayText, x + 208, y + 28, kPanelDepth, PopWhite(scale));
}

}  // namespace kwal
