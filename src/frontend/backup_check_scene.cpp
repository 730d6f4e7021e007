/*
 * Runs the backup check, the save and load menu and the game-save step as tasks whose states
 * replace one another through SetState. The two scenes start from a root list, and
 * SaveLoadModeTask runs the menu as a child list until SaveLoadDoneFlag is set. The game-save step
 * has its own list, which StartGameSavePhase builds and RunGameSavePhase runs until SaveDoneState
 * reads finished.
 */
#include "frontend/backup_check_scene.h"

#include <filesystem>
#include <system_error>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/shadows/shadow_registry.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "app/sound/sound_streams.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_heap.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "gamestate/screen_effects.h"
#include "stage/camera/camera_task.h"
#include "stage/play/name_entry_steps.h"
#include "stage/play/stage_build.h"
#include "stage/stage_play_globals.h"
#include "stage/stage_resources.h"

namespace kwal {

std::int32_t SaveDoneState = kSaveIdle;
std::uint8_t SaveLoadDoneFlag = 0;

namespace {

constexpr int kSaveLoadBank = 31;
constexpr std::int32_t kBackupPassedPhase = 13;
constexpr std::int32_t kFreeSpaceMeasured = 4;

SYSTEM_TASK* g_game_save_list = nullptr;

void CreateBackupRoot(SYSTEM_TASK* head) {
  CreatePlainCameraTask(head);
  CreateTask<BackupChkTask>(head, head->prev, nullptr);
}

void CreateSaveLoadRoot(SYSTEM_TASK* head) { CreateTask<SaveLoadModeTask>(head, head->prev, nullptr); }

void CreateSaveLoadChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateTask<SaveLoadMenuTask>(list, list->prev, list);
}

void CreateGameSaveTask(SYSTEM_TASK* list) { CreateTask<GameSaveTask>(list, list->prev, list); }

}  // namespace

// Integer division drops a partial block: 40000 bytes give 2.
std::uint32_t FreeStorageBlocks(std::uint64_t free_bytes) {
  return static_cast<std::uint32_t>(free_bytes / kStorageBlockBytes);
}

// Both pause flags start equal, so a new task sees no pause change. The bank requested here is
// released by the destructor, which keeps requests and releases paired for each task.
SaveLoadMesClass::SaveLoadMesClass() : storage(std::make_unique<CXBStorageDevice>()) {
  unpaused = IsTopStateBelow(1);
  unpaused_before = unpaused;
  RequestSprBankLoad(kSaveLoadBank);
}

SaveLoadMesClass::~SaveLoadMesClass() { RequestSprBankRelease(kSaveLoadBank); }

SceneFrameFunction InitBackupCheckScene() { return StartSceneRootList(&CreateBackupRoot); }

BackupChkTask::BackupChkTask() {
  SceneFrameCounter = 0;
  AddState(this, &BackupChkTask::preLoop, 0, "&BackupChkTask::preLoop", this);
}

BackupChkTask::~BackupChkTask() = default;

void BackupChkTask::preLoop() {
  // The pending count is not limited to this task's sprite bank, so other queued loads hold the
  // check back too.
  if (GetLoadQueuePending() > 0) return;
  SetState(this, &BackupChkTask::PassStep, this);
}

void BackupChkTask::PassStep() {
  busy = 1;
  ScenePhase = kBackupPassedPhase;
  SetState(this, &BackupChkTask::FinishStep, this);
  ++SceneFrameCounter;
}

void BackupChkTask::FinishStep() {
  g_backup_done = true;
  RequestSceneAfterPlay();
}

SceneFrameFunction InitSaveLoadScene() { return StartSceneRootList(&CreateSaveLoadRoot); }

SaveLoadModeTask::SaveLoadModeTask() {
  SceneFrameCounter = 0;
  // Cleared before the first loop, since a value left from an earlier visit would lead straight to
  // LeaveStep.
  SaveLoadDoneFlag = 0;
  children = MakeChildList(&CreateSaveLoadChildren);
  AddState(this, &SaveLoadModeTask::loop, 0, "&SaveLoadModeTask::loop", this);
}

SaveLoadModeTask::~SaveLoadModeTask() { KillChildList(children); }

// The children run before the flag is tested, so a flag set by a child takes effect in the same
// pass.
void SaveLoadModeTask::loop() {
  if (children != nullptr) RunTaskList(children);
  ++SceneFrameCounter;
  if (SaveLoadDoneFlag != 0) SetState(this, &SaveLoadModeTask::LeaveStep, this);
}

void SaveLoadModeTask::LeaveStep() { RequestScene(kSceneMainMenu); }

SaveLoadMenuTask::SaveLoadMenuTask() {
  AddState(this, &SaveLoadMenuTask::preLoop, 0, "&SaveLoadMenuTask::preLoop", this);
}

SaveLoadMenuTask::~SaveLoadMenuTask() = default;

void SaveLoadMenuTask::preLoop() {
  if (GetLoadQueuePending() > 0) return;
  // The drive of the game's own folder.
  std::error_code error;
  // The error_code overload does not throw; on failure it yields an empty path.
  storage->SetDrive(std::filesystem::current_path(error));
  std::uint64_t available = 0;
  std::uint64_t total = 0;
  std::int64_t reserved_bytes = 0;
  if (storage->GetFreeSpace(available, total, reserved_bytes)) free_blocks = FreeStorageBlocks(available);
  // Set even when GetFreeSpace fails; free_blocks then keeps its initial 0.
  mode = kFreeSpaceMeasured;
  // An empty state ends the work, so the space is measured once. The unary plus turns the lambda
  // into a plain function pointer.
  SetState(
      this, +[] {});
}

GameSaveTask::GameSaveTask() { AddState(this, &GameSaveTask::preLoop, 0, "&GameSaveTask::preLoop", this); }

GameSaveTask::~GameSaveTask() = default;

void GameSaveTask::preLoop() { SetState(this, &GameSaveTask::SaveStep, this); }

void GameSaveTask::SaveStep() {
  // The old value is kept before the refresh, so the two flags differ for one step after a pause
  // change.
  unpaused_before = unpaused;
  unpaused = IsTopStateBelow(1);
  // The save itself happens at the next scene change; the step is done at once.
  SaveDoneState = kSaveRequested;
  if (SaveDoneState == kSaveRequested) SaveDoneState = kSaveFinished;
}

// Old tasks are killed and the load queue drained before MallocInit, and the save list is made
// after it, so the new task is not caught by the teardown. The first run follows within the same
// call.
void StartGameSavePhase() {
  StopAllStreams();
  KillStageComponentRoot();
  ResetShadowRegistry();
  KillSceneTasks();
  DrainLoadQueue();
  MallocInit();
  ResetStageResources();
  ResetScreenState();
  GameFlags &= ~kGameFlagJoinAllowed;
  ResetPause();
  ResetScreenView();
  GetPlayState().state = kPlayStateGameSaveRun;
  SceneFrameCounter = 0;
  g_game_save_list = MakeChildList(&CreateGameSaveTask);
  RunGameSavePhase();
}

// Does nothing before a list exists. Until the save is finished, each call runs the list once and
// returns; then the list is killed before the next scene is requested.
void RunGameSavePhase() {
  if (g_game_save_list == nullptr) return;
  RunTaskList(g_game_save_list);
  if (SaveDoneState != kSaveFinished) return;
  KillChildList(g_game_save_list);
  RequestNextScene();
}

}  // namespace kwal
