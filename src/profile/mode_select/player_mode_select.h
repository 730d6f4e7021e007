#pragma once
// Scene 26, the profile mode select: the home menu of the current profile.
// A ring of five entries (story, game modes, personal data, typing practice,
// options) turns with Left and Right (F and J, or the shortcut keys S, P, T
// and O), the navigator explaining the entry in front. Deciding on the story
// opens the story selection over the screen; the game modes and the typing
// practice open a second ring (boss battle, mission, drill, word quiz; the
// shortcut keys V, M, D and B) or a third (lessons, practice missions);
// personal data leaves for scene 29, options for 14, the practice for 30.
// While the event server answers, a sixth entry (the shortcut E) leaves
// for the network event's entrance, scene 32.
// Cancel asks whether to quit to the title (as the guest); Alt+F2 goes back
// to the main menu. Game variables 4, 9 and 14 remember the entries chosen,
// so that coming back from a stage or a scene reopens the same place. The
// scene clears the story's results on entry: a story run starts from here.
//
// The game modes ring opens the boss battle, mission, drill and word-quiz
// selections over the screen.

#include <cstdint>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"

namespace kwal {

class GameModeTask;
class GmStoryClass;
class NaviWindowTask;
class NpcMenuDispTask2;
class YnExitWindowClass;

// Game variable 4: the first-ring entry chosen (-1 none); 9 the game modes
// entry; 14 the practice entry; 15 and 18 the practice courses' starts.
inline constexpr std::int32_t kModeSelectEntryVar = 4;
inline constexpr std::int32_t kModeRingEntryVar = 9;
inline constexpr std::int32_t kPracticeEntryVar = 14;
inline constexpr std::int32_t kLessonCourseVar = 15;
inline constexpr std::int32_t kPracticeMissionVar = 18;

// Menu states.
inline constexpr std::int32_t kMenuFirstRing = 0;
inline constexpr std::int32_t kMenuStoryScreen = 1;
inline constexpr std::int32_t kMenuModeRing = 2;
inline constexpr std::int32_t kMenuPersonalData = 3;
inline constexpr std::int32_t kMenuPracticeRing = 4;
inline constexpr std::int32_t kMenuOptions = 5;
inline constexpr std::int32_t kMenuQuitQuestion = 6;
inline constexpr std::int32_t kMenuNetworkEvent = 7;

// Requests: the transitions the screen runs before it takes input again.
inline constexpr std::uint8_t kRequestNone = 0;
inline constexpr std::uint8_t kRequestEnter = 1;
inline constexpr std::uint8_t kRequestTurnRing = 3;
inline constexpr std::uint8_t kRequestTurnModeRing = 4;
inline constexpr std::uint8_t kRequestTurnPracticeRing = 5;
inline constexpr std::uint8_t kRequestLeaveRing = 6;
inline constexpr std::uint8_t kRequestLeaveModeRing = 7;
inline constexpr std::uint8_t kRequestLeavePracticeRing = 8;
inline constexpr std::uint8_t kRequestReturnToRing = 9;
inline constexpr std::uint8_t kRequestIntoSubRing = 10;
inline constexpr std::uint8_t kRequestOutOfSubRing = 11;

// Frames without a move before the player's figure starts to dance.
inline constexpr std::int32_t kFigureIdleFrames = 180;
// The character model set drawn behind the screen: the player's 3D
// character.
inline constexpr int kModeSelectCharacterSet = 0;

// One step of a shortcut's walk round the ring of `count` entries from
// `index` toward `target`: right while the target lies at most `threshold`
// entries ahead, else left, wrapping.
int RingStepToward(int index, int target, int count, int threshold);
// The first ring's shortcut: the entry key S, P, T, O or E (0 to 4) aims at
// from `index`; -1 for none.
int FirstRingShortcutTarget(int key, int index);
// The game modes ring's shortcut: V, M, D or B (0 to 3) aims at that entry.
inline int ModeRingShortcutTarget(int key) { return key >= 0 && key < 4 ? key : -1; }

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

  // The rings' cursor handlers.
  bool OnMainDecide();
  bool OnMainCancel();
  bool OnModeDecide();
  bool OnModeCancel();
  bool OnPracticeDecide();
  bool OnPracticeCancel();

  std::int32_t menu_state = kMenuFirstRing;
  std::int32_t hide_character = 0;
  std::int32_t net_gate = 0;
  std::int32_t main_index = 0;
  std::int32_t mode_index = 2;
  std::int32_t practice_index = 0;
  std::int32_t target_index = 0;
  std::int32_t main_count = 5;
  std::int32_t idle_timer = kFigureIdleFrames;
  std::int32_t mode_screen_open = 0;
  std::int32_t practice_chosen = 0;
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
  // The game modes ring's open selection screen, by entry.
  GameModeTask* mode_screens[4] = {};
  // The player's figure on the board; null while a selection screen or the
  // story selection is open.
  NpcMenuDispTask2* figure = nullptr;
  YnExitWindowClass* quit_window = nullptr;
  std::int32_t preload_step = 0;
  MenuCursor main_cursor{};
  MenuCursor mode_cursor{};
  MenuCursor practice_cursor{};

 private:
  void InitScreen();
  void StepStartUpWait();
  bool StepFade();
  void ProcessRequest();
  void StartRequest(std::uint8_t kind, std::int32_t delay);
  // One frame of a ring's input: the cursor, the shortcut keys and the
  // jumps they start; a move asks for the ring's turn.
  void StepRing(MenuCursor& cursor, std::int32_t index, std::int32_t count, std::int32_t threshold,
                const int* shortcut_keys, int shortcut_count, bool first_ring, std::uint8_t turn_request);
  void StepFirstRing();
  void StepModeRing();
  void StepPracticeRing();
  void FadeOutTo(std::int32_t scene);
  void StepStoryScreen();
  void StepModeScreen();
  // The ring back after a selection screen ends (a cancel forgets the entry).
  void CloseModeScreen(bool cancelled);
  void StepQuitQuestion();
  void ShowNavigatorText(int entry);
  void ShowRingNavigatorText(const char* const (&lines)[2][2]);
  void HideNavigator();
  void ShowFigure();
  void HideFigure();
  // The figure stops dancing and waits the idle frames again.
  void RestartIdleTimer();
  void StepIdleTimer();
  void Terminate();

  void DrawRing(float offset_x, float alpha, float film_alpha);
  // The game modes ring (`practice` false) or the practice ring.
  // `corner_label`: the first ring's entry is shown in the corner (off
  // while a request flies it there or back itself).
  void DrawSubRing(bool practice, float offset_x, float alpha, float film_alpha, bool corner_label = true);
  void DrawBoard(float offset_x);
  void DrawRequest();

  std::int32_t pulse_counter_ = 0;
};

}  // namespace kwal
