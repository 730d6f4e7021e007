#pragma once
// Scene 29, the personal information hub of the current profile. A
// vertical menu of three entries: the status pages (registered data, typing
// ability, equipment, typing points), the record pages (one per game mode)
// and the clone data. The first two open a drum of panels that rotates for
// 20 frames on each move; deciding opens the page in the middle, which runs
// over the screen until it answers. Cancel on the main menu fades out to
// the profile mode select. Game variable 6 is 0 while the hub runs, so that
// the pages know who opened them.

#include <array>
#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "engine/task_system.h"

namespace kwal {

class NaviWindowTask;
class NpcMenuDispTask2;
class PersonalCloneModeTask;
class PersonalRecordModeTask;
class PersonalStatusModeTask;

inline constexpr std::int32_t kPersonalInfoRunningVar = 6;

// Steps.
inline constexpr std::int32_t kInfoMainMenu = 0;
inline constexpr std::int32_t kInfoStatusMenu = 3;
inline constexpr std::int32_t kInfoStatusBack = 4;  // the previous page becomes current
inline constexpr std::int32_t kInfoStatusOn = 5;    // the next page becomes current
inline constexpr std::int32_t kInfoRecordMenu = 6;
inline constexpr std::int32_t kInfoRecordBack = 7;
inline constexpr std::int32_t kInfoRecordOn = 8;
inline constexpr std::int32_t kInfoCloneStart = 9;
inline constexpr std::int32_t kInfoCloneRunning = 10;
inline constexpr std::int32_t kInfoLeaving = -1;

inline constexpr std::int32_t kInfoStatusPages = 4;
inline constexpr std::int32_t kInfoRecordPages = 5;
inline constexpr std::int32_t kInfoRotationFrames = 20;

// The rotation a drum of `count` pages runs when its cursor went from
// `before` to `after`: `back` (up arrow or F), `on` (down arrow or J); with
// no such key (`key` 0 or another) the change of index decides, one entry
// back, counting the wrap-around, being `back`.
std::int32_t InfoRotationFor(std::uint32_t key, std::int32_t before, std::int32_t after, std::int32_t count,
                             std::int32_t back, std::int32_t on);

// The scene's root task: runs its child list (camera, background, network
// job manager and the controller) once a frame.
class playerInfoTask : public virtual SystemTask2 {
 public:
  playerInfoTask();
  ~playerInfoTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class playerInfoCtrlTask : public virtual SystemTask2 {
 public:
  playerInfoCtrlTask();
  ~playerInfoCtrlTask() override;

  void Ctrl();
  void Put();

  bool OnMainDecide();
  bool OnMainCancel();
  bool OnPageDecide();
  bool OnSubCancel();

  std::int32_t mainIndex = 0;
  std::int32_t targetIndex = 0;
  std::int32_t statusIndex = 2;
  std::int32_t recordIndex = 2;
  std::int32_t cloneIndex = 0;
  float fadeAlpha = 1.0f;
  std::int32_t fadeIn = 1;
  std::int32_t leaving = 0;
  std::int32_t step = kInfoMainMenu;
  std::int32_t rotating = 0;
  std::int32_t pageOpen = 0;
  std::int32_t netGate = 0;
  std::int32_t frameCount = 0;
  MenuCursor mainCursor{};
  MenuCursor statusCursor{};
  MenuCursor recordCursor{};
  NpcMenuDispTask2* figure = nullptr;
  NaviWindowTask* naviWindow = nullptr;
  std::array<PersonalStatusModeTask*, 5> statusPages{};
  std::array<PersonalRecordModeTask*, 5> recordPages{};
  PersonalCloneModeTask* cloneMenu = nullptr;

 private:
  void InitScreen();
  void Terminate();
  // True while the hub waits for the server check in this frame.
  bool StepStartUpWait();
  bool FadeRunning() const;
  void RunStep();
  void StepMainMenu();
  void StepStatusMenu();
  void StepRecordMenu();
  void StepRotation(std::int32_t& index, std::int32_t menu);
  void RunStatusPage();
  void RunRecordPage();
  void RunCloneMenu();
  void ShowFigure();
  void HideFigure();
  void ShowNavigatorText(int entry);
  void CloseNavigator();
  void CacheTexts(bool cache);

  void DrawStep();
  void DrawHeader(bool subtitle);
  void DrawMainMenu();
  void DrawDrumMenu(bool status);
  void DrawRotation(bool status);

  char playerName_[32]{};
  std::int32_t statusPulse_ = 0;
  std::int32_t recordPulse_ = 0;
};

}  // namespace kwal
