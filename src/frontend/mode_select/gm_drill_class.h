#pragma once
// `GmDrillClass`: the drill selection. It lists the drills the current
// profile has opened in a carousel of films, shows the highlighted drill's
// navigator line, and after a confirmation screen with the drill's rules and
// pass line hands the drill's stage (20 to 35) over to stage play.
// Sub-states: 0 the list, 1 and 2 a 20-frame slide to the previous or next
// drill, 3 the confirmation (music stopped), 4 starting. Game variable 12
// remembers the drill; game variable 20 = 1 opens the confirmation at once.

#include <cstdint>

#include "frontend/menu_cursor.h"
#include "frontend/mode_select/game_mode_task.h"
#include "gamestate/progress_flags.h"

namespace kwal {

class NaviWindowTask;

inline constexpr int kDrillListSize = kDrillCount;
inline constexpr std::int16_t kDrillList = 0;
inline constexpr std::int16_t kDrillSlideToPrevious = 1;
inline constexpr std::int16_t kDrillSlideToNext = 2;
inline constexpr std::int16_t kDrillConfirm = 3;
inline constexpr std::int16_t kDrillStarting = 4;
inline constexpr std::int32_t kDrillSelectVar = 12;
inline constexpr std::int32_t kAdviceEntryVar = 20;
inline constexpr int kDrillWarmUpFrames = 8;

// The list from the profile's progress bytes: ids 0, 3, 6, 9 and 12 always,
// 15 when drill 14 has progress, the others when they have; 14 never.
// Empty entries are -1. Answers the count.
int BuildDrillList(const std::uint8_t (&progress)[kDrillCount], std::int16_t (&list)[kDrillListSize]);

class GmDrillClass : public GameModeTask {
 public:
  GmDrillClass();
  ~GmDrillClass() override;

  // "&GmDrillClass::Ctrl".
  void Ctrl();
  bool Decide(std::int32_t value);
  bool Cancel();
  std::int16_t HighlightedDrill() const;

  std::uint8_t warm_up = 0;
  std::int16_t list_position = 0;
  std::int16_t target_position = 0;
  std::int16_t count = 0;
  std::int16_t sub_state = kDrillList;
  std::int32_t advice_entry = -1;
  NaviWindowTask* navigator = nullptr;
  MenuCursor cursor{};
  std::int16_t drills[kDrillListSize] = {};

 private:
  void CacheTexts(int drill, bool cache);
  void ShowDrillLine();
  void OpenNavigator();
  void KillNavigator();
  void WarmUp();
  void Draw();
};

}  // namespace kwal
