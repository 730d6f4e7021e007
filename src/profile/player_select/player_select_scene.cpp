/*
 * Runs the profile selection: choosing, creating or deleting one of the saved slots, then fading
 * out to the next scene. PlayerSelectTask only drives a child list, in which PlayerSelectCtrlTask
 * does the work. Its Ctrl moves the cursor or steps one pop-up sequence per frame, while its Put,
 * the drawing state, advances fade_level and counts slide_frames down; Ctrl waits on both. No
 * sequence changes the scene directly: Leave records the target and starts the fade, and Ctrl
 * requests the scene once the screen is dark.
 */
#include "profile/player_select/player_select_scene.h"

#include <cstdio>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/popups/user_select_window.h"
#include "frontend/popups/yes_no_windows.h"
#include "frontend/scene_child_list.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "modes/story/story_results.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "profile/player_select/player_select_list.h"
#include "profile/player_select/player_select_texts.h"
#include "profile/scene_entries.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/camera/camera_task.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr int kMainMenuScene = 2;
constexpr int kCreationScene = 24;
constexpr int kStatusScene = 25;
constexpr int kProfileBackdropBank = 20;
constexpr int kMenuMusic = 2;
constexpr int kMoveSound = 72;
constexpr int kDecideSound = 27;
constexpr int kCancelSound = 30;
constexpr float kWindowX = 80.0f;
constexpr float kNewWindowY = 238.0f;
constexpr float kWindowY = 244.0f;
constexpr float kLeaveFromLevel = 0.6f;
constexpr float kBoardDepth = 10.0f;
constexpr std::int32_t kBoardLeft = 60;
constexpr std::int32_t kBoardTop = 80;
constexpr std::int32_t kBoardWidth = 130;
constexpr std::int32_t kBoardHeight = 350;
constexpr std::int32_t kSetUpFinishedBit = 12;

// The cursor calls plain functions, so the task travels as the data pointer that InitScreen stores
// beside each callback.
bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerSelectCtrlTask*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerSelectCtrlTask*>(data)->OnCancel();
}

void CreatePlayerSelectRoot(SYSTEM_TASK* head) { CreateTask<PlayerSelectTask>(head, head->prev, nullptr); }

void CreatePlayerSelectChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  NetJobCreateManager();
  CreateTask<PlayerSelectCtrlTask>(list, list->prev, list);
}

template <typename Window>
void CloseWindow(Window*& window) {
  window->Close();
  window->StartDelete();
  window = nullptr;
}

}  // namespace

SceneFrameFunction InitPlayerSelectScene() { return StartSceneRootList(&CreatePlayerSelectRoot); }

PlayerSelectTask::PlayerSelectTask() {
  children = MakeChildList(&CreatePlayerSelectChildren);
  AddState(this, &PlayerSelectTask::loop, 0, "&PlayerSelectTask::loop", this);
}

PlayerSelectTask::~PlayerSelectTask() { KillChildList(children); }

// The children sit on a list of their own and run only through this call.
void PlayerSelectTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

PlayerSelectCtrlTask::PlayerSelectCtrlTask() {
  AcquirePlayerSelectSheet();
  AcquireMenuSheet();
  AcquireKeyInfoSheet();
  AcquireSystemSheet();
  cursor.Init();
  InitScreen();
  AddState(this, &PlayerSelectCtrlTask::Ctrl, 1, "&PlayerSelectCtrlTask::Ctrl", this);
  AddState(this, &PlayerSelectCtrlTask::Put, 0x10004, "&PlayerSelectCtrlTask::Put", this);
}

PlayerSelectCtrlTask::~PlayerSelectCtrlTask() {
  ReleaseSystemSheet();
  ReleaseKeyInfoSheet();
  ReleaseMenuSheet();
  ReleasePlayerSelectSheet();
  Teardown();
}

// Uses the first preset whose model matches the profile's code. RebuildPlayerSelectList stores
// that code, so it has to run first. Without a match the slot's board stays null, which the users
// of boards allow for.
void PlayerSelectCtrlTask::CreateBoard(int slot) {
  const PlayerData& profile = GetPlayerData(slot);
  for (int preset = 0; preset < NpcMenuPresetCount(); ++preset) {
    if (GetNpcMenuPreset(preset)->model_set != profile.profile_code.get()) continue;
    NpcMenuDispTask2* board = CreateNpcMenuDispTask2(preset);
    boards[static_cast<std::size_t>(slot)] = board;
    if (board == nullptr) return;
    board->SetScreenRect(kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight, true);
    board->SetPos(0.0f, 0.0f, 0.0f);
    board->EnableMotion();
    board->SetBoardDepth(kBoardDepth);
    board->SetCharacter(static_cast<std::int16_t>(profile.backpack_item.get()));
    // Starts hidden; DrawList shows the board of the current row only.
    board->SetVisible(false, false);
    return;
  }
}

void PlayerSelectCtrlTask::InitScreen() {
  GameFlags &= ~kGameFlagJoinAllowed;
  RequestSprBankLoad(kProfileBackdropBank);
  ClearStoryResults();

  boards = {};
  // Must come before the boards and the texts: it fills the entries and empties unused profiles.
  const int best = RebuildPlayerSelectList();
  const PlayerSelectList& entries = PlayerSelectEntries();
  for (int slot = 0; slot < kPlayerSelectSlots; ++slot) {
    if (entries[static_cast<std::size_t>(slot)].in_use != 0) CreateBoard(slot);
  }

  // The slots are the cursor's columns, although the screen stacks them as rows; cursor.column is
  // therefore a slot number.
  cursor.columnCount = kPlayerSelectSlots;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 1;
  cursor.rowSound = kMoveSound;
  cursor.columnSound = kMoveSound;
  cursor.decideSound = kDecideSound;
  cursor.cancelSound = kCancelSound;
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;

  for (int slot = 0; slot < kPlayerSelectSlots; ++slot) {
    const PlayerSelectEntry& entry = entries[static_cast<std::size_t>(slot)];
    if (entry.in_use == 0) continue;
    char text[48];
    std::snprintf(text, sizeof(text), kTypingPointFormat, entry.typing_point);
    // Filled only for slots in use. Teardown takes an empty text as the sign that the slot has no
    // cached strings to release.
    point_texts[static_cast<std::size_t>(slot)] = text;
    FontCacheString(0, entry.name, false);
    FontCacheString(0, text, false);
  }
  FontCacheString(0, kNewDataText, false);
  FontUpdateTexture(0);

  // The cursor's column has to agree with current_row, or the first free frame of Ctrl would see a
  // move and start a slide.
  current_row = previous_row = static_cast<std::int8_t>(best);
  cursor.column = best;
  // Starts fully shaded; Put takes off 0.05 per frame, so input opens after about twenty frames.
  fade_level = 1.0f;
  brightening = 1;
  slide_frames = 0;
  net_watch = 0;
  leaving = 0;
  StartBgmById(kMenuMusic);
  platform::LogInfo("player selection: slot %d pre-selected", best);
}

void PlayerSelectCtrlTask::Teardown() {
  RequestSprBankRelease(kProfileBackdropBank);
  DrainLoadQueue();
  const PlayerSelectList& entries = PlayerSelectEntries();
  for (int slot = 0; slot < kPlayerSelectSlots; ++slot) {
    if (point_texts[static_cast<std::size_t>(slot)].empty()) continue;
    // Released by content, so the entries must still hold the names that InitScreen cached.
    FontReleaseString(0, entries[static_cast<std::size_t>(slot)].name);
    FontReleaseString(0, point_texts[static_cast<std::size_t>(slot)].c_str());
  }
  FontReleaseString(0, kNewDataText);
  for (NpcMenuDispTask2*& board : boards) {
    if (board == nullptr) continue;
    board->SetVisible(false, false);
    board->Kill();
    board = nullptr;
  }
}

// Only raises the flag; Ctrl then lets StepWindows choose the pop-up from the current entry and
// delete_mode.
bool PlayerSelectCtrlTask::OnDecide() {
  sequence_active = 1;
  return true;
}

bool PlayerSelectCtrlTask::OnCancel() {
  Leave(kMainMenuScene, 0.0f);
  return true;
}

// Clearing brightening reverses the fade and also what FadeFinished waits for. The starting level
// sets the length: from 0.6 the screen is dark after about eight frames, from 0.0 after about
// twenty.
void PlayerSelectCtrlTask::Leave(std::int32_t scene, float from_level) {
  fade_level = from_level;
  brightening = 0;
  leaving = 1;
  next_scene = scene;
}

// Acts once, on the first finished or idle state, and then latches net_watch. The panel is raised
// for a nonzero result or when no job is running; any other state is polled again next frame.
void PlayerSelectCtrlTask::WatchNetwork() {
  if (net_watch != 0) return;
  const std::int32_t state = NetJobState();
  if (state == kNetJobStateFinished) {
    if (NetJobResultCode() != 0) NetJobSetPanel(1);
    net_watch = 2;
  } else if (state == kNetJobStateIdle) {
    NetJobSetPanel(1);
    net_watch = 2;
  }
}

// The end of the fade depends on its direction: 0 when brightening, 1 when darkening.
bool PlayerSelectCtrlTask::FadeFinished() const {
  return brightening != 0 ? fade_level <= 0.0f : fade_level >= 1.0f;
}

void PlayerSelectCtrlTask::Ctrl() {
  WatchNetwork();
  // Cursor and pop-ups stand still during either fade, while the network watch above goes on.
  if (!FadeFinished()) return;
  if (leaving != 0) {
    StopBgmTrack();
    RequestScene(next_scene);
    return;
  }
  // The cursor is frozen while a pop-up is open, so current_row cannot change under a running
  // sequence, and during a slide, so that one move finishes before the next.
  if (sequence_active == 0 && slide_frames == 0) {
    cursor.Update();
    const std::uint32_t key = GetMenuCursorContext().get_last_key_down();
    // The direction is taken from the key because the rows form a ring: going from slot 0 to slot
    // 3 can be a single step up, which the numbers alone do not tell.
    if (key == platform::dik::kUp) {
      slide_up = 1;
    } else if (key == platform::dik::kDown) {
      slide_up = 0;
    } else if (key == platform::dik::kDelete && leaving == 0) {
      delete_mode = 1;
      sequence_active = 1;
    }
    if (cursor.column != current_row) {
      // The old row is kept because DrawSlide works out the moving rows from it.
      previous_row = current_row;
      current_row = static_cast<std::int8_t>(cursor.column);
      slide_frames = kPlayerSelectSlideFrames;
    }
  }
  if (sequence_active != 0 && leaving == 0) StepWindows();
}

// delete_mode has to fall with the sequence, or the next decide on a used slot would open the
// delete question.
void PlayerSelectCtrlTask::EndSequence() {
  sequence_active = 0;
  delete_mode = 0;
}

void PlayerSelectCtrlTask::StepWindows() {
  const PlayerSelectEntry& entry = PlayerSelectEntries()[static_cast<std::size_t>(current_row)];
  if (entry.in_use == 0) {
    // Delete on an empty slot ends at once, without a pop-up.
    if (delete_mode != 0) {
      EndSequence();
      return;
    }
    StepNewProfile();
  } else if (delete_mode != 0) {
    StepDelete();
  } else {
    StepSelect();
  }
}

void PlayerSelectCtrlTask::StepNewProfile() {
  const std::uint8_t slot = PlayerSelectEntries()[static_cast<std::size_t>(current_row)].slot;
  if (new_window == nullptr) {
    new_window = SpawnTask<YnUserSelectNewWindowClass>(slot);
    // The sequence stays active after a failed spawn, so the next frame tries again.
    if (new_window == nullptr) return;
    new_window->SetPos(kWindowX, kNewWindowY);
    new_window->Open();
    return;
  }
  const std::int16_t answer = new_window->GetResult();
  if (answer < 0) return;
  CloseWindow(new_window);
  // The sequence ends whatever the answer; only 0 goes on to the creation scene, and any other
  // answer returns to the list.
  EndSequence();
  platform::LogInfo("player selection: the new profile's name in slot %d answered %d", slot, answer);
  if (answer == 0) Leave(kCreationScene, kLeaveFromLevel);
}

void PlayerSelectCtrlTask::StepDelete() {
  PlayerSelectEntry& entry = PlayerSelectEntries()[static_cast<std::size_t>(current_row)];
  if (delete_window == nullptr) {
    delete_window = SpawnTask<YnUserDeleteWindowClass>(entry.slot);
    if (delete_window == nullptr) return;
    delete_window->SetPos(kWindowX, kWindowY);
    delete_window->Open();
    return;
  }
  const std::int16_t answer = delete_window->GetResult();
  if (answer < 0) return;
  CloseWindow(delete_window);
  platform::LogInfo("player selection: deleting slot %d answered %d", entry.slot, answer);
  if (answer == 0) {
    const std::size_t slot = entry.slot;
    // Both strings are released before they are cleared, because the release needs the same text
    // that was cached.
    FontReleaseString(0, entry.name);
    FontReleaseString(0, point_texts[slot].c_str());
    // The empty text makes Teardown skip this slot, so its strings are not released twice.
    point_texts[slot].clear();
    entry.in_use = 0;
    entry.name[0] = 0;
    entry.typing_point = 0;
    // The board goes with the profile; the null pointer keeps DrawList and Teardown off it.
    if (boards[slot] != nullptr) {
      boards[slot]->SetVisible(false, false);
      boards[slot]->Kill();
      boards[slot] = nullptr;
    }
    // The profile is reset before saving, so that the deletion is what reaches the saved data.
    ResetPlayerData(GetPlayerData(entry.slot));
    saveUserData();
  }
  EndSequence();
}

void PlayerSelectCtrlTask::StepSelect() {
  const std::uint8_t slot = PlayerSelectEntries()[static_cast<std::size_t>(current_row)].slot;
  if (select_window == nullptr) {
    select_window = SpawnTask<YnUserSelectWindowClass>(slot);
    if (select_window == nullptr) return;
    select_window->SetPos(kWindowX, kWindowY);
    select_window->Open();
    return;
  }
  const std::int16_t answer = select_window->GetResult();
  if (answer < 0) return;
  CloseWindow(select_window);
  EndSequence();
  platform::LogInfo("player selection: playing with slot %d answered %d", slot, answer);
  if (answer != 0) return;
  // A profile whose set-up is complete opens its status. Otherwise the creation scene is entered
  // again, and the variable, set before leaving, tells it to resume at the measurement offer
  // instead of asking everything anew.
  if (TestProfileStateBit(kSetUpFinishedBit)) {
    Leave(kStatusScene, kLeaveFromLevel);
  } else {
    SetGameVar(kProfileSetUpVar, kResumeAtMeasurementOffer);
    Leave(kCreationScene, kLeaveFromLevel);
  }
}

}  // namespace kwal
