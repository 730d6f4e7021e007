#include "profile/mode_select/player_mode_select.h"

#include "app/input/keyboard_channels.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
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
#include "profile/mode_select/mode_select_entries.h"
#include "profile/mode_select/mode_select_standins.h"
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

// The first ring's shortcut keys: S, P, T, O.
constexpr int kShortcutKeys[4] = {platform::dik::kS, platform::dik::kP, platform::dik::kT, platform::dik::kO};

bool MainDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnMainDecide();
}

bool MainCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerModeSelectCtrlTask*>(data)->OnMainCancel();
}

void CreateModeSelectRoot(SYSTEM_TASK* head) { CreateTask<PlayerModeSelectTask>(head, head->prev, nullptr); }

void CreateModeSelectChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  NetJobCreateManager();
  CreateTask<PlayerModeSelectCtrlTask>(list, list->prev, list);
}

}  // namespace

int RingStepToward(int index, int target, int count, int threshold) {
  const int ahead = target - index;
  if (ahead == 0 || count <= 0) return index;
  const bool right = ahead > 0 ? ahead <= threshold : -ahead > threshold;
  return right ? (index + 1) % count : (index - 1 + count) % count;
}

int FirstRingShortcutTarget(int key, int index) {
  switch (key) {
    case 0:  // S: between the story and the game modes
      return index == 1 || index == 4 ? 0 : index == 0 || index == 2 || index == 3 ? 1 : -1;
    case 1:
      return kPersonalDataEntry;
    case 2:
      return kPracticeEntry;
    case 3:
      return kOptionsEntry;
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
  main_cursor.Init();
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
    ShowNavigatorText(main_index);
    StartBgmById(kMenuMusic);
  } else if (entry == kStoryEntry) {
    menu_state = kMenuStoryScreen;
    hide_character = 1;
  } else {
    // The other entries' screens come back to the ring.
    menu_state = kMenuFirstRing;
    main_index = entry > 0 && entry < kFirstRingEntries ? entry : kGameModesEntry;
    ShowNavigatorText(main_index);
    StartBgmById(kMenuMusic);
  }
  platform::LogInfo("player mode select: game variable 4 is %d, menu state %d", entry, menu_state);

  main_cursor.rowCount = main_count;
  main_cursor.row = main_index;
  main_cursor.typingKeysMove = 1;
  main_cursor.rowSound = kMoveSound;
  main_cursor.columnSound = kMoveSound;
  main_cursor.decideSound = -1;
  main_cursor.decide = &MainDecide;
  main_cursor.decideData = this;
  main_cursor.cancel = &MainCancel;
  main_cursor.cancelData = this;

  fade_alpha = 1.0f;
  fade_in = 1;
  leaving = 0;
  preload_step = 0;
}

void PlayerModeSelectCtrlTask::Terminate() {
  RequestSprBankRelease(kProfileBackdropBank);
  DrainLoadQueue();
  for (int set : kReleasedCharacterSets) ReleaseCharacterModelSet(set);
  DrainLoadQueue();
}

void PlayerModeSelectCtrlTask::StartRequest(std::uint8_t kind, std::int32_t delay) {
  request = kind;
  request_delay = delay;
}

void PlayerModeSelectCtrlTask::ShowNavigatorText(int entry) {
  if (navi_window == nullptr) {
    navi_window = CreateNaviWindowTask();
    if (navi_window == nullptr) return;
    navi_window->SetPos(kNaviX, kNaviY, kNaviDepth, true);
    navi_window->SetPresetSize();
  }
  const auto& lines = FirstRingEntry(entry).navigator_lines[UsesSecondNavigator() ? 1 : 0];
  navi_window->SetText(lines, lines[1] != nullptr ? 2 : 1);
  navi_window->Open();
}

void PlayerModeSelectCtrlTask::HideNavigator() {
  if (navi_window != nullptr) navi_window->Close();
}

void PlayerModeSelectCtrlTask::StepStartUpWait() {
  const std::int32_t state = NetJobState();
  if (state == kNetJobStateIdle) {
    net_gate = 2;
    NetJobSetPanel(1);
  } else if (state == kNetJobStateFinished) {
    net_gate = 2;
    if (NetJobResultCode() == 0) {
      main_count = kFirstRingEntries;
      main_cursor.rowCount = main_count;
    } else {
      NetJobSetPanel(1);
    }
  }
}

bool PlayerModeSelectCtrlTask::StepFade() {
  return (fade_in != 0 && fade_alpha > 0.0f) || (fade_in == 0 && fade_alpha < 1.0f);
}

void PlayerModeSelectCtrlTask::Ctrl() {
  if (net_gate == 0) {
    StepStartUpWait();
    if (net_gate == 0) return;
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
    case kMenuQuitQuestion:
      StepQuitQuestion();
      break;
    default:
      break;
  }
}

void PlayerModeSelectCtrlTask::ProcessRequest() {
  if (request_delay > 0) return;
  const std::uint8_t done = request;
  request = kRequestNone;
  switch (done) {
    case kRequestEnter:
      menu_state = kMenuFirstRing;
      break;
    case kRequestTurnRing:
      main_index = target_index;
      ShowNavigatorText(main_index);
      break;
    case kRequestLeaveRing:
      menu_state = kMenuStoryScreen;
      break;
    case kRequestReturnToRing:
      if (menu_state == kMenuStoryScreen) menu_state = kMenuFirstRing;
      break;
    default:
      break;
  }
}

void PlayerModeSelectCtrlTask::StepFirstRing() {
  const MenuCursorContext& context = GetMenuCursorContext();
  int key_direction = 0;
  if (jump_target < 0) {
    main_cursor.Update();
    if (request != kRequestNone || menu_state != kMenuFirstRing) return;
    for (int key = 0; key < main_count - 1 && key < 4; ++key) {
      if (context.get_key_pressed(0, kShortcutKeys[key]) == 0) continue;
      const int target = FirstRingShortcutTarget(key, main_cursor.row);
      if (target < 0) continue;
      if (target == main_cursor.row) {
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
    } else if (main_cursor.lastMove == kMenuMoveLeft) {
      key_direction = 1;
    } else if (main_cursor.lastMove == kMenuMoveRight) {
      key_direction = 2;
    }
  }
  if (jump_target >= 0) {
    const int before = main_cursor.row;
    main_cursor.row = RingStepToward(before, jump_target, main_count, (main_count - 1) / 2);
    key_direction = main_cursor.row == (before + 1) % main_count ? 2 : 1;
    if (main_cursor.row == jump_target) jump_target = -1;
  }
  if (main_cursor.row != main_index) {
    target_index = main_cursor.row;
    if (key_direction != 0) direction = key_direction;
    StartRequest(kRequestTurnRing, kTurnDelay);
  }
}

bool PlayerModeSelectCtrlTask::OnMainDecide() {
  if (main_index != kStoryEntry) {
    RefuseUnbuiltModeSelectEntry(main_index);
    return true;
  }
  PlaySoundId(kDecideSound);
  delay_step = 1;
  SetGameVar(kModeSelectEntryVar, main_index);
  StartRequest(kRequestLeaveRing, kLeaveDelay);
  return true;
}

bool PlayerModeSelectCtrlTask::OnMainCancel() {
  delay_step = 1;
  menu_state = kMenuQuitQuestion;
  quit_asked = 1;
  SetGameVar(kModeSelectEntryVar, -1);
  return true;
}

void PlayerModeSelectCtrlTask::StepStoryScreen() {
  if (story_screen == nullptr) {
    hide_character = 1;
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
  ShowNavigatorText(main_index);
  hide_character = 0;
  StartBgmById(kMenuMusic);
}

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

void PlayerModeSelectCtrlTask::Put() {
  if (fade_in != 0) {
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
  if (menu_state == kMenuFirstRing || menu_state == kMenuQuitQuestion) {
    DrawBoard(0.0f);
    DrawRing(0.0f, 1.0f, 1.0f);
  }
}

}  // namespace kwal
