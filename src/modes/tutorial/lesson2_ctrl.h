#pragma once
// Lesson 2, key-position training: a menu of three sub-lessons that open in
// order as the earlier ones are passed. 2-1 drills the letters, then the
// letters and digits, then puts 30 enemies up; 2-2 drills the symbol keys
// (and, in the romaji layout, the SHIFT symbols) before its enemies; 2-3 is
// the final test of 50 enemies. Each exercise is followed by its two result
// pages and passes or repeats.

#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "modes/tutorial/lesson2_child.h"
#include "modes/tutorial/page_player.h"

namespace kwal {

inline constexpr int kLesson2SubLessons = 3;
inline constexpr std::int32_t kRunningLesson2Var = 17;
// The stage number each sub-lesson sets while it runs.
inline constexpr std::int16_t kLesson2Stages[kLesson2SubLessons] = {67, 68, 69};

class lesson2CtrlTask : public tutorialCtrlTask {
 public:
  lesson2CtrlTask();
  ~lesson2CtrlTask() override;
  void PageHook() override;

  MenuCursor cursor{};
  int unlocked = 1;
  lesson2ChildTask* running = nullptr;
  std::int32_t prompt_timer = 0;

 private:
  void StepPrompts();
  void Draw() const;
  void DrawPanel() const;
};

// The sub-lessons: a page machine each over the shared exercises.
class lesson2_1CtrlTask final : public lesson2ChildTask {
 public:
  lesson2_1CtrlTask();
  void PageHook() override;

 private:
  void StepGaugeDemo();
  std::uint32_t demo_start = 0;
};

class lesson2_2CtrlTask final : public lesson2ChildTask {
 public:
  lesson2_2CtrlTask();
  void PageHook() override;
};

class lesson2_3CtrlTask final : public lesson2ChildTask {
 public:
  lesson2_3CtrlTask();
  void PageHook() override;
};

// 1 + the sub-lessons 2-1 and 2-2 recorded as done.
int UnlockedLesson2SubLessons();

}  // namespace kwal
