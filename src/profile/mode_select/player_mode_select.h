#pragma once
// Scene 26, the profile mode select: the home menu of the current profile.
// A ring of five entries (story, game modes, personal data, typing practice,
// options) turns with Left and Right (F and J, or the shortcut keys S, P, T
// and O), the navigator explaining the entry in front. Deciding on the story
// opens the story selection over the screen; cancel asks whether to quit to
// the title (as the guest); Alt+F2 goes back to the main menu. Game
// variable 4 remembers the entry chosen, so that coming back from a stage
// reopens the story selection. The scene clears the story's results on
// entry: a story run starts from here.
//
// The entries other than the story belong to screens not built yet; deciding
// on one is refused (see mode_select_standins.h).

#include <cstdint>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"

namespace kwal {

class GmStoryClass;
class NaviWindowTask;
class YnExitWindowClass;

// Game variable 4: the first-ring entry chosen (-1 none).
inline constexpr std::int32_t kModeSelectEntryVar = 4;

// Menu states.
inline constexpr std::int32_t kMenuFirstRing = 0;
inline constexpr std::int32_t kMenuStoryScreen = 1;
inline constexpr std::int32_t kMenuQuitQuestion = 6;

// Requests: the transitions the screen runs before it takes input again.
inline constexpr std::uint8_t kRequestNone = 0;
inline constexpr std::uint8_t kRequestEnter = 1;
inline constexpr std::uint8_t kRequestTurnRing = 3;
inline constexpr std::uint8_t kRequestLeaveRing = 6;
inline constexpr std::uint8_t kRequestReturnToRing = 9;

// One step of a shortcut's walk round the ring of `count` entries from
// `index` toward `target`: right while the target lies at most `threshold`
// entries ahead, else left, wrapping.
int RingStepToward(int index, int target, int count, int threshold);
// The first ring's shortcut: the entry key S, P, T or O (0 to 3) aims at
// from `index`; -1 for none.
int FirstRingShortcutTarget(int key, int index);

// The scene's root task: runs its child list (camera, background, network
// job manager and the controller) once a frame.
class PlayerModeSelectTask : public virtual SystemTask2 {
 public:
  PlayerModeSelectTask();
  ~PlayerModeSelectTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class PlayerModeSelectCtrlTask : public virtual SystemTask2 {
 public:
  PlayerModeSelectCtrlTask();
  ~PlayerModeSelectCtrlTask() override;

  void Ctrl();
  void Put();

  // The first ring's cursor handlers.
  bool OnMainDecide();
  bool OnMainCancel();

  std::int32_t menu_state = kMenuFirstRing;
  std::int32_t hide_character = 0;
  std::int32_t net_gate = 0;
  std::int32_t main_index = 0;
  std::int32_t target_index = 0;
  std::int32_t main_count = 5;
  std::int32_t quit_asked = 0;
  std::uint8_t request = kRequestNone;
  std::int32_t direction = 1;
  std::int32_t request_delay = 0;
  std::int16_t jump_target = -1;
  std::int16_t delay_step = 1;
  float fade_alpha = 1.0f;
  std::int32_t fade_in = 1;
  std::int32_t leaving = 0;
  std::int32_t next_scene = 0;
  NaviWindowTask* navi_window = nullptr;
  GmStoryClass* story_screen = nullptr;
  YnExitWindowClass* quit_window = nullptr;
  std::int32_t preload_step = 0;
  MenuCursor main_cursor{};

 private:
  void InitScreen();
  void StepStartUpWait();
  bool StepFade();
  void ProcessRequest();
  void StartRequest(std::uint8_t kind, std::int32_t delay);
  void StepFirstRing();
  void StepStoryScreen();
  void StepQuitQuestion();
  void ShowNavigatorText(int entry);
  void HideNavigator();
  void Terminate();

  void DrawRing(float offset_x, float alpha, float film_alpha);
  void DrawBoard(float offset_x);
  void DrawRequest();

  std::int32_t pulse_counter_ = 0;
};

}  // namespace kwal
