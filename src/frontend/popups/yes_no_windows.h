#pragma once
// The two-choice pop-ups: a question with yes (0) and no (1) below it. The
// cursor starts on no (except where a caller chooses); Up and Down move it,
// Return decides, Y and N pick a choice that decides a second later. Cancel
// answers a class's own value, or leaves the question open.
//
//   class                     cancel   asks
//   YnNormalWindowClass       -        "よろしいですか？"
//   YnNormalWindow2Class      -        the caller's line, centred on the screen
//   YnExitWindowClass         1        "終了しますか？" over a shaded screen
//   YnOptionWindowClass       1        that a setting affects every player
//   YnStrWindowClass          1        the caller's lines, in their colours
//   YnSkillWindowClass        -        whether to take the ability test
//   YnUserDeleteWindowClass   1        whether to delete a profile
//   YnNormalNewWindowClass    2        whether to create (or abandon) a profile

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/menu_cursor.h"
#include "frontend/popups/pop_window_task.h"

namespace kwal {

// The choice and cursor every two-choice window has, and the cursor step
// of its state.
class YesNoWindowBase : public PopWindowTask {
 protected:
  YesNoWindowBase() = default;

  // While the window stands fully open, a frame of input and the cursor's
  // column copied into the choice.
  void StepChoice();
  bool ChoicesShown() const { return animating == 0; }

 public:
  std::int16_t choice = 1;
  MenuCursor cursor{};
};

class YnNormalWindowClass : public YesNoWindowBase {
 public:
  YnNormalWindowClass();
  ~YnNormalWindowClass() override;
  void Ctrl();

  inline static std::int32_t blink_counter = 0;
};

// One line of the caller's (copied), the window sized to it and centred on
// the screen; the line shows only while the window stands open.
class YnNormalWindow2Class : public YesNoWindowBase {
 public:
  YnNormalWindow2Class(const char* const* lines, int count);
  ~YnNormalWindow2Class() override;
  void Ctrl();

  float Width() const;
  float Height() const;
  float Top() const;

  std::vector<std::string> lines;
  inline static std::int32_t blink_counter = 0;
};

class YnExitWindowClass : public YesNoWindowBase {
 public:
  YnExitWindowClass();
  ~YnExitWindowClass() override;
  void Ctrl();

  inline static std::int32_t blink_counter = 0;
};

class YnOptionWindowClass : public YesNoWindowBase {
 public:
  YnOptionWindowClass();
  ~YnOptionWindowClass() override;
  void Ctrl();

  inline static std::int32_t blink_counter = 0;
};

// The caller's lines (copied), each centred, white or in the ARGB colour of
// `colours` (whose alpha byte limits the window's).
class YnStrWindowClass : public YesNoWindowBase {
 public:
  YnStrWindowClass(const char* const* lines, std::int16_t count, std::uint8_t initial_choice,
                   const std::uint32_t* colours = nullptr);
  ~YnStrWindowClass() override;
  void Ctrl();

  std::uint32_t LineColour(int line) const;

  std::vector<std::string> lines;
  std::vector<std::uint32_t> colours;
  inline static std::int32_t blink_counter = 0;
};

// The profile creation's question whether to take the typing ability test,
// in the system sheet's confirmation frame centred on the window's place.
class YnSkillWindowClass : public YesNoWindowBase {
 public:
  YnSkillWindowClass();
  ~YnSkillWindowClass() override;
  void Ctrl();

  inline static std::int32_t blink_counter = 0;
};

// Yes empties the profile slot; either answer, and cancel, leave the guest
// current.
class YnUserDeleteWindowClass : public YesNoWindowBase {
 public:
  explicit YnUserDeleteWindowClass(std::uint8_t slot);
  ~YnUserDeleteWindowClass() override;
  void Ctrl();

  std::uint8_t slot;
  inline static std::int32_t blink_counter = 0;
};

// The profile creation's last question: variant 0 whether to create the
// profile, any other whether to abandon it. The owner sets the variant and
// the flag that keeps the full-screen shade off before opening.
class YnNormalNewWindowClass : public YesNoWindowBase {
 public:
  YnNormalNewWindowClass();
  ~YnNormalNewWindowClass() override;
  void Ctrl();

  std::int16_t variant = 0;
  std::uint8_t no_full_shade = 0;
  inline static std::int32_t create_blink_counter = 0;
  inline static std::int32_t abandon_blink_counter = 0;
};

}  // namespace kwal
