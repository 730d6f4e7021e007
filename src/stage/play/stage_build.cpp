/*
 * Prepares a stage and fills a new task list with its tasks. StartPlay does the common work: it
 * resets the stage's shared state, queues the common banks, allocates a list head on the task heap
 * and runs one creator per step of the chosen step list. The normal stage, the ending and the
 * demonstration differ in that step list and in whether the new list becomes the scene's root.
 * Creators come from a table that other subsystems can change at run time, so they must be
 * installed before the build that needs them. RebuildStage wraps the normal build with the
 * teardown of the previous stage, whose order matters.
 */
#include "stage/play/stage_build.h"

#include <array>

#include "app/objects/tbl_obj_task.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_registry.h"
#include "app/sound/sound_packs.h"
#include "app/sound/sound_streams.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_system.h"
#include "gamestate/clone_slots.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/play_log.h"
#include "gamestate/screen_effects.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/aim/aim_cursors.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/display/game_spr_disp.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_ctrl_task.h"
#include "stage/event/event_script_state.h"
#include "stage/fog/fog_control.h"
#include "stage/pad/pad_vibration.h"
#include "stage/play/game_screen_task.h"
#include "stage/play/stage_clone_opponent.h"
#include "stage/play/stage_far_clip.h"
#include "stage/play/stage_side_resets.h"
#include "stage/play/stage_word_box_manager.h"
#include "stage/play_end_globals.h"
#include "stage/player/player_task.h"
#include "stage/screen_fade.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/stage_resources.h"
#include "stage/time_slow.h"
#include "stage/time_slow_overlay.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

constexpr int kStepCount = static_cast<int>(StageBuildStep::kCount);
constexpr int kAttractDemoScene = 7;
constexpr std::uint32_t kSceneChangeFlags = 0x1 | 0x2;

// Indexed by the StageBuildStep value, so the order here must follow the enum. A new step without
// a name would leave a null pointer at the end, which the log calls would then pass to "%s".
constexpr const char* kStepNames[kStepCount] = {
    "CreateEventCtrlTask", "CreateFogCtrlTask",     "CreateGameCameraTask",      "CreatePrePlayerTask",
    "CreatePlayerTask(0)", "CreatePlayerTask(1)",   "CreatePostPlayerTask",      "CreateGameScreenTask",
    "CreateBGCtrlTask",    "CreateEnemyCtrlMaster", "CreateEffectPutCtrlMaster", "CreateColliCtrlTask",
    "CreateComponentRoot", "CreateKwalCloneTask",   "CreateWordBoxMgr",          "CreateGameSprDispClass",
    "CreateShadowManager", "CreateKeyboardGuide",
};

// The table holds pointers of exactly the StageTaskCreator type; this wrapper gives the event
// controller's creator that shape.
void MakeEventController(SYSTEM_TASK* list) { CreateEventCtrlTask(list); }

using StageTaskCreators = std::array<StageTaskCreator, kStepCount>;

// The stage play's own creators; the enemy control, the effect control, the
// component tree and the keyboard guide come from the libraries above, which
// install theirs.
StageTaskCreators MakeDefaultCreators() {
  // Value-initialised, so a step that is not assigned below stays null, and RunStageTaskCreator
  // then logs a warning in place of a call. The assignments go by enum value, so their order here
  // has no effect on the order in which tasks are made.
  StageTaskCreators creators{};
  creators[static_cast<int>(StageBuildStep::kEventController)] = &MakeEventController;
  creators[static_cast<int>(StageBuildStep::kFog)] = &CreateFogCtrlTask;
  creators[static_cast<int>(StageBuildStep::kCamera)] = &CreateGameCameraTask;
  creators[static_cast<int>(StageBuildStep::kPrePlayer)] = &CreatePrePlayerTask;
  creators[static_cast<int>(StageBuildStep::kPlayer0)] = &CreatePlayerTask0;
  creators[static_cast<int>(StageBuildStep::kPlayer1)] = &CreatePlayerTask1;
  creators[static_cast<int>(StageBuildStep::kPostPlayer)] = &CreatePostPlayerTask;
  creators[static_cast<int>(StageBuildStep::kHitJudgement)] = &CreateColliCtrlTask;
  creators[static_cast<int>(StageBuildStep::kGameScreen)] = &CreateGameScreenTask;
  creators[static_cast<int>(StageBuildStep::kBackground)] = &CreateBGCtrlTaskIn;
  creators[static_cast<int>(StageBuildStep::kCloneOpponent)] = &CreateStageCloneOpponent;
  creators[static_cast<int>(StageBuildStep::kWordBoxManager)] = &CreateStageWordBoxManager;
  creators[static_cast<int>(StageBuildStep::kInGameDisplay)] = &CreateGameSprDispClass;
  creators[static_cast<int>(StageBuildStep::kShadowManager)] = &CreateShadowManager;
  return creators;
}

// Filled during static initialisation. An install made from another file's static initialiser
// could be overwritten by it, so subsystems should install their creators after start-up.
StageTaskCreators g_creators = MakeDefaultCreators();
void (*g_component_root_kill)() = nullptr;

using Step = StageBuildStep;

// The order of this array, not of the enum, decides the order of creation and so of running. The
// players must stay between the pre-player task, which clears their shot flags and hits for the
// frame, and the post-player task, which consumes the pending damage mark that the players read
// first.
constexpr Step kStageSteps[] = {
    Step::kEventController, Step::kFog,           Step::kCamera,         Step::kPrePlayer,
    Step::kPlayer0,         Step::kPlayer1,       Step::kPostPlayer,     Step::kGameScreen,
    Step::kBackground,      Step::kEnemyControl,  Step::kEffectControl,  Step::kHitJudgement,
    Step::kComponentTree,   Step::kCloneOpponent, Step::kWordBoxManager, Step::kInGameDisplay,
    Step::kShadowManager,   Step::kKeyboardGuide,
};
constexpr Step kEndingSteps[] = {
    Step::kEventController, Step::kFog,           Step::kCamera,        Step::kPrePlayer,
    Step::kPlayer0,         Step::kPlayer1,       Step::kPostPlayer,    Step::kGameScreen,
    Step::kBackground,      Step::kEffectControl, Step::kComponentTree, Step::kShadowManager,
};
// Order matters here as well: the word-box manager comes last, after the in-game display, unlike
// in the normal stage.
constexpr Step kDemonstrationSteps[] = {
    Step::kEventController, Step::kFog,           Step::kCamera,        Step::kPrePlayer,
    Step::kPlayer0,         Step::kPlayer1,       Step::kPostPlayer,    Step::kGameScreen,
    Step::kBackground,      Step::kEnemyControl,  Step::kEffectControl, Step::kHitJudgement,
    Step::kComponentTree,   Step::kShadowManager, Step::kInGameDisplay, Step::kWordBoxManager,
};

// The banks every stage uses, queued at every build.
void QueueCommonBanks() {
  RequestSprBankLoad(11);
  RequestSprBankLoad(45);
  for (std::int32_t bank : {3, 2, 12, 20, 108}) RequestMdlBankLoad(bank);
  for (std::int32_t bank : {8, 10, 7, 6, 0, 2, 3}) RequestShaBankLoad(bank);
  RequestFcvBankLoad(1);
  RequestDynBankLoad(2);
  RequestCpBankLoad(18);
  RequestK3DBodyLoad(75);
  RequestMotBankLoad(97);
  RequestK3DBodyLoad(76);
  RequestMotBankLoad(98);
  // The play mode is read while the banks are queued, so it must be set before the build starts; a
  // later change would leave the other mode's sprite bank loaded.
  RequestSprBankLoad(GetStagePlayGlobals().play_mode == kPlayModeTime ? 36 : 18);
}

// Stage 0 gives 0, stages 7, 18 and 19 give 2, and any other number gives 1. The value depends on
// the stage alone, not on how many sides are playing.
int PlayerCountModeFor(int stage) {
  if (stage == 0) return 0;
  if (stage == 7 || stage == 18 || stage == 19) return 2;
  return 1;
}

void ResetSidesForStage(int stage) {
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    // The stage number indexes the array, so a number outside it marks nothing, while the counters
    // below are still cleared.
    if (stage >= 0 && stage < kSideStageStatusCount) record.stage_statuses[stage] = kStageEntered;
    // The pre-player task counts these frames and raises `qualified` from them and from the
    // correct keys. Clearing all of them together makes a side qualify anew on each stage.
    record.frames_in_play = 0;
    record.qualified = 0;
    record.total_keys = 0;
    record.correct_keys = 0;
  }
}

// The builder: the stage's tasks in their order, at the end of the new list.
void BuildTasks(SYSTEM_TASK* list, std::span<const Step> steps) {
  GetModeStageValues().play_phase = 2;  // the game record's play marker
  for (const Step step : steps) {
    // The clone option is asked at the moment of the build, so switching it on later adds no
    // opponent until the next build.
    if (step == Step::kCloneOpponent && !(IsCloneEnabled() && IsCloneActive())) continue;
    platform::LogDebug("stage build: %s", StageBuildStepName(step));
    RunStageTaskCreator(step, list);
  }
}

// Resets come first, then the bank requests, then the list and its tasks, so the creators find
// clean globals and their banks already queued. The stage number must be set by the caller
// beforehand: the far clip, the side records and the next stage are all derived from it.
SYSTEM_TASK* StartPlay(std::span<const Step> steps, bool as_scene_root) {
  const int stage = GetStageNumber();
  ResetStageGlobals();
  SetCameraFarClip(StageFarClip(stage));
  ResetPause();
  ClearAllPadVibration();
  // A quake left by the last stage would shake this one's start.
  GetStagePlayGlobals().quake_level = 0;
  // A boss that fell in the last stage stopped its attackers' hits; this
  // stage's attackers hurt again.
  GetStagePlayGlobals().damage_enabled = 1;
  ReleaseSoundPackSlot2();
  ResetScreenView();
  ResetScreenAndFade();
  ResetBGLight();
  // The game holds the time-slow pictures from its first stage until it
  // shuts down; one reference, so that the shutdown's release frees them.
  if (GetTimeSlowTextureReferences() == 0) AcquireTimeSlowTextures();
  PlayClock& clock = GetPlayClock();
  clock.second_counter = 0;
  clock.notice.active = 0;

  SideGlobals& sides = GetSideGlobals();
  sides.player_count_mode = PlayerCountModeFor(stage);
  // -1 matches neither side, so PlayStep withholds input from nobody.
  sides.notice_side = -1;
  ResetSidesForStage(stage);
  ResetAimCursors();
  ResetStageSideNotices();

  QueueCommonBanks();
  ResetWordLevels();
  SetWordDisplayFlag(0);
  ResetStageState();

  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // Stored before the null check on purpose of state: when the heap is full, the scene's root
  // becomes null too and does not keep pointing at an older list.
  if (as_scene_root) SetSceneRootList(list);
  if (list == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the stage's task list");
    return nullptr;
  }
  // The head must be initialised before any creator runs, because creators insert their tasks
  // through list->prev.
  TaskListHeadInit(list, nullptr);
  BuildTasks(list, steps);
  return list;
}

}  // namespace

void SetStageTaskCreator(StageBuildStep step, StageTaskCreator creator) {
  const int index = static_cast<int>(step);
  if (index < 0 || index >= kStepCount) return;
  // Null puts back the step's default from this file. Only a step without a default, such as the
  // enemy control, ends up with no creator.
  g_creators[index] = creator != nullptr ? creator : MakeDefaultCreators()[index];
}

StageTaskCreator GetStageTaskCreator(StageBuildStep step) {
  const int index = static_cast<int>(step);
  if (index < 0 || index >= kStepCount) return nullptr;
  return g_creators[index];
}

void SetComponentRootKill(void (*kill)()) { g_component_root_kill = kill; }

void KillStageComponentRoot() {
  // Does nothing until a kill function is installed, so a rebuild also works without a component
  // tree.
  if (g_component_root_kill != nullptr) g_component_root_kill();
}

const char* StageBuildStepName(StageBuildStep step) {
  const int index = static_cast<int>(step);
  return index >= 0 && index < kStepCount ? kStepNames[index] : "?";
}

void RunStageTaskCreator(StageBuildStep step, SYSTEM_TASK* list) {
  const int index = static_cast<int>(step);
  // A null list is refused here because creators dereference it to find its end.
  if (index < 0 || index >= kStepCount || list == nullptr) return;
  if (g_creators[index] == nullptr) {
    platform::LogWarning("%s has no creator installed in the stage build; nothing made", kStepNames[index]);
    return;
  }
  g_creators[index](list);
}

void startStagePlay() { StartPlay(kStageSteps, true); }

void StartEndingPlay() { StartPlay(kEndingSteps, true); }

SYSTEM_TASK* StartDemonstrationPlay() { return StartPlay(kDemonstrationSteps, false); }

void KillStageTasks() {
  if (SYSTEM_TASK* root = GetSceneRootList()) KillTaskList(root);
  // The pointer is cleared even if there was no list, so nobody runs or kills a list that is
  // already gone.
  SetSceneRootList(nullptr);
}

// Everything that may still use the old stage goes before the memory does: the component tree,
// shadows and tasks are killed and the load queue is drained, and only then is the task heap
// re-initialised. Killing the list after MallocInit would walk nodes whose memory the heap may
// hand out again.
void RebuildStage() {
  StopAllStreams();
  KillStageComponentRoot();
  ResetShadowRegistry();
  KillStageTasks();
  DrainLoadQueue();
  MallocInit();
  ResetStageResources();
  startStagePlay();
  GetStagePosition().next_stage = static_cast<std::int16_t>(GetStageNumber() + 1);
  // A fixed seed makes the attract demo draw the same random sequence on each run. Seeding follows
  // the build, so numbers drawn by the creators still come from the earlier sequence.
  SeedRandom(IsAttractDemo() ? 0 : GlobalFrameCount);
}

void ResetStageGlobals() {
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.event_scene_frames = 0;
  globals.stage_cleared = 0;
  // Set before the tasks exist, so they start in sub-stage 0; a continue lowers the dynamic
  // difficulty only there.
  SetSubStageNumber(0);
  globals.stage_phase_counter = 0;
  ResetEventStageState();
  globals.visit_write_index = 0;
  globals.screen_state = kScreenControlOff;
  // Derived from the current stage number: at stage 4 the next stage becomes 5. A script or mode
  // that wants another successor must set it after this reset.
  GetStagePosition().next_stage = static_cast<std::int16_t>(GetStageNumber() + 1);
  ClearEnemyCounts();
  ClearTableObjects();
}

void ResetPlayFlags() {
  SetDynamicDifficulty(0);
  PlayStopFlags() = {0, 0};
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.play_frames = 1;
  globals.play_time_flag = 0;
  globals.boss_battle = 0;
  // The attract demo and time mode take kind 2, and everything else takes 0. The scene and the
  // play mode must therefore be settled before this call.
  globals.word_speed_kind =
      (GetCurrentScene() == kAttractDemoScene || globals.play_mode == kPlayModeTime) ? 2 : 0;
}

void ResetScreenState() {
  // Clears just this bit; GameFlags is shared, and its bits 0x1, 0x2 and 0x8 are tested elsewhere
  // for the game reset, continues and the result phase.
  GameFlags &= ~0x10u;
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.bar_top = -1.0f;
  globals.bar_bottom = -1.0f;
  globals.fade_kind = 0;
  globals.fade_alpha = 0.0f;
  globals.edition_mark = 0;
  globals.edition_mark_alpha = 0.0f;
}

void ResetPlayGlobals() {
  ResetStageResources();
  ResetPlayLog();
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    record.side = side;
    // 9 is the state of a side out of play, from which the player task looks for a start press.
    record.state = 9;
    record.continues = 0;
    // Drops bits 0x2 and 0x4. PostPlayerTask sets 0x2 on both records when two sides play, so
    // without this the mark would carry over into the next game.
    record.flags &= ~0x6;
  }
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.player_control = 1;
  // Bit 0x1 releases a side held in PleaseWaitStep, and bit 0x2 is the one ContinueAllowed tests
  // before a credit can be used.
  GameFlags |= kSceneChangeFlags;
  globals.event_scene_frames = 0;
  globals.play_frames = 0;
  SideGlobals& sides = GetSideGlobals();
  // Both counts must be zeroed together with the states above, since Setup adds to them when a
  // side starts and a leftover would count sides that no longer play.
  sides.playing_side_count = 0;
  sides.sides_in_game = 0;
  ResetAimCursors();
  ResetPause();
}

}  // namespace kwal
