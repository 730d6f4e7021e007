#pragma once
// The pop-ups with text boxes: the birth year, the birth month and day, a
// short half-width code and the name of a new profile. Each creates its
// boxes when it opens (as child tasks, so they run after it), keeps the
// input method in the mode it needs, checks the text when the player
// decides and keeps an accepted copy for its owner.
//
//   class                        result: accepted   cancel
//   YnYearWindowClass            0                  99
//   YnMonthDayWindowClass        0                  99
//   YnNoWindowClass              0                  1
//   YnUserSelectNewWindowClass   0                  1
//
// A rejected decide leaves the window open with the box that is empty or
// wrong focused.

#include <cstdint>
#include <string>

#include "frontend/menu_cursor.h"
#include "frontend/popups/pop_window_task.h"

namespace kwal {

class KwalEditWindow;

inline constexpr std::int16_t kDateWindowCancel = 99;
inline constexpr std::int16_t kTextWindowCancel = 1;
inline constexpr std::int32_t kTextWindowStatePriority = 2;

// The cursor and box handling the four share.
class TextInputWindowBase : public PopWindowTask {
 public:
  MenuCursor cursor{};

 protected:
  TextInputWindowBase() = default;
  // A box of the window, run right after it.
  KwalEditWindow* CreateBox(std::int32_t max_length, float box_x, float box_y, float width, float height);
  // Unfocuses and closes a box, and forgets it.
  static void RemoveBox(KwalEditWindow*& box);
  // The decide-only cursor of the date and code windows.
  void SetUpSubmitCursor(MenuCursorCallback decide, MenuCursorCallback cancel);
  // Input mode 6 (no conversion) whenever the input method says otherwise.
  static void KeepInputMethodOff();
};

class YnYearWindowClass : public TextInputWindowBase {
 public:
  YnYearWindowClass(std::int32_t month, std::int32_t day);
  ~YnYearWindowClass() override;
  void Open();
  void Close();
  void Ctrl();
  const char* GetText() const { return year_text.c_str(); }

  std::int32_t month;
  std::int32_t day;
  KwalEditWindow* box = nullptr;
  std::string year_text;
};

class YnMonthDayWindowClass : public TextInputWindowBase {
 public:
  YnMonthDayWindowClass();
  ~YnMonthDayWindowClass() override;
  void Open();
  void Close();
  void Ctrl();
  // 0 the month, 1 the day.
  const char* GetText(int index) const { return index == 0 ? month_text.c_str() : day_text.c_str(); }
  // Gives the focus to box 0 (month) or 1 (day) and makes it the active one.
  void FocusBox(std::int16_t index);

  KwalEditWindow* boxes[2] = {nullptr, nullptr};
  std::int16_t active = 0;
  // Keeps the focus in the month box until Right is pressed.
  std::int16_t hold = 0;
  std::string month_text;
  std::string day_text;
};

// The clone code entry: letters and digits only.
class YnNoWindowClass : public TextInputWindowBase {
 public:
  static constexpr std::int16_t kDefaultMaxLength = 8;
  static constexpr std::int16_t kLongestMaxLength = 511;

  YnNoWindowClass();
  ~YnNoWindowClass() override;
  void Open();
  void Close();
  void Ctrl();
  const char* GetText() const { return accepted.c_str(); }

  std::int16_t max_length = kDefaultMaxLength;
  KwalEditWindow* box = nullptr;
  std::string accepted;
};

// Naming a new profile: full-width text of at most 20 bytes, masked by the
// banned-word filter, then confirmed with yes or no; yes writes the name
// into the slot's profile.
class YnUserSelectNewWindowClass : public TextInputWindowBase {
 public:
  static constexpr std::int16_t kTyping = 0;
  static constexpr std::int16_t kConfirming = 1;
  static constexpr std::int16_t kDone = 2;
  static constexpr std::int32_t kNameMaxLength = 20;

  explicit YnUserSelectNewWindowClass(std::uint8_t slot);
  ~YnUserSelectNewWindowClass() override;
  void Open();
  void Close();
  void Ctrl();
  const char* GetName() const { return name; }
  // The confirmation's glyphs of the name, and back from it to typing.
  void CacheName();
  void ReturnToTyping();

  std::uint8_t slot;
  std::int16_t sub_state = kTyping;
  KwalEditWindow* box = nullptr;
  char name[32] = {};
  inline static std::int32_t blink_counter = 0;

 private:
  void Draw();
  void ReleaseName();
  bool name_cached_ = false;
};

}  // namespace kwal
