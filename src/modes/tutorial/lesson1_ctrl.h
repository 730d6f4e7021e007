#pragma once
// Lesson 1, touch-typing basics: a menu of four sub-lessons that open one
// after another as they are gone through (the way of touch typing, the left
// hand's fingering, the right hand's, and the SHIFT symbol keys). Each
// sub-lesson plays its page script; nothing is graded, every asked key
// must be pressed.

#include <array>
#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "modes/tutorial/page_player.h"

namespace kwal {

class NpcMenuDispTask2;

inline constexpr int kLesson1SubLessons = 4;
inline constexpr std::int32_t kRunningSubLessonVar = 16;

class lesson1CtrlTask : public tutorialCtrlTask {
 public:
  lesson1CtrlTask();
  ~lesson1CtrlTask() override;
  void PageHook() override;

  MenuCursor cursor{};
  int unlocked = 1;
  tutorialCtrlTask* running = nullptr;
  std::int32_t prompt_timer = 0;

 private:
  void StepPrompts();
  void Draw() const;
};

// The sub-lessons share their set-up: the script of the player's input
// layout, its texts cached for their life, and the end pages of the hook.
class lesson1SubCtrl : public tutorialCtrlTask {
 public:
  explicit lesson1SubCtrl(int sub_lesson);
  ~lesson1SubCtrl() override;
  void PageHook() override;

  int sub_lesson;
  // The page on which the sub-lesson is recorded as done (the next one ends
  // it).
  std::int32_t record_page;

 protected:
  virtual void StepPage() {}
};

// 1-1 shows on its fifth page two figures typing without touch typing, on
// boards over a dark panel, with the sounds of their keys.
class lesson1_1CtrlTask final : public lesson1SubCtrl {
 public:
  lesson1_1CtrlTask();
  ~lesson1_1CtrlTask() override;

  std::array<NpcMenuDispTask2*, 2> boards{};
  int late_key_sounds = 0;

 private:
  void StepPage() override;
};
class lesson1_2CtrlTask final : public lesson1SubCtrl {
 public:
  lesson1_2CtrlTask() : lesson1SubCtrl(1) {}
};
class lesson1_3CtrlTask final : public lesson1SubCtrl {
 public:
  lesson1_3CtrlTask() : lesson1SubCtrl(2) {}
};
class lesson1_4CtrlTask final : public lesson1SubCtrl {
 public:
  lesson1_4CtrlTask() : lesson1SubCtrl(3) {}

 private:
  void StepPage() override;
  bool EitherShiftHeld() const;
};

// Sub-lessons recorded as done before the first not done (0 to 3), plus 1:
// how many items the menu offers.
int UnlockedSubLessons();

}  // namespace kwal
