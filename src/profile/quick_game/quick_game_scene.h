#pragma once
// Scene 28, the quick game: a two-item menu (quick story on the left, quick
// battle on the right) that opens the quick story or quick battle selection
// over itself. Game variable 1 remembers the item chosen; variables 2 and 3,
// which the selection screens set when they start a stage, make the screen
// reopen the same selection when the player comes back from the game.

#include <cstdint>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"

namespace kwal {

class GmQuickBattleClass;
class GmQuickStoryClass;

// Game variables: the item last chosen here, and the chapter and the game
// last started from the two selection screens (-1 none).
inline constexpr std::int32_t kQuickItemVar = 1;
inline constexpr std::int32_t kQuickStoryChapterVar = 2;
inline constexpr std::int32_t kQuickBattleGameVar = 3;

inline constexpr std::int32_t kQuickStoryItem = 0;
inline constexpr std::int32_t kQuickBattleItem = 1;

// Open selection.
inline constexpr std::int32_t kQuickNoSelection = 0;
inline constexpr std::int32_t kQuickStorySelection = 1;
inline constexpr std::int32_t kQuickBattleSelection = 2;

// The scene's root task: runs its child list (camera, background and the
// controller) once a frame.
class playerQuickGameTask : public virtual SystemTask2 {
 public:
  playerQuickGameTask();
  ~playerQuickGameTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class playerQuickGameCtrlTask : public virtual SystemTask2 {
 public:
  playerQuickGameCtrlTask();
  ~playerQuickGameCtrlTask() override;

  void Ctrl();
  void Put();

  bool OnDecide();
  bool OnCancel();

  std::int32_t item = kQuickStoryItem;
  std::int32_t selection = kQuickNoSelection;
  std::int32_t selection_pending = 0;
  float fade_level = 1.0f;
  std::int32_t fade_in = 1;
  std::int32_t leaving = 0;
  MenuCursor cursor{};
  GmQuickStoryClass* story_screen = nullptr;
  GmQuickBattleClass* battle_screen = nullptr;

 private:
  void InitScreen();
  void Teardown();
  bool FadeFinished() const;
  void StepQuickStory();
  void StepQuickBattle();
  void DrawMenu();
  void DrawFade();

  std::int32_t pulse_counter_ = 0;
};

}  // namespace kwal
