#pragma once
// Lesson 3, free practice settings: six rows (genre, word length, number
// keys, SHIFT symbols, how many enemies, start). With a genre chosen the
// length and key rows are passed over. "スタート" stores the choices in the
// tutorial's globals and leaves for the practice stage; coming back from it
// the lesson opens on its return page with the choices restored and is
// recorded as done.

#include <array>
#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "modes/tutorial/lesson2_child.h"

namespace kwal {

inline constexpr int kLesson3Rows = 6;
inline constexpr int kLesson3StartRow = 5;
inline constexpr std::int16_t kPracticeStageNumber = 70;
inline constexpr std::int32_t kLesson3ReturnPage = 6;
// Enemies per enemy-count choice; 100 means no end.
inline constexpr std::int32_t kPracticeTargets[7] = {10, 20, 30, 40, 50, 99, 100};

class lesson3CtrlTask final : public lesson2ChildTask {
 public:
  lesson3CtrlTask();
  ~lesson3CtrlTask() override;
  void PageHook() override;

  // Rows 1 to 3 are passed over while a genre is chosen.
  int Option(int row) const { return options[static_cast<std::size_t>(row)].row; }
  int CurrentRow() const { return rows.column; }
  void SetOption(int row, int option);
  void RefreshFlags();
  // The choices into the globals, then the practice stage.
  void StartPractice();

  MenuCursor rows{};
  std::array<MenuCursor, kLesson3Rows> options{};
  bool genre_chosen = false;
  bool digits_on = true;
  bool shift_on = true;
  std::int32_t enemy_count = kPracticeTargets[0];

 private:
  void StepMenu();
  void Draw() const;
  int last_row_ = 0;
};

}  // namespace kwal
