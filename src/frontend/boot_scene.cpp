/*
 * Runs the boot as a chain of steps inside one task. InitBootScene makes the scene's root list,
 * whose creation callback adds the JvsConTask. Its loop tests the steps in order, so a finished
 * step falls through to the next in the same frame, and an unfinished loader returns and is called
 * again later. The progress field carries a loader's return value into its next call and goes back
 * to 0 between loaders. The last step swaps the state to Finish, which picks the next scene.
 */
#include "frontend/boot_scene.h"

#include <string>

#include "app/loading/archive_files.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "app/shell/fatal_stop.h"
#include "app/shell/region_language.h"
#include "app/sound/sound_manager.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/scene_entries.h"
#include "platform/log.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_banks.h"
#include "render2d/sprite_sets.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_check.h"
#include "stage/play/command_line_stage.h"
#include "stage/play/reset_play_state.h"

namespace kwal {
namespace {

constexpr std::int32_t kLoaderFinished = -1;
// The model bank the boot asks for after the event script.
constexpr std::int32_t kBootModelBank = 1;

JvsConTask* g_boot_task = nullptr;
StartStageQuery g_start_stage_query = nullptr;

void CreateBootTask(SYSTEM_TASK* head) {
  if (CreateTask<JvsConTask>(head, head->prev, nullptr) == nullptr) {
    StopProgramWithError("KZ_ERROR: no task heap left for the boot loader");
  }
}

// `StartAudioAndSpriteArchives`, and the sprite banks read through the
// archive layer, in the region's sprite set.
bool StartAudioAndSpriteArchives() {
  // The archive layer has to be up before the sprite banks are given its read status function. The
  // services are function pointers, so region and language can be asked for at the time of use.
  if (!SetupArchiveSystem()) return false;
  SpriteBankServices services;
  services.region_code = &GetRegionCode;
  services.language_code = &GetLanguageCode;
  services.read_status = &GetArchiveReadStatus;
  SetSpriteBankServices(services);
  return true;
}

// A negative file number in the selected set means the bank has no file there, which is no error.
// The boot fails just for a bank that has a file and still did not load.
bool BankLoadedOrAbsent(int bank) {
  return IsSpriteBankLoaded(bank) || GetSelectedSpriteSet().bank_files[bank] < 0;
}

}  // namespace

SceneFrameFunction InitBootScene() {
  const int scene = GetCurrentScene();
  platform::LogInfo("scene %d (%s)", scene, GetSceneRow(scene).role);
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, &CreateBootTask);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

JvsConTask::JvsConTask() {
  SceneFrameCounter = 0;
  g_boot_task = this;
  AddState(this, &JvsConTask::loop, 0, "&JvsConTask::loop", this);
}

JvsConTask::~JvsConTask() {
  // Clears the pointer just when it still names this task, so a newer boot task keeps its
  // registration.
  if (g_boot_task == this) g_boot_task = nullptr;
}

// The step changes first, so that if the stop call returns, loop matches none of its steps and
// does no more work.
void JvsConTask::Fail(const char* message, bool already_logged) {
  step = kBootStepFailed;
  StopProgramWithError(message, already_logged);
}

void JvsConTask::loop() {
  if (step == kBootStepStartArchives) {
    if (!StartAudioAndSpriteArchives()) return Fail(GetArchiveFailureMessage().c_str(), true);
    ResetSpriteBank();
    RequestSprBankLoad(kSpriteBankComn0);
    DrainLoadQueue();
    RequestSprTableLoad();
    DrainLoadQueue();
    RequestSprBankLoad(kSpriteBankCommon);
    DrainLoadQueue();
    if (!BankLoadedOrAbsent(kSpriteBankComn0) || !BankLoadedOrAbsent(kSpriteBankCommon)) {
      return Fail("KZ_ERROR: the sprite banks \"comn0\" and \"common\" cannot be read from \"FS\\SPR.AFS\"");
    }
    step = kBootStepPartitions;
    progress = 0;
  }
  if (step == kBootStepPartitions) {
    progress = LoadAfsPartitionsStep(progress);
    // Failure is tested first, because the next line takes any value other than kLoaderFinished as
    // a loader still at work.
    if (progress == kArchiveStepFailed) return Fail(GetArchiveFailureMessage().c_str(), true);
    if (progress != kLoaderFinished) return;
    step = kBootStepPlayState;
    progress = 0;
  }
  if (step == kBootStepPlayState) {
    progress = ResetPlayState();
    if (progress != kLoaderFinished) return;
    step = kBootStepEventScript;
    progress = 0;
  }
  if (step == kBootStepEventScript) {
    progress = loadEventTable(progress);
    if (progress == kArchiveStepFailed) return Fail(GetArchiveFailureMessage().c_str(), true);
    if (progress != kLoaderFinished) return;
    std::string problem;
    // The image can be checked now that the loader has finished; a damaged script stops the boot
    // here with the reason in the message.
    if (!CheckEventScripts(GetEventImage(), &problem)) {
      const std::string message = std::string("KZ_ERROR: the event script \"") + kDataRoot + kArchiveFolder +
                                  kEventTableName + "\" is damaged: " + problem;
      return Fail(message.c_str());
    }
    // This request is not drained here: the step below polls the queue and lets frames pass until
    // nothing is pending.
    RequestMdlBankLoad(kBootModelBank);
    step = kBootStepQueueEmpty;
  }
  if (step == kBootStepQueueEmpty) {
    if (GetLoadQueuePending() > 0) return;
    GetSoundManager().ready = 1;
    SetState(this, &JvsConTask::Finish, this);
    step = kBootStepDone;
  }
}

// "--stage N" goes straight into that stage instead of the logo, the first
// time the boot of a run ends.
void JvsConTask::Finish() {
  // With no query installed the result is an empty optional, which leads to the normal successor.
  const std::optional<CommandLineStageStart> start =
      g_start_stage_query != nullptr ? g_start_stage_query() : std::optional<CommandLineStageStart>();
  if (start) {
    EnterCommandLineStage(start->stage, start->event_scene, start->time_mode);
  } else {
    RequestNextScene();
  }
}

std::int32_t GetBootStep() { return g_boot_task != nullptr ? g_boot_task->step : -1; }

void SetStartStageQuery(StartStageQuery query) { g_start_stage_query = query; }

}  // namespace kwal
