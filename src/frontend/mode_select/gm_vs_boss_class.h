#pragma once
// `GmVsBossClass`: the boss battle selection. A carousel of the bosses the
// current profile has unlocked (one boss fills all three frames, two
// alternate), a difficulty level per boss from the levels cleared (Up and
// Down), the clone battle options on Space, and the start of the boss's
// stage. The staff roll (boss 9) has no levels.

#include <cstdint>

#include "frontend/menu_cursor.h"
#include "frontend/mode_select/clone_battle_panel.h"
#include "frontend/mode_select/game_mode_task.h"

namespace kwal {

class NaviWindowTask;

inline constexpr int kBossCount = 10;
inline constexpr std::int32_t kBossSelectVar = 10;
inline constexpr std::int16_t kBossList = 0;
inline constexpr std::int16_t kBossSlideToPrevious = 1;
inline constexpr std::int16_t kBossSlideToNext = 2;

// The stage of a boss: id + 10, ids 0 and 1 exchanging theirs; -1 for an id
// outside 0 to 9.
int VsBossStageOf(int boss_id);
// The first line of the navigator's words on a boss (Shift-JIS), "" for an
// id outside 0 to 9.
const char* VsBossCaption(int boss_id, int navigator_kind);

// The carousel's list: the unlocked bosses in id order, then filled so that
// three neighbours can show (one boss three times, two bosses twice each);
// with none, boss 0 three times, not playable, and a count of 0.
struct BossList {
  std::int16_t ids[kBossCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::int16_t listed = 0;  // unlocked bosses
  std::int16_t count = 0;   // positions after the filling
};
BossList BuildBossList();
// The highest level offered for a boss: 1 with no level cleared, else k + 2
// for the highest cleared level k (at most 5).
int BossHighestLevel(int boss_id);

class GmVsBossClass : public GameModeTask {
 public:
  GmVsBossClass();
  ~GmVsBossClass() override;

  // "&GmVsBossClass::Ctrl".
  void Ctrl();
  bool Decide(std::int32_t value);
  bool Cancel();

  // The boss at a list position (-1 for none).
  int BossAt(int position) const;
  bool IsPlayable(int position) const;

  std::int16_t list_position = 0;
  std::int16_t target_position = 0;
  std::int16_t list_count = 0;
  std::int16_t sub_state = kBossList;
  CloneBattlePanel panel;
  std::uint8_t highest_level[kBossCount] = {};
  std::uint8_t chosen_level[kBossCount] = {};
  std::uint8_t unlocked[kBossCount] = {};
  NaviWindowTask* navigator = nullptr;
  std::uint8_t navigator_kind = 0;
  MenuCursor cursor{};
  BossList list;

 private:
  void ShowBossLines();
  void KillNavigator();
  void StepList();
  void Draw();
};

}  // namespace kwal
