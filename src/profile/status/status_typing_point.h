#pragma once
// `StatusTypingPointClass`: the status page of the profile's typing points:
// the number counting up with an animated gauge, then a small menu with the
// lists of achievements and bonuses earned (new ones marked) and the
// network standard score, fetched from the event server each time it is
// chosen. Leaving the page (cancel from the point view, answer 1) marks
// every new achievement and bonus seen.
//
// Page words: 0 the menu entry while the menu shows, 2 the open list's
// length, 3 the step (TypingPointStep).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modes/net/deviation_table.h"
#include "profile/status/personal_status_mode_task.h"
#include "profile/status/typing_point_rules.h"

namespace kwal {

class PersonalCloneModeTask;

enum TypingPointStep : std::int16_t {
  kPointOpening = 0,
  kPointView = 1,
  kPointMenu = 2,
  kPointList = 3,
  kPointDownloadStart = 4,
  kPointDownloadWait = 5,
  kPointFailureShow = 6,
  kPointFailureWait = 7,
  kPointDeviationView = 8,
  kPointPause = 9,
};

enum TypingPointMenuEntry : std::int32_t {
  kPointMenuAchievements = 0,
  kPointMenuBonuses = 1,
  kPointMenuDeviation = 2,
  kPointMenuBack = 3,
};

inline constexpr int kPointListRows = 8;
inline constexpr std::int32_t kPointOpeningFrames = 60;
inline constexpr std::int32_t kPointPauseFrames = 20;

class StatusTypingPointClass : public PersonalStatusModeTask {
 public:
  StatusTypingPointClass();
  ~StatusTypingPointClass() override;

  void Ctrl();
  bool OnDecide();
  bool OnCancel();

  std::int16_t& menuEntry() { return pageWords[0]; }
  std::int16_t& listLength() { return pageWords[2]; }
  std::int16_t& subState() { return pageWords[3]; }

  struct Row {
    std::string name;
    std::int32_t isNew = 0;
  };

  std::array<std::int32_t, 5> today{};
  std::int32_t total = 0;
  std::int32_t countdown = kPointOpeningFrames;
  std::int16_t listScroll = 0;
  std::int32_t online = 0;
  std::array<Row, kPointListRows> rows{};
  AwardList openList = AwardList::kAchievements;
  std::vector<int> entryList;
  std::int32_t requestId = -1;
  PersonalCloneModeTask* netWindow = nullptr;
  PersonalCloneModeTask* messageWindow = nullptr;
  DeviationTable deviationTable{};
  float deviation = 50.0f;
  // The list arrows' pulse; it moves on each frame a list is drawn.
  std::int32_t arrowPulse = 0;

 private:
  void StepList();
  void StepDownloadWait();
  void LeaveView();
  void OpenList(AwardList list);
  void BuildRows();
  void ReleaseRows();
  void CloseWindows();
  void Draw();
  void DrawGauge();
  void DrawMenu();
  void DrawList();
  void DrawDeviation();
};

}  // namespace kwal
