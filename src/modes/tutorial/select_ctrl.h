#pragma once
// The tutorial's first screens: the lesson select (basics, key positions,
// free-practice settings) and the course select (the five course stages).
// Both turn a film strip of three frames, let the navigator say two lines
// about the item in front, and, when an open item is chosen, move the 3D
// backdrop and bring up the keyboard guide before the lesson or the course
// stage starts.

#include <array>
#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "modes/tutorial/page_player.h"

namespace kwal {

class NaviWindowTask;

inline constexpr int kLessonCount = 3;
inline constexpr int kCourseCount = 5;
// The game variables that remember the item in front for the next visit.
inline constexpr std::int32_t kLessonItemVar = 15;
inline constexpr std::int32_t kCourseItemVar = 18;

class TutorialSelectCtrl : public tutorialCtrlTask {
 public:
  TutorialSelectCtrl(bool courses);
  ~TutorialSelectCtrl() override;

  void PageHook() override;
  int ItemCount() const { return courses_ ? kCourseCount : kLessonCount; }
  bool IsCourseSelect() const { return courses_; }

  MenuCursor cursor{};
  NaviWindowTask* navi = nullptr;
  std::array<std::uint8_t, kCourseCount> open{};

 private:
  void ShowItemLines();
  void Step();
  void Draw() const;
  void DrawFrames(float fade) const;
  void DrawLessonPanel() const;

  bool courses_;
  int last_item_ = 0;
};

// Which items open: lesson 1 and course 1 always, each later one once the
// one before it is complete.
std::array<std::uint8_t, kLessonCount> OpenLessons();
std::array<std::uint8_t, kCourseCount> OpenCourses();

}  // namespace kwal
