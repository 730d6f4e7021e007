/*
 * Runs a profile's home menu as a state machine that Ctrl steps and Put draws. The cursors' decide
 * and cancel callbacks write menu_state, game variables or a timed request; Put counts the
 * request's delay down, and Ctrl then lets ProcessRequest finish the change before input is read
 * again. A selection screen is opened by one call of its step method and polled by later ones.
 * Leaving goes through a fade that Put advances and Ctrl waits for before it asks for the next
 * scene. The game variables written on the way let InitScreen reopen the same place.
 */
#include "profile/mode_select/player_mode_select.h"

#include "app/input/keyboard_channels.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/game_mode_task.h"
#include "frontend/mode_select/gm_story_class.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/yes_no_windows.h"
#include "frontend/scene_child_list.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/sound_ids.h"
#include "modes/story/story_results.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "profile/mode_select/mode_ring_screens.h"
#include "profile/mode_select/mode_select_entries.h"
#include "profile/profile_figure.h"
#include "profile/scene_entries.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/camera/camera_task.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr int kProfileBackdropBank = 20;
constexpr int kCharacterSets[] = {0, 4};
constexpr int kReleasedCharacterSets[] = {0, 1, 5, 2, 4, 7};
constexpr int kMenuMusic = 26;
constexpr int kStoryMusic = 1;
constexpr int kMoveSound = 72;
constexpr int kDecideSound = 2;
constexpr int kTitleScene = 5;
constexpr int kOptionsScene = 14;
constexpr int kPersonalDataScene = 29;
constexpr int kPracticeScene = 30;
constexpr int kNetworkEventScene = 32;
// Request delays are used up in Put by delay_step a call: a turn's 20 lasts 20 calls at step 1,
// but 10 at step 2, which a shortcut's walk sets.
constexpr std::int32_t kSubRingDelay = 120;
constexpr std::int32_t kModeRingThreshold = 2;
constexpr std::int32_t kEnterDelay = 120;
constexpr std::int32_t kTurnDelay = 20;
constexpr std::int32_t kLeaveDelay = 90;
constexpr std::int32_t kPreloadSteps = 6;
constexpr float kFadeStep = 0.05f;
constexpr float kQuitFadeStart = 0.6f;
constexpr float kNaviX = 185.0f;
constexpr float kNaviY = 322.0f;
constexpr float kNaviDepth = 0.0001f;
constexpr float kQuitX = 160.0f;
constexpr float kQuitY = 200.0f;
constexpr float kQuitDepth = 0.00002f;
constexpr int kGuestSlotNumber = 4;

// The first ring's shortcut keys: S, P, T, O and E (the network event); the
// game modes ring's: V, M, D, B.
constexpr int kShortcutKeys[5] = {platform::dik::kS, platform::dik::kP, platform::dik::kT, platform::dik::kO,
                                  platform::dik::kE};
// ModeRingShortcutTarget returns a key's position here as the entry to aim at, so the order must
// match the ring's entries: D, at position 2, aims at entry 2.
constexpr int kModeShortcutKeys[4] = {platform::dik::kV, platform::dik::kM, platform::dik::kD,
                                      platform::dik::kB};

// The cast back is valid only because InitScreen stores this, a PlayerModeSelectCtrlTask pointer,
// as the callback data. With the virtual base, a base pointer stored there could give a wrong
// address.
bool MainDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnMainDecide();
}

bool MainCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnMainCancel();
}

bool ModeDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnModeDecide();
}

bool ModeCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnModeCancel();
}

bool PracticeDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnPracticeDecide();
}

bool PracticeCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnPracticeCancel();
}

void SetUpRingCursor(MenuCursor& cursor, std::int32_t count, std::int32_t index, MenuCursorCallback decide,
                     MenuCursorCallback cancel, void* screen) {
  cursor.rowCount = count;
  cursor.row = index;
  cursor.typingKeysMove = 1;
  cursor.rowSound = kMoveSound;
  cursor.columnSound = kMoveSound;
  cursor.decide = decide;
  cursor.decideData = screen;
  cursor.cancel = cancel;
  cursor.cancelData = screen;
}

// Anything outside 0 to count - 1 becomes the fallback, so a stored -1 cannot be used as an index.
// With count 4 and fallback 2, -1 gives 2 and 3 stays 3.
std::int32_t InRange(std::int32_t value, std::int32_t count, std::int32_t fallback) {
  return value >= 0 && value < count ? value : fallback;
}

void CreateModeSelectRoot(SYSTEM_TASK* head) { CreateTask<PlayerModeSelectTask>(head, head->prev, nullptr); }

void CreateModeSelectChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  NetJobCreateManager();
  CreateTask<PlayerModeSelectCtrlTask>(list, list->prev, list);
}

}  // namespace

// Called once per turn, so the way round is chosen anew at each step. With 6 entries and threshold
// 2, going from 0 to 4 has ahead 4, more than 2, so it steps left to 5; from there ahead is -1 and
// it steps left again to 4.
int RingStepToward(int index, int target, int count, int threshold) {
  const int ahead = target - index;
  if (ahead == 0 || count <= 0) return index;
  const bool right = ahead > 0 ? ahead <= threshold : -ahead > threshold;
  // Adding count before the remainder keeps a left step from 0 from going negative: with 5
  // entries, (0 - 1 + 5) % 5 is 4.
  return right ? (index + 1) % count : (index - 1 + count) % count;
}

int FirstRingShortcutTarget(int key, int index) {
  switch (key) {
    case 0:  // S: between the story and the game modes
      // The one key whose target depends on where the ring stands. From 0, 2 or 3 it aims at 1,
      // from 1, 4 or 5 at 0, so pressing it again on arrival swaps the two.
      return index == 1 || index == 4 || index == 5 ? 0 : index == 0 || index == 2 || index == 3 ? 1 : -1;
    case 1:
      return kPersonalDataEntry;
    case 2:
      return kPracticeEntry;
    case 3:
      return kOptionsEntry;
    case 4:
      return kNetworkEventEntry;
    default:
      return -1;
  }
}

SceneFrameFunction InitPlayerModeSelectScene() { return StartSceneRootList(&CreateModeSelectRoot); }

PlayerModeSelectTask::PlayerModeSelectTask() {
  children = MakeChildList(&CreateModeSelectChildren);
  AddState(this, &PlayerModeSelectTask::loop, 0, "&PlayerModeSelectTask::loop", this);
}

PlayerModeSelectTask::~PlayerModeSelectTask() { KillChildList(children); }

void PlayerModeSelectTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

PlayerModeSelectCtrlTask::PlayerModeSelectCtrlTask() {
  // The cursors are initialised before InitScreen, which then writes counts, rows and callbacks
  // into them. The two states are added last, so that Ctrl and Put first run on a finished screen.
  main_cursor.Init();
  mode_cursor.Init();
  practice_cursor.Init();
  AcquireKeyInfoSheet();
  AcquireModeSheet();
  AcquireSystemSheet();
  AcquireMenuSheet();
  AcquireNameSheet();
  // A story run starts here: the summary of its last chapter sums up only
  // the chapters of this run.
  ClearStoryResults();
  InitScreen();
  AddState(this, &PlayerModeSelectCtrlTask::Ctrl, 1, "&PlayerModeSelectCtrlTask::Ctrl", this);
  AddState(this, &PlayerModeSelectCtrlTask::Put, 65540, "&PlayerModeSelectCtrlTask::Put", this);
}

PlayerModeSelectCtrlTask::~PlayerModeSelectCtrlTask() {
  Terminate();
  ReleaseNameSheet();
  ReleaseMenuSheet();
  ReleaseSystemSheet();
  ReleaseModeSheet();
  ReleaseKeyInfoSheet();
}

// Picks the place to open from the game variables left by an earlier visit. The branches settle
// menu_state and the ring indices before the cursors are set up below, because SetUpRingCursor
// copies main_index, mode_index and practice_index into the rows.
void PlayerModeSelectCtrlTask::InitScreen() {
  GameFlags &= ~kGameFlagJoinAllowed;
  RequestSprBankLoad(kProfileBackdropBank);
  for (int set : kCharacterSets) LoadCharacterModelSet(set);
  DrainLoadQueue();

  main_count = kFirstRingEntries;
  const std::int32_t entry = GetGameVar(kModeSelectEntryVar);
  if (entry == kGameVarAbsent) {
    menu_state = kMenuFirstRing;
    main_index = kGameModesEntry;
    StartRequest(kRequestEnter, kEnterDelay);
    direction = 1;
    ShowFigure();
    ShowNavigatorText(main_index);
    StartBgmById(kMenuMusic);
  } else if (entry == kStoryEntry) {
    menu_state = kMenuStoryScreen;
    hide_character = 1;
  } else if (entry == kGameModesEntry) {
    main_index = kGameModesEntry;
    menu_state = kMenuModeRing;
    const std::int32_t chosen = GetGameVar(kModeRingEntryVar);
    if (HasModeRingScreen(chosen)) {
      // Back from a game mode's stage: its selection screen reopens.
      mode_index = chosen;
      // With this flag set, StepModeRing goes straight to StepModeScreen, which creates the screen
      // on its first call; the figure and the navigator are not made here.
      mode_screen_open = 1;
      hide_character = 1;
    } else {
      // A cancelled screen (-1) or one not built: the ring itself comes back.
      mode_index = InRange(chosen, kModeRingEntries, 2);
      StartRequest(kRequestReturnToRing, kLeaveDelay);
      ShowFigure();
      ShowRingNavigatorText(ModeRingEntry(mode_index).navigator_lines);
      StartBgmById(kMenuMusic);
    }
  } else if (entry == kPersonalDataEntry || entry == kOptionsEntry || entry == kNetworkEventEntry) {
    menu_state = kMenuFirstRing;
    main_index = entry;
    ShowFigure();
    ShowNavigatorText(main_index);
    StartBgmById(kMenuMusic);
  } else if (entry == kPracticeEntry) {
    main_index = kPracticeEntry;
    StartBgmById(kMenuMusic);
    practice_index = InRange(GetGameVar(kPracticeEntryVar), kPracticeRingEntries, 0);
    menu_state = kMenuPracticeRing;
    SetGameVar(kLessonCourseVar, -1);
    SetGameVar(kPracticeMissionVar, -1);
    StartRequest(kRequestReturnToRing, kLeaveDelay);
    practice_chosen = 0;
    ShowFigure();
    ShowRingNavigatorText(PracticeRingEntry(practice_index).navigator_lines);
  } else {
    menu_state = kMenuFirstRing;
  }
  platform::LogInfo("player mode select: game variable 4 is %d, menu state %d", entry, menu_state);

  SetUpRingCursor(main_cursor, main_count, main_index, &MainDecide, &MainCancel, this);
  // OnMainDecide and OnModeDecide play kDecideSound themselves, the latter only if the entry has a
  // screen, so their cursors get -1. OnPracticeDecide plays nothing and leaves the sound to its
  // cursor.
  main_cursor.decideSound = -1;
  SetUpRingCursor(mode_cursor, kModeRingEntries, mode_index, &ModeDecide, &ModeCancel, this);
  mode_cursor.decideSound = -1;
  SetUpRingCursor(practice_cursor, kPracticeRingEntries, practice_index, &PracticeDecide, &PracticeCancel,
                  this);
  practice_cursor.decideSound = kDecideSound;

  fade_alpha = 1.0f;
  fade_in = 1;
  leaving = 0;
  RestartIdleTimer();
  preload_step = 0;
}

void PlayerModeSelectCtrlTask::Terminate() {
  RequestSprBankRelease(kProfileBackdropBank);
  DrainLoadQueue();
  for (int set : kReleasedCharacterSets) ReleaseCharacterModelSet(set);
  DrainLoadQueue();
  HideFigure();
}

void PlayerModeSelectCtrlTask::StartRequest(std::uint8_t kind, std::int32_t delay) {
  request = kind;
  request_delay = delay;
}

// The window is made on first use and reused afterwards. Both navigator methods can create it,
// since InitScreen may open on a sub ring and call the other one first. If creation fails, the
// text is skipped and the next call tries again.
void PlayerModeSelectCtrlTask::ShowNavigatorText(int entry) {
  if (navi_window == nullptr) {
    navi_window = CreateNaviWindowTask();
    if (navi_window == nullptr) return;
    navi_window->SetPos(kNaviX, kNaviY, kNaviDepth, true);
    navi_window->StandBoardAt(kNaviBoardX, kNavigatorBoardTop);
    navi_window->SetPresetSize();
  }
  const auto& lines = FirstRingEntry(entry).navigator_lines[UsesSecondNavigator() ? 1 : 0];
  navi_window->SetText(lines, lines[1] != nullptr ? 2 : 1);
  navi_window->Open();
}

void PlayerModeSelectCtrlTask::ShowRingNavigatorText(const char* const (&lines)[2][2]) {
  if (navi_window == nullptr) {
    navi_window = CreateNaviWindowTask();
    if (navi_window == nullptr) return;
    navi_window->SetPos(kNaviX, kNaviY, kNaviDepth, true);
    navi_window->StandBoardAt(kNaviBoardX, kNavigatorBoardTop);
    navi_window->SetPresetSize();
  }
  const auto& pair = lines[UsesSecondNavigator() ? 1 : 0];
  navi_window->SetText(pair, pair[1] != nullptr ? 2 : 1);
  navi_window->Open();
}

void PlayerModeSelectCtrlTask::ShowFigure() {
  if (figure != nullptr) return;
  figure = ShowProfileFigure();
  if (figure != nullptr) figure->SetBoardDepth(kPlayerBoardBehindRingDepth);
}

void PlayerModeSelectCtrlTask::HideFigure() { HideProfileFigure(figure); }

void PlayerModeSelectCtrlTask::RestartIdleTimer() {
  if (figure != nullptr) figure->SetFidget(false);
  idle_timer = kFigureIdleFrames;
}

// The timer runs only while nothing (a pause, a pop-up) is open over the
// screen.
void PlayerModeSelectCtrlTask::StepIdleTimer() {
  // At 0 the timer stays put, so the dance is started once and not in each frame; RestartIdleTimer
  // arms it again with 180.
  if (idle_timer <= 0 || !IsTopStateBelow(1)) return;
  if (--idle_timer == 0 && figure != nullptr) figure->SetFidget(true);
}

// Only arms the fade. Ctrl calls RequestScene once Put has brought fade_alpha from 0 to 1, and
// until then its early returns keep the menus from being stepped.
void PlayerModeSelectCtrlTask::FadeOutTo(std::int32_t scene) {
  fade_alpha = 0.0f;
  fade_in = 0;
  leaving = 1;
  next_scene = scene;
}

void PlayerModeSelectCtrlTask::HideNavigator() {
  if (navi_window != nullptr) navi_window->Close();
}

// Opens net_gate once the network job is idle or finished; in any other state Ctrl goes on
// waiting. Only a finished job with result 0 widens the ring, and the cursor's rowCount has to
// grow together with main_count to cover the added entry.
void PlayerModeSelectCtrlTask::StepStartUpWait() {
  const std::int32_t state = NetJobState();
  if (state == kNetJobStateIdle) {
    net_gate = 2;
    NetJobSetPanel(1);
  } else if (state == kNetJobStateFinished) {
    net_gate = 2;
    if (NetJobResultCode() == 0) {
      main_count = kFirstRingEntriesOnline;
      main_cursor.rowCount = main_count;
    } else {
      NetJobSetPanel(1);
    }
  }
  // Back from the network event with the server out of reach now: the ring
  // has no such entry.
  if (net_gate != 0 && main_index >= main_count) {
    main_index = kStoryEntry;
    main_cursor.row = main_index;
    ShowNavigatorText(main_index);
  }
}

bool PlayerModeSelectCtrlTask::StepFade() {
  return (fade_in != 0 && fade_alpha > 0.0f) || (fade_in == 0 && fade_alpha < 1.0f);
}

// The order of the gates matters: network, preload, fade, scene change, then request, and input
// only when none of them holds. The leaving test must follow StepFade, or the scene would change
// before the screen is dark.
void PlayerModeSelectCtrlTask::Ctrl() {
  StepIdleTimer();
  if (net_gate == 0) {
    StepStartUpWait();
    if (net_gate == 0) return;
    // A finished job with a result other than 0 costs just this one call: net_gate is set by now,
    // so the next call skips the whole block.
    if (NetJobState() == kNetJobStateFinished && NetJobResultCode() != 0) return;
  }
  if (preload_step < kPreloadSteps) {
    // The ring's pictures drawn off screen, so that their textures are in
    // before the ring turns.
    for (int mode = 2 * preload_step; mode <= 2 * preload_step + 1; ++mode) {
      DrawModeSelectLabel(mode, 800, 0, 0.0001f, 0.0f);
      DrawModeFilm(mode, 800, 0, 0.0001f, 0.0f);
    }
    ++preload_step;
    return;
  }
  if (StepFade()) return;
  if (leaving != 0) {
    RequestScene(next_scene);
    return;
  }
  if (request != kRequestNone) {
    ProcessRequest();
    return;
  }
  // From the first ring the keys lead out to the main menu, from the other places back to this
  // one. While the quit question is up they are ignored and the question is stepped as usual.
  if (IsAltF2Pressed()) {
    if (menu_state == kMenuFirstRing) {
      ReturnToMainMenu();
      return;
    }
    if (menu_state != kMenuQuitQuestion) {
      ReturnToPlayerModeSelect();
      return;
    }
  }
  switch (menu_state) {
    case kMenuFirstRing:
      StepFirstRing();
      break;
    case kMenuStoryScreen:
      StepStoryScreen();
      break;
    case kMenuModeRing:
      StepModeRing();
      break;
    case kMenuPersonalData:
      platform::LogInfo("player mode select: on to the personal data");
      FadeOutTo(kPersonalDataScene);
      break;
    case kMenuPracticeRing:
      StepPracticeRing();
      break;
    case kMenuOptions:
      platform::LogInfo("player mode select: on to the options");
      FadeOutTo(kOptionsScene);
      break;
    case kMenuQuitQuestion:
      StepQuitQuestion();
      break;
    case kMenuNetworkEvent:
      platform::LogInfo("player mode select: on to the network event");
      FadeOutTo(kNetworkEventScene);
      break;
    default:
      break;
  }
}

// Completes the change that a request stood for and clears it, so that Ctrl reaches the menus
// again in its next call. The delay can be below zero here, because Put goes on subtracting while
// the network, the preload or a fade holds Ctrl up.
void PlayerModeSelectCtrlTask::ProcessRequest() {
  if (request_delay > 0) return;
  const std::uint8_t done = request;
  request = kRequestNone;
  ShowFigure();
  switch (done) {
    case kRequestEnter:
      menu_state = kMenuFirstRing;
      break;
    case kRequestTurnRing:
      main_index = target_index;
      ShowNavigatorText(main_index);
      break;
    case kRequestTurnModeRing:
      menu_state = kMenuModeRing;
      mode_index = target_index;
      ShowRingNavigatorText(ModeRingEntry(mode_index).navigator_lines);
      break;
    case kRequestTurnPracticeRing:
      menu_state = kMenuPracticeRing;
      practice_index = target_index;
      ShowRingNavigatorText(PracticeRingEntry(practice_index).navigator_lines);
      break;
    case kRequestLeaveRing:
      if (main_index == kStoryEntry) menu_state = kMenuStoryScreen;
      break;
    case kRequestReturnToRing:
      if (menu_state == kMenuStoryScreen) menu_state = kMenuFirstRing;
      break;
    case kRequestIntoSubRing:
      if (main_index == kGameModesEntry) {
        menu_state = kMenuModeRing;
        ShowRingNavigatorText(ModeRingEntry(mode_index).navigator_lines);
      } else {
        menu_state = kMenuPracticeRing;
        ShowRingNavigatorText(PracticeRingEntry(practice_index).navigator_lines);
      }
      break;
    case kRequestOutOfSubRing:
      menu_state = kMenuFirstRing;
      ShowNavigatorText(main_index);
      NetJobSetPanel(1);
      break;
    // kRequestLeaveModeRing and kRequestLeavePracticeRing end here: mode_screen_open or
    // practice_chosen, set when they began, already tells the ring's step what to do next.
    default:
      break;
  }
}

// index is the entry in front and cursor.row the one wanted; when they differ, a turn is
// requested, and ProcessRequest makes the new row the front entry. A jump moves one entry per
// turn, so jump_target lives on between calls, and the cursor is not updated until the walk is
// over.
void PlayerModeSelectCtrlTask::StepRing(MenuCursor& cursor, std::int32_t index, std::int32_t count,
                                        std::int32_t threshold, const int* shortcut_keys, int shortcut_count,
                                        bool first_ring, std::uint8_t turn_request) {
  const MenuCursorContext& context = GetMenuCursorContext();
  const std::int32_t state_before = menu_state;
  int key_direction = 0;
  if (jump_target < 0) {
    const std::int32_t row_before = cursor.row;
    cursor.Update();
    if (cursor.row != row_before) RestartIdleTimer();
    // The cursor's callbacks may have decided or cancelled within Update. Nothing more may be read
    // then, or a turn could overwrite the request they started.
    if (request != kRequestNone || menu_state != state_before || leaving != 0) return;
    for (int key = 0; key < shortcut_count; ++key) {
      if (context.get_key_pressed(0, shortcut_keys[key]) == 0) continue;
      const int target = first_ring ? FirstRingShortcutTarget(key, cursor.row) : ModeRingShortcutTarget(key);
      if (target < 0) continue;
      if (target == cursor.row) {
        jump_target = -1;
        delay_step = 1;
      } else {
        jump_target = static_cast<std::int16_t>(target);
        delay_step = 2;
      }
    }
    if (context.get_key_pressed(0, platform::dik::kLeft) != 0 ||
        context.get_key_pressed(0, platform::dik::kF) != 0) {
      key_direction = 1;
    } else if (context.get_key_pressed(0, platform::dik::kRight) != 0 ||
               context.get_key_pressed(0, platform::dik::kJ) != 0) {
      key_direction = 2;
    } else if (cursor.lastMove == kMenuMoveLeft) {
      key_direction = 1;
    } else if (cursor.lastMove == kMenuMoveRight) {
      key_direction = 2;
    }
  }
  if (jump_target >= 0) {
    RestartIdleTimer();
    const int before = cursor.row;
    cursor.row = RingStepToward(before, jump_target, count, threshold);
    key_direction = cursor.row == (before + 1) % count ? 2 : 1;
    if (cursor.row == jump_target) jump_target = -1;
  }
  if (cursor.row != index) {
    target_index = cursor.row;
    if (key_direction != 0) direction = key_direction;
    StartRequest(turn_request, kTurnDelay);
  }
}

void PlayerModeSelectCtrlTask::StepFirstRing() {
  // E is last in kShortcutKeys, so reading one key fewer than there are entries leaves it out of
  // the smaller ring: five entries read four keys, six read all five. The threshold comes to 2 in
  // both cases.
  const int keys = main_count - 1 < 5 ? main_count - 1 : 5;
  StepRing(main_cursor, main_index, main_count, (main_count - 1) / 2, kShortcutKeys, keys, true,
           kRequestTurnRing);
}

void PlayerModeSelectCtrlTask::StepModeRing() {
  if (mode_screen_open != 0) {
    StepModeScreen();
    return;
  }
  StepRing(mode_cursor, mode_index, kModeRingEntries, kModeRingThreshold, kModeShortcutKeys, 4, false,
           kRequestTurnModeRing);
}

void PlayerModeSelectCtrlTask::StepPracticeRing() {
  if (practice_chosen == 0) {
    // This ring has no shortcut keys: the count of 0 keeps the null array from being read, no jump
    // starts, and the threshold of 0 goes unused.
    StepRing(practice_cursor, practice_index, kPracticeRingEntries, 0, nullptr, 0, false,
             kRequestTurnPracticeRing);
    return;
  }
  HideFigure();
  HideNavigator();
  SetGameVar(kPracticeEntryVar, practice_index);
  SetGameVar(practice_index == 0 ? kLessonCourseVar : kPracticeMissionVar, 0);
  platform::LogInfo("player mode select: on to the typing practice, entry %d", practice_index);
  FadeOutTo(kPracticeScene);
}

// The entry is stored at once, so InitScreen can reopen it when the player comes back. Entries
// that lead to another scene also set menu_state now, but the request holds Ctrl off that state
// until its delay is over.
bool PlayerModeSelectCtrlTask::OnMainDecide() {
  PlaySoundId(kDecideSound);
  // A shortcut's walk may have left the step at 2; back at 1, the request runs for its full
  // length.
  delay_step = 1;
  SetGameVar(kModeSelectEntryVar, main_index);
  switch (main_index) {
    case kGameModesEntry:
    case kPracticeEntry:
      StartRequest(kRequestIntoSubRing, kSubRingDelay);
      if (navi_window != nullptr) navi_window->SetTextShown(false);
      NetJobSetPanel(0);
      break;
    case kPersonalDataEntry:
      menu_state = kMenuPersonalData;
      StartRequest(kRequestLeaveRing, kLeaveDelay);
      break;
    case kOptionsEntry:
      menu_state = kMenuOptions;
      StartRequest(kRequestLeaveRing, kLeaveDelay);
      break;
    case kNetworkEventEntry:
      menu_state = kMenuNetworkEvent;
      StartRequest(kRequestLeaveRing, kLeaveDelay);
      break;
    default:
      StartRequest(kRequestLeaveRing, kLeaveDelay);
      break;
  }
  return true;
}

bool PlayerModeSelectCtrlTask::OnModeDecide() {
  if (!HasModeRingScreen(mode_index)) return true;
  PlaySoundId(kDecideSound);
  mode_screen_open = 1;
  StartRequest(kRequestLeaveModeRing, kLeaveDelay);
  return true;
}

bool PlayerModeSelectCtrlTask::OnModeCancel() {
  delay_step = 1;
  StartRequest(kRequestOutOfSubRing, kSubRingDelay);
  if (navi_window != nullptr) navi_window->SetTextShown(false);
  SetGameVar(kModeRingEntryVar, -1);
  return true;
}

bool PlayerModeSelectCtrlTask::OnPracticeDecide() {
  practice_chosen = 1;
  StartRequest(kRequestLeavePracticeRing, kLeaveDelay);
  RestartIdleTimer();
  return true;
}

bool PlayerModeSelectCtrlTask::OnPracticeCancel() {
  StartRequest(kRequestOutOfSubRing, kSubRingDelay);
  if (navi_window != nullptr) navi_window->SetTextShown(false);
  RestartIdleTimer();
  SetGameVar(kPracticeEntryVar, -1);
  return true;
}

// No request is started: the changed menu_state is what makes StepRing stop reading input, and
// quit_asked lets StepQuitQuestion open its window in the next call.
bool PlayerModeSelectCtrlTask::OnMainCancel() {
  delay_step = 1;
  menu_state = kMenuQuitQuestion;
  quit_asked = 1;
  SetGameVar(kModeSelectEntryVar, -1);
  return true;
}

// One call opens the story selection and returns; later calls poll it until it has a result. A
// null story_screen is what tells the two phases apart, so if the task cannot be made, the next
// call tries again.
void PlayerModeSelectCtrlTask::StepStoryScreen() {
  if (story_screen == nullptr) {
    hide_character = 1;
    HideFigure();
    HideNavigator();
    story_screen = SpawnTask<GmStoryClass>(true);
    if (story_screen == nullptr) return;
    story_screen->FadeIn();
    StartBgmById(kStoryMusic);
    platform::LogInfo("player mode select: the story selection opens");
    return;
  }
  if (story_screen->GetResult() == kModeNoResult) return;
  const std::int16_t answer = story_screen->GetResult();
  StopBgmTrack();
  story_screen->FadeOut();
  story_screen->StartDelete();
  story_screen = nullptr;
  platform::LogInfo("player mode select: the story selection ends with %d", answer);
  // A confirmed chapter has asked for stage play; the ring comes back
  // behind the fading screen either way.
  StartRequest(kRequestReturnToRing, kLeaveDelay);
  ShowFigure();
  ShowNavigatorText(main_index);
  hide_character = 0;
  StartBgmById(kMenuMusic);
}

void PlayerModeSelectCtrlTask::StepModeScreen() {
  // A reference to the slot, so that setting and clearing screen below writes mode_screens itself.
  // InRange keeps a bad mode_index from reaching outside the four slots.
  GameModeTask*& screen = mode_screens[InRange(mode_index, kModeRingEntries, 0)];
  if (screen == nullptr) {
    hide_character = 1;
    HideFigure();
    HideNavigator();
    screen = SpawnModeRingScreen(mode_index);
    if (screen == nullptr) {
      platform::LogError("player mode select: the selection screen of entry %d cannot open", mode_index);
      CloseModeScreen(false);
      return;
    }
    screen->FadeIn();
    // The entry is stored only once its screen exists, so that a return from its stage finds it in
    // InitScreen; CloseModeScreen puts it back to -1 on a cancel.
    SetGameVar(kModeRingEntryVar, mode_index);
    platform::LogInfo("player mode select: the selection screen of entry %d opens", mode_index);
    return;
  }
  if (screen->GetResult() == kModeNoResult) return;
  const std::int16_t answer = screen->GetResult();
  // The screen's music (a confirmed choice's stage takes over) is left
  // running.
  screen->FadeOut();
  screen->StartDelete();
  screen = nullptr;
  platform::LogInfo("player mode select: the selection screen of entry %d ends with %d", mode_index, answer);
  CloseModeScreen(answer == kModeCancelled);
}

// mode_screen_open must be cleared here, or StepModeRing would open the screen anew once the
// request is over. After a confirmed choice or a failed opening, the stored entry is left as it
// is.
void PlayerModeSelectCtrlTask::CloseModeScreen(bool cancelled) {
  if (cancelled) SetGameVar(kModeRingEntryVar, -1);
  StartRequest(kRequestReturnToRing, kLeaveDelay);
  mode_screen_open = 0;
  ShowFigure();
  ShowRingNavigatorText(ModeRingEntry(mode_index).navigator_lines);
  hide_character = 0;
  StartBgmById(kMenuMusic);
}

// Opens the window in one call and polls it in later ones: a negative answer means none yet, 0 is
// yes and anything else no. After a yes menu_state stays on the question, so Put keeps drawing the
// ring while the screen fades.
void PlayerModeSelectCtrlTask::StepQuitQuestion() {
  if (quit_asked == 0) return;
  if (quit_window == nullptr) {
    quit_window = SpawnTask<YnExitWindowClass>();
    if (quit_window == nullptr) return;
    quit_window->SetPos(kQuitX, kQuitY);
    quit_window->SetDepth(kQuitDepth);
    quit_window->Open();
    platform::LogInfo("player mode select: the quit question opens");
    return;
  }
  const std::int16_t answer = quit_window->GetResult();
  if (answer < 0) return;
  quit_window->Close();
  quit_window->StartDelete();
  quit_window = nullptr;
  quit_asked = 0;
  platform::LogInfo("player mode select: the quit question is answered %s", answer == 0 ? "yes" : "no");
  if (answer == 0) {
    SetGameVar(kModeSelectEntryVar, -1);
    fade_alpha = kQuitFadeStart;
    fade_in = 0;
    leaving = 1;
    next_scene = kTitleScene;
    SelectPlayerSlot(kGuestSlotNumber);
  } else {
    menu_state = kMenuFirstRing;
  }
}

// Advances the fade and the request delay that Ctrl waits on, so both stand still if Put does not
// run. While a request is pending, DrawRequest takes the place of the resting rings.
void PlayerModeSelectCtrlTask::Put() {
  if (hide_character == 0) PutCharacterModelSet(kModeSelectCharacterSet, 0.0f);
  if (fade_in != 0) {
    // Comparing with the step ends the fade on exactly 0 or 1, the values StepFade tests for;
    // repeated steps of 0.05 could miss them through rounding.
    fade_alpha = fade_alpha > kFadeStep ? fade_alpha - kFadeStep : 0.0f;
  } else {
    fade_alpha = fade_alpha < 1.0f - kFadeStep ? fade_alpha + kFadeStep : 1.0f;
  }
  DrawSystemShadeRect(0, 0, 0.00002f, 640, 480, fade_alpha);
  ++pulse_counter_;
  if (request != kRequestNone) {
    DrawRequest();
    request_delay -= delay_step;
    return;
  }
  // The quit question lies over the first ring, so the ring is drawn for both states. With a
  // selection screen open or a practice entry chosen, the branches below draw no ring.
  if (menu_state == kMenuFirstRing || menu_state == kMenuQuitQuestion) {
    DrawBoard(0.0f);
    DrawRing(0.0f, 1.0f, 1.0f);
  } else if (menu_state == kMenuModeRing && mode_screen_open == 0) {
    DrawBoard(0.0f);
    DrawSubRing(false, 0.0f, 1.0f, 1.0f);
  } else if (menu_state == kMenuPracticeRing && practice_chosen == 0) {
    DrawBoard(0.0f);
    DrawSubRing(true, 0.0f, 1.0f, 1.0f);
  }
}

}  // namespace kwal
