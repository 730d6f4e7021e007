/*
 * Shows vertical pick lists in pop-up boxes and answers with the index of the row picked. Each
 * constructor gathers its rows, gives the cursor two answer callbacks and registers the window's
 * own Ctrl beside the opening and closing animation that PopWindowTask already runs. In a frame,
 * Ctrl first steps the cursor, which refreshes choice, and then draws the box and its rows with
 * that choice highlighted. The callbacks write the answer into result. Text that a constructor
 * puts in the glyph cache is released by the matching destructor.
 */
#include "frontend/popups/list_windows.h"

#include <algorithm>
#include <cstring>

#include "engine/task_state.h"
#include "frontend/popups/popup_texts.h"
#include "gamestate/pulse_values.h"
#include "gamestate/region_table.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr float kFrontDepth = 0.0001f;
// Used both for the box height and for the first row's position; the two must agree or the rows
// slip against the lower rim.
constexpr float kTitleRowShift = 20.0f;
constexpr int kArrowUp = 1;
constexpr int kArrowDown = 3;
constexpr std::uint32_t kArrowAnchor = 5;

// "選択月生まれ", then "　１日" to "　９日" and "１０日" to "３１日".
constexpr const char* kBirthdayItems[kBirthdayItemCount] = {
    "\x91\x49\x91\xf0\x8c\x8e\x90\xb6\x82\xdc\x82\xea",
    "\x81\x40\x82\x50\x93\xfa",
    "\x81\x40\x82\x51\x93\xfa",
    "\x81\x40\x82\x52\x93\xfa",
    "\x81\x40\x82\x53\x93\xfa",
    "\x81\x40\x82\x54\x93\xfa",
    "\x81\x40\x82\x55\x93\xfa",
    "\x81\x40\x82\x56\x93\xfa",
    "\x81\x40\x82\x57\x93\xfa",
    "\x81\x40\x82\x58\x93\xfa",
    "\x82\x50\x82\x4f\x93\xfa",
    "\x82\x50\x82\x50\x93\xfa",
    "\x82\x50\x82\x51\x93\xfa",
    "\x82\x50\x82\x52\x93\xfa",
    "\x82\x50\x82\x53\x93\xfa",
    "\x82\x50\x82\x54\x93\xfa",
    "\x82\x50\x82\x55\x93\xfa",
    "\x82\x50\x82\x56\x93\xfa",
    "\x82\x50\x82\x57\x93\xfa",
    "\x82\x50\x82\x58\x93\xfa",
    "\x82\x51\x82\x4f\x93\xfa",
    "\x82\x51\x82\x50\x93\xfa",
    "\x82\x51\x82\x51\x93\xfa",
    "\x82\x51\x82\x52\x93\xfa",
    "\x82\x51\x82\x53\x93\xfa",
    "\x82\x51\x82\x54\x93\xfa",
    "\x82\x51\x82\x55\x93\xfa",
    "\x82\x51\x82\x56\x93\xfa",
    "\x82\x51\x82\x57\x93\xfa",
    "\x82\x51\x82\x58\x93\xfa",
    "\x82\x52\x82\x4f\x93\xfa",
    "\x82\x52\x82\x50\x93\xfa",
};

// The rows are the cursor's columns, so the column is already the row index. The data pointer was
// stored as a Window*, and must be cast back to that same type.
template <class Window>
bool AnswerRow(MenuCursor& cursor, std::int32_t, void* data) {
  static_cast<Window*>(data)->result = static_cast<std::int16_t>(cursor.column);
  return true;
}

// A hundredth row would also answer 99, so a list has to stay below 100 rows for cancel to be told
// apart.
template <class Window>
bool CancelList(MenuCursor&, std::int32_t, void* data) {
  static_cast<Window*>(data)->result = kListCancelled;
  return true;
}

template <class Window>
void SetCallbacks(MenuCursor& cursor, Window* window) {
  cursor.decide = &AnswerRow<Window>;
  cursor.decideData = window;
  cursor.cancel = &CancelList<Window>;
  cursor.cancelData = window;
}

// A full-width CP932 character takes two bytes and a 16-pixel cell, hence 8 pixels a byte, plus 20
// pixels of margin on either side. A longest row of 12 bytes gives 8 * 12 + 40 = 136.
float ListWidth(int longest_bytes) { return 8.0f * static_cast<float>(longest_bytes) + 40.0f; }

// The 32 is 16 pixels above the rows and 16 below. Ten titled rows give 200 + 32 + 20 = 252, the
// fixed kHeight of YnMultiWindow2Class.
float ListHeight(int rows, bool titled) {
  return kListRowGap * static_cast<float>(rows) + 32.0f + (titled ? kTitleRowShift : 0.0f);
}

}  // namespace

const char* BirthdayDayItem(int index) {
  return index >= 0 && index < kBirthdayItemCount ? kBirthdayItems[index] : nullptr;
}

// ---- the shared list ----

ListWindowBase::ListWindowBase(int count, int initial) {
  cursor.Init();
  cursor.columnCount = count;
  // An initial row outside the list falls back to 0, so choice starts on a row that exists unless
  // the list is empty.
  cursor.column = initial >= 0 && initial < count ? initial : 0;
  cursor.columnWrap = 1;
  cursor.yesNoKeys = 0;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 1;
  choice = static_cast<std::int16_t>(cursor.column);
}

void ListWindowBase::StepChoice() {
  // While the box opens or closes the cursor is not stepped, so the choice stays put, though Ctrl
  // goes on drawing.
  if (animating != 0) return;
  cursor.Update();
  choice = static_cast<std::int16_t>(cursor.column);
}

void ListWindowBase::DrawBox(float width, float height, const char* title) const {
  DrawPopShade(x, y, width, height, depth, scale);
  if (title == nullptr) {
    DrawPopPanel(x, y, width, height, depth, scale);
    return;
  }
  DrawPopTitlePanel(x, y, width, height, depth, scale);
  DrawPopTextCentred(title, x + width / 2.0f, y + 16, depth, kListTitleColour);
}

std::uint32_t ListWindowBase::RowColour(int row) const {
  // Only the alpha comes from PopWhite, so the rows fade with the animation: at scale 0.5 it is
  // 127, or 0x7F000000. The two row colours must keep their top byte zero, or they would override
  // that alpha.
  const std::uint32_t alpha = PopWhite(scale) & 0xFF000000u;
  return alpha | (row == choice ? kListChosenColour : kListRowColour);
}

// ---- YnMultiWindowClass ----

YnMultiWindowClass::YnMultiWindowClass(const char* const* given, std::int16_t count,
                                       std::int16_t initial_choice, const char* given_title)
    : ListWindowBase(count, initial_choice) {
  // The texts are copied, so the caller's array need not outlive the constructor. A null entry
  // becomes an empty row, which keeps the indices in step with the caller's.
  for (int i = 0; i < count; ++i) items.emplace_back(given[i] != nullptr ? given[i] : "");
  if (given_title != nullptr) {
    title = given_title;
    has_title = true;
    CachePopText(title.c_str());
  }
  SetCallbacks(cursor, this);
  AddState(this, &YnMultiWindowClass::Ctrl, kPopClassStatePriority, "&YnMultiWindowClass::Ctrl", this);
}

YnMultiWindowClass::~YnMultiWindowClass() {
  // Releases the window's own copy of the title, the text that was cached, so title must not be
  // changed while the window lives.
  if (has_title) ReleasePopText(title.c_str());
}

float YnMultiWindowClass::Width() const {
  std::size_t longest = 0;
  // Only the items are measured; the title does not widen the box.
  for (const std::string& item : items) longest = std::max(longest, item.size());
  return ListWidth(static_cast<int>(longest));
}

float YnMultiWindowClass::Height() const { return ListHeight(static_cast<int>(items.size()), has_title); }

void YnMultiWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  const float width = Width();
  DrawBox(width, Height(), has_title ? title.c_str() : nullptr);
  const float first = y + 16 + (has_title ? kTitleRowShift : 0.0f);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float row_y = first + kListRowGap * static_cast<float>(i);
    const std::uint32_t colour = RowColour(static_cast<int>(i));
    if (centred != 0) {
      DrawPopTextCentred(items[i].c_str(), x + width / 2.0f, row_y, depth, colour);
    } else {
      DrawPopText(items[i].c_str(), x + 20, row_y, depth, colour);
    }
  }
}

// ---- YnPlaceWindowClass ----

namespace {

// An unknown region yields the names of all regions, in table order, so the row index is the
// region number. A known one yields its prefectures, which stand consecutively from
// first_list_row. The pointers are kept, not the text.
std::vector<const char*> PlaceRows(std::int16_t region) {
  std::vector<const char*> rows;
  const RegionRow* row = GetRegionRow(region);
  if (row == nullptr) {
    for (int r = 0; r < kRegionCount; ++r) rows.push_back(GetRegionRow(r)->bracketed_name);
    return rows;
  }
  for (int i = 0; i < row->prefecture_count; ++i)
    rows.push_back(GetBracketedPrefectureName(row->first_list_row + i));
  return rows;
}

// The base class is constructed before the member rows exists, so its row count has to come from a
// list built just for counting.
int PlaceRowCount(std::int16_t region) { return static_cast<int>(PlaceRows(region).size()); }

}  // namespace

// A region outside the table lists all regions, as -1 does.
YnPlaceWindowClass::YnPlaceWindowClass(std::int16_t which)
    : ListWindowBase(PlaceRowCount(which), 0), region(which), rows(PlaceRows(which)) {
  // Title stays null for the list of all regions, and that null also selects the plain panel and
  // the lower box.
  if (GetRegionRow(region) != nullptr) title = GetRegionName(region);
  for (const char* row : rows) CachePopText(row);
  if (title != nullptr) CachePopText(title);
  SetCallbacks(cursor, this);
  AddState(this, &YnPlaceWindowClass::Ctrl, kPopClassStatePriority, "&YnPlaceWindowClass::Ctrl", this);
}

YnPlaceWindowClass::~YnPlaceWindowClass() {
  if (title != nullptr) ReleasePopText(title);
  for (const char* row : rows) ReleasePopText(row);
}

float YnPlaceWindowClass::Width() const {
  return ListWidth(LongestTextBytes(rows.data(), static_cast<int>(rows.size())));
}

float YnPlaceWindowClass::Height() const {
  return ListHeight(static_cast<int>(rows.size()), title != nullptr);
}

void YnPlaceWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  const float width = Width();
  DrawBox(width, Height(), title);
  const float first = y + 16 + (title != nullptr ? kTitleRowShift : 0.0f);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    DrawPopTextCentred(rows[i], x + width / 2.0f, first + kListRowGap * static_cast<float>(i), depth,
                       RowColour(static_cast<int>(i)));
  }
}

// ---- YnMultiWindow2Class ----

namespace {

// Keeps the count within 1 to 32, so that an index below it stays inside kBirthdayItems: 0 becomes
// 1 and 40 becomes 32. A month of 30 days needs 31, as item 0 is not a day.
std::int16_t OfferedDays(std::int16_t count) {
  return static_cast<std::int16_t>(std::clamp<int>(count, 1, kBirthdayItemCount));
}

}  // namespace

YnMultiWindow2Class::YnMultiWindow2Class(std::int16_t offered)
    : ListWindowBase(OfferedDays(offered), 0), count(OfferedDays(offered)) {
  cursor.rowWrap = 0;
  // Replaces the wrap that the base constructor switched on, so this list stops at its ends.
  cursor.columnWrap = 0;
  // Left and Right only sound: the list moves up and down.
  cursor.rowCount = (2 * count - 1) / kVisibleRows;
  for (int i = 0; i < count; ++i) CachePopText(kBirthdayItems[i]);
  CachePopText(kBirthdayTitle);
  SetCallbacks(cursor, this);
  AddState(this, &YnMultiWindow2Class::Ctrl, kPopClassStatePriority, "&YnMultiWindow2Class::Ctrl", this);
}

YnMultiWindow2Class::~YnMultiWindow2Class() {
  ReleasePopText(kBirthdayTitle);
  // Walks the same count as the constructor did, so count must not change in between or the cache
  // calls no longer pair up.
  for (int i = 0; i < count; ++i) ReleasePopText(kBirthdayItems[i]);
}

float YnMultiWindow2Class::Width() const { return ListWidth(LongestTextBytes(kBirthdayItems, count)); }

// Scrolls by the least that brings the choice back into view. With top 0 and choice 10, the last
// visible row is 9, so top becomes 10 - 9 = 1; moving back up to 0 sets top to 0.
void YnMultiWindow2Class::KeepChoiceInView() {
  if (choice < top) top = choice;
  if (choice > top + kVisibleRows - 1)
    top = static_cast<std::int16_t>(std::max(0, choice - (kVisibleRows - 1)));
}

void YnMultiWindow2Class::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  // Must come between the step and the drawing, or a choice that just left the view would go
  // undrawn for a frame.
  KeepChoiceInView();
  const float width = Width();
  DrawBox(width, kHeight, kBirthdayTitle);
  const float first = y + 16 + kTitleRowShift;
  const int last = std::min<int>(count, top + kVisibleRows);
  // Here i is the index in the whole list, as RowColour needs, while i - top is the place on
  // screen. Fewer than ten items leave the lower part of the box empty.
  for (int i = top; i < last; ++i) {
    DrawPopText(kBirthdayItems[i], x + 16, first + kListRowGap * static_cast<float>(i - top), depth,
                RowColour(i));
  }
  if (top > 0) DrawMenuCursorArrow(kArrowUp, x + 90, y + 26, GetBlinkLevel(), kFrontDepth, kArrowAnchor);
  // With 32 items the down arrow goes away at top 22, when 22 + 10 reaches the count.
  if (top + kVisibleRows < count) {
    DrawMenuCursorArrow(kArrowDown, x + 90, y + kHeight - 42, GetBlinkLevel(), kFrontDepth, kArrowAnchor);
  }
}

}  // namespace kwal
