#pragma once
// The list pop-ups: rows of text 20 pixels apart, the chosen one in yellow
// and the others in blue, Up and Down moving round the list (or stopping at
// its ends), Return answering the row's index and cancel answering 99.
//
//   YnMultiWindowClass    the caller's items, with or without a title
//   YnPlaceWindowClass    the nine regions, or the prefectures of one
//   YnMultiWindow2Class   the days of a birth month, ten rows at a time

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/menu_cursor.h"
#include "frontend/popups/pop_window_task.h"

namespace kwal {

inline constexpr std::int16_t kListCancelled = 99;
inline constexpr float kListRowGap = 20.0f;
inline constexpr std::uint32_t kListChosenColour = 0xFFFF80;
inline constexpr std::uint32_t kListRowColour = 0x8080FF;
inline constexpr std::uint32_t kListTitleColour = 0xFFFF8080;

// The choice and cursor of every list window.
class ListWindowBase : public PopWindowTask {
 protected:
  // A list of `count` rows starting on `initial` (or on 0 when it lies
  // outside).
  ListWindowBase(int count, int initial);

  // While the window stands fully open, a frame of input, the cursor's
  // column copied into the choice.
  void StepChoice();
  // The box of the given size: shaded, with the plain panel, or with the
  // title panel and the title centred on it.
  void DrawBox(float width, float height, const char* title) const;
  std::uint32_t RowColour(int row) const;

 public:
  std::int16_t choice = 0;
  MenuCursor cursor{};
};

class YnMultiWindowClass : public ListWindowBase {
 public:
  // The items are drawn from the glyph cache, which their owner fills.
  YnMultiWindowClass(const char* const* items, std::int16_t count, std::int16_t initial_choice,
                     const char* title);
  ~YnMultiWindowClass() override;
  void Ctrl();

  float Width() const;
  float Height() const;

  std::vector<std::string> items;
  std::string title;
  bool has_title = false;
  // Set by the owner before opening: rows centred on the box.
  std::uint8_t centred = 0;
};

// The place picker over the region and prefecture table: with -1 the nine
// bracketed region names; with a region its bracketed prefectures under the
// region's name. The answer is the region, or the index within the region.
class YnPlaceWindowClass : public ListWindowBase {
 public:
  explicit YnPlaceWindowClass(std::int16_t region);
  ~YnPlaceWindowClass() override;
  void Ctrl();

  float Width() const;
  float Height() const;

  std::int16_t region;
  std::vector<const char*> rows;
  const char* title = nullptr;
};

// The birthday-day list of the clone search: "選択月生まれ" (any day of the
// month) and the days 1 to 31, of which the caller offers `count`. Ten rows
// show at a time; the top row follows the choice.
class YnMultiWindow2Class : public ListWindowBase {
 public:
  explicit YnMultiWindow2Class(std::int16_t count);
  ~YnMultiWindow2Class() override;
  void Ctrl();

  float Width() const;
  static constexpr float kHeight = 252.0f;
  static constexpr int kVisibleRows = 10;

  std::int16_t count;
  std::int16_t top = 0;

 private:
  void KeepChoiceInView();
};

inline constexpr int kBirthdayItemCount = 32;
// Item 0 "選択月生まれ", items 1 to 31 the days; null outside.
const char* BirthdayDayItem(int index);

}  // namespace kwal
