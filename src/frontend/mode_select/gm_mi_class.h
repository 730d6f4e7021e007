#pragma once
// `GmMiClass`: the mission selection. It lists the missions the current
// profile has opened (each cleared pair opens the next), shows for the
// highlighted one its area film and its commands with the profile's check
// marks, and after a confirmation screen hands the mission's stage over to
// stage play. Sub-states: 0 the list, 1 and 2 a 20-frame slide to the
// previous or next mission, 3 the confirmation, 4 starting.

#include <cstdint>

#include "frontend/menu_cursor.h"
#include "frontend/mode_select/game_mode_task.h"

namespace kwal {

class NaviWindowTask;

inline constexpr int kMissionListSize = 13;
inline constexpr std::int16_t kMiList = 0;
inline constexpr std::int16_t kMiSlideToPrevious = 1;
inline constexpr std::int16_t kMiSlideToNext = 2;
inline constexpr std::int16_t kMiConfirm = 3;
inline constexpr std::int16_t kMiStarting = 4;
inline constexpr std::int32_t kMissionSelectVar = 11;

// The stage of list position 0 to 12; -1 outside the list.
int MissionSelectStage(int position);
// How many missions the current profile's clear bits open (2 to 13).
int CountListedMissions();

class GmMiClass : public GameModeTask {
 public:
  GmMiClass();
  ~GmMiClass() override;

  // "&GmMiClass::Ctrl".
  void Ctrl();
  // The cursor's handlers.
  bool Decide(std::int32_t value);
  bool Cancel();

  std::int16_t list_position = 0;
  std::int16_t target_position = 0;
  std::int16_t count = 0;
  std::int16_t sub_state = kMiList;
  NaviWindowTask* navigator = nullptr;
  MenuCursor cursor{};
  std::int16_t missions[kMissionListSize] = {};

 private:
  void OpenNavigator();
  void ShowMissionLines();
  void KillNavigator();
  void Draw();
  void DrawCommands(float x, float y);
};

}  // namespace kwal
