/*
 * Builds stage 6 and plays it for side 0 under a scripted timeline. `InitDemonstrationScene` makes
 * the scene's task list, whose root creator adds a `TutorialTask`; its `loop` runs the stage's own
 * list, advances the clock and creates a `KwalTutoKomonoTask` for each step that has come due.
 * Steps act back on the play through shared globals: the stage flag bytes, pushed game states, the
 * typing hooks and the key injected into the word-box manager, which in turn holds the clock. The
 * destructor gives back the input layout, attacker limit, hooks and sprite bank that the
 * constructor took over, so a setting added to one needs its counterpart in the other.
 */
#include "modes/scenes/demonstration_scene.h"

#include <algorithm>
#include <vector>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "enemy/ene_human.h"
#include "engine/frame_scale.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "gamestate/game_record.h"
#include "gamestate/hook_slots.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/scene_entries.h"
#include "platform/log.h"
#include "render2d/demo_sheet.h"
#include "render2d/sprite_put.h"
#include "stage/display/hud_requests.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_build.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_flag_bytes.h"
#include "stage/stage_play_globals.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int16_t kDemonstrationStage = 6;
constexpr std::int32_t kDemonstrationSpriteBank = 18;
constexpr std::uint16_t kPictureFreezeState = 1;
constexpr std::int32_t kStepPriority = 4;
constexpr std::uint8_t kInjectAutoType = 255;
// Zero is also the value `IsTypingByItself` takes for "no key injected", so stopping the typing
// lets the clock count again.
constexpr std::uint8_t kInjectStop = 0;
constexpr float kDemonstrationGaugeLimit = 30.0f;
constexpr int kExtraLifeSoundId = 68;
constexpr int kStartingLives = 3;
// Enemies that may close in and attack at once (by rank): one.
constexpr int kDemonstrationAttackers = 1;
constexpr int kSideStarting = 0;
constexpr int kSideNotPlaying = 9;
constexpr std::uint16_t kAnchorTopLeft = 5;

bool g_ending = false;

// The auto-type step's hooks: the awaited event stops the injected typing
// and takes the hook out again.
void StopAutoTyping() { InjectTypedKey(kInjectStop); }

// Good for one event: it takes itself out after stopping the typing, so later words completed
// during the play do not call it. The two hooks below work the same way for their events.
void AutoTypeWordCompleted(int, SingleWordBoxClass*, int, int, int, const KeyStatsTable&) {
  StopAutoTyping();
  SetWordCompleteHook(nullptr);
}

void AutoTypeCorrectKey(int, SingleWordBoxClass*) {
  StopAutoTyping();
  SetCorrectKeyHook(nullptr);
}

void AutoTypeMiss(int, SingleWordBoxClass*) {
  StopAutoTyping();
  SetMissKeyHook(nullptr);
}

// Called on entry as well as on exit, so that a hook set before the scene cannot answer for an
// auto-type step.
void RemoveWordHooks() {
  SetWordCompleteHook(nullptr);
  SetCorrectKeyHook(nullptr);
  SetMissKeyHook(nullptr);
  SetTargetDropHook(nullptr);
}

// Event hook 0 of the demonstration's script: its general words.
std::int32_t DemonstrationEventHook(std::int32_t x, std::int32_t, std::int32_t) {
  if (x == 0) LoadWordListFile(kGeneralWordSlot, kFirstGeneralListIndex);
  return 0;
}

// One side plays: side 0 with its three lives, side 1 not at all.
void SetOneSidePlay() {
  SetPlayerPad(0, 0);
  SetSidePlayState(0, kSideStarting);
  GetSideRecord(0).lives = kStartingLives;
  GetSideRecord(0).lives_at_start = kStartingLives;
  SetSidePlayState(1, kSideNotPlaying);
  GetSideRecord(1).lives = 0;
}

void CreateDemonstrationRoot(SYSTEM_TASK* head) {
  if (CreateTask<TutorialTask>(head, head->prev, nullptr) == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the demonstration");
  }
}

}  // namespace

bool IsTypingByItself() {
  const WordBoxMgrClass* manager = GetWordBoxMgr();
  return manager != nullptr && manager->injected_key != kInjectStop;
}

bool DemonstrationClockRuns() { return GetPlayClock().play_active != 0 && !IsTypingByItself(); }

void EndDemonstration() { g_ending = true; }
bool IsDemonstrationEnding() { return g_ending; }

// Boxes without an owner are left out before the sort, since the comparison reads the owner's
// position. With owners at z -10, -30 and -20, rank 0 gives the box at -30, rank 1 the one at -20,
// and rank 3 or a negative rank gives null.
SingleWordBoxClass* WordBoxAtDepthRank(int rank) {
  std::vector<SingleWordBoxClass*> boxes;
  const int count = GetWordBoxCount();
  for (int n = 0; n < count; ++n) {
    SingleWordBoxClass* box = GetWordBoxAt(n);
    if (box != nullptr && box->owner != nullptr) boxes.push_back(box);
  }
  // The sort is stable, so boxes at equal z keep the manager's order and a rank picks the same box
  // from the same list.
  std::stable_sort(boxes.begin(), boxes.end(), [](const SingleWordBoxClass* a, const SingleWordBoxClass* b) {
    return a->owner->position.z < b->owner->position.z;
  });
  if (rank < 0 || rank >= static_cast<int>(boxes.size())) return nullptr;
  return boxes[static_cast<std::size_t>(rank)];
}

TutorialTask::TutorialTask() {
  g_ending = false;
  AcquireDemoSheet();
  SetStageNumber(kDemonstrationStage);
  StagePosition& position = GetStagePosition();
  position = StagePosition{};
  ResetPlayGlobals();
  // Comes after the reset, which therefore cannot undo it, and before the stage is built, so the
  // build finds the sides already set.
  SetOneSidePlay();
  stage_list_ = StartDemonstrationPlay();
  ResetPause();
  GetPlayState().state = kPlayStatePlay;
  GetPlayState().frame_counter = 0;
  ClearStageFlagBytes();
  MenuMarker() = 0;
  PlayType() = 1;
  PlaySubMode() = 1;
  SideMode() = 0;

  UserData& record = GetUserData();
  // Saved before the line below overwrites it; the demonstration borrows the layout in the
  // record's first general option, and the destructor puts this value back.
  saved_input_layout_ = record.input_method;
  record.input_method = record.options.general[0];
  ApplyInputLayout();
  RemoveWordHooks();
  SetEventHook(&DemonstrationEventHook, 0);
  // Written again now that the stage is built, so the play begins with three lives whatever the
  // build left there.
  GetSideRecord(0).lives = kStartingLives;
  saved_attacker_limit_ = GetAttackerLimit();
  SetAttackerLimit(kDemonstrationAttackers);
  RequestSprBankLoad(kDemonstrationSpriteBank);
  DrainLoadQueue();
  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  stats.gauge = 0.0f;
  stats.gauge_limit = kDemonstrationGaugeLimit;
  // Set only after `ClearStageFlagBytes` above, which would wipe them. The pause flag starts at 1
  // and stays so until the timeline's first `kPauseFlag` step.
  std::array<std::uint8_t, kStageFlagByteCount>& flags = GetStageFlagBytes();
  flags[kStageFlagHideWordBoxes] = 0;
  flags[kStageFlagDemonstrationPause] = 1;
  AddState(this, &TutorialTask::loop, 0, "&TutorialTask::loop", this);
}

TutorialTask::~TutorialTask() {
  GetUserData().input_method = saved_input_layout_;
  // The layout has to be applied again after the record is restored; writing the field alone would
  // leave the borrowed layout in use.
  ApplyInputLayout();
  ClearTargetWordBox(0);
  InjectTypedKey(kInjectStop);
  RemoveWordHooks();
  SetAttackerLimit(saved_attacker_limit_);
  RequestSprBankRelease(kDemonstrationSpriteBank);
  DrainLoadQueue();
  SetEventHook(nullptr, 0);
  std::array<std::uint8_t, kStageFlagByteCount>& flags = GetStageFlagBytes();
  flags[kStageFlagHideWordBoxes] = 0;
  flags[kStageFlagDemonstrationPause] = 0;
  // The stage's tasks sit in a list of their own, which only `loop` runs, so they have to be
  // killed here explicitly; the pointer is null when no list was built.
  if (stage_list_ != nullptr) KillTaskList(stage_list_);
  stage_list_ = nullptr;
  ReleaseDemoSheet();
  // The demonstration's play leaves with it: the scenes after it see no side
  // in play and none of its score, typing or pop-ups.
  for (int side = 0; side < kPlaySideCount; ++side) {
    SetSidePlayState(side, kSideNotPlaying);
    PlayerSideRecord& record = GetSideRecord(side);
    record.score = 0;
    record.flags = 0;
    ClearSideTypingStats(side);
  }
  HudRequestQueue().clear();
  PlayType() = 0;
  PlaySubMode() = 0;
}

void TutorialTask::loop() {
  if (stage_list_ != nullptr) RunTaskList(stage_list_);
  // Asked once and kept: a step started below may inject a key, which changes the answer, yet the
  // frame just counted must still get its `OnClockTick`.
  const bool ticked = DemonstrationClockRuns();
  if (ticked) ++frame_;
  StartDueSteps();
  if (frame_ < ScaleFrames50Hz(kDemonstrationFirstPictureFrame))
    GetStageFlagBytes()[kStageFlagBeforeFirstPicture] = 1;
  if (ticked) OnClockTick();
  // The flag is looked at last, so an end set by the clock in this frame or by `EndDemonstration`
  // earlier in it takes effect at once. From then on `Finish` stands in for this function, and
  // neither the stage list nor the clock is run.
  if (g_ending) SetState(this, &TutorialTask::Finish, this);
}

void TutorialTask::StartDueSteps() {
  // Created after this task in its list, a step runs its first frame in the
  // frame it starts; steps sharing a frame start in table order.
  SYSTEM_TASK* self = &task_node;
  // Stops at the first step that is not due, which relies on the table being ordered by start
  // frame. The index only moves forward, so a step starts once even while the clock stands on its
  // frame.
  while (next_step_ < kDemonstrationStepCount && frame_ >= kDemonstrationTimeline[next_step_].start_frame) {
    CreateTask<KwalTutoKomonoTask>(self->list, self->list->prev, self, kDemonstrationTimeline[next_step_]);
    ++next_step_;
  }
}

// What comes on the clock's own frames happens once, on the frame the clock
// reaches it, however long the clock then stands.
void TutorialTask::OnClockTick() {
  const std::int32_t gauge_frame = ScaleFrames50Hz(kDemonstrationGaugeFrame);
  if (frame_ >= gauge_frame) {
    // A straight rise of 0.27 a frame: with the 60 Hz figures, frame 2600 gives 3.0 and frame 2700
    // gives 100 * 27 / 100 + 3 = 30.0, the limit set in the constructor.
    GetPlayerTypingStats(0).gauge = static_cast<float>(frame_ - gauge_frame) * 27.0f / 100.0f + 3.0f;
  }
  // Placed after the gauge's rise, so that on this frame the zero replaces the full value. The
  // equality test is enough because the clock moves by one at a time and this function runs only
  // when it has moved.
  if (frame_ == ScaleFrames50Hz(kDemonstrationExtraLifeFrame)) {
    GetPlayerTypingStats(0).gauge = 0.0f;
    AddPlayerLife(0, 1);
    PlaySoundId(kExtraLifeSoundId);
    RequestHudComboEffect(0);
  }
  if (frame_ > ScaleFrames50Hz(kDemonstrationEndFrame)) g_ending = true;
}

void TutorialTask::Finish() { RequestNextScene(); }

KwalTutoKomonoTask::KwalTutoKomonoTask(const DemonstrationStep& step) : step_(step) {
  // Taken for every step type, even those that draw nothing, so that the destructor can release it
  // without looking at the type.
  AcquireDemoSheet();
  using T = DemonstrationStepType;
  // The picture and target types return with a state function of their own. The others do their
  // whole work here in the constructor and share the idle `Ctrl`.
  switch (step.type) {
    case T::kSprite:
      // Each shown picture pushes its own state and `CountShownFrame` pops one, so pictures that
      // overlap, such as the two sprites of frame 30, stay balanced.
      PushGameState(kPictureFreezeState);
      AddState(this, &KwalTutoKomonoTask::_CtrlScrPut, kStepPriority, "&KwalTutoKomonoTask::_CtrlScrPut",
               this);
      return;
    case T::kPicture:
      PushGameState(kPictureFreezeState);
      AddState(this, &KwalTutoKomonoTask::_CtrlSprPut, kStepPriority, "&KwalTutoKomonoTask::_CtrlSprPut",
               this);
      return;
    case T::kTargetByDepth:
      AddState(this, &KwalTutoKomonoTask::_CtrlWordboxTarget, kStepPriority,
               "&KwalTutoKomonoTask::_CtrlWordboxTarget", this);
      return;
    case T::kPauseFlag:
      // The parameter is inverted: 1 clears the flag and 0 sets it. The auxiliary flag below
      // follows the same rule.
      GetStageFlagBytes()[kStageFlagDemonstrationPause] = step.parameter == 0 ? 1 : 0;
      break;
    case T::kDropTarget:
      DropTargetWordBox(0);
      break;
    case T::kAutoType:
      // The hook goes in before the key is injected, so the awaited event cannot come before there
      // is something to catch it. A parameter that matches none of the three would leave the
      // typing without a hook to stop it.
      if (step.parameter == kAutoTypeUntilWordCompleted) SetWordCompleteHook(&AutoTypeWordCompleted);
      if (step.parameter == kAutoTypeUntilCorrectKey) SetCorrectKeyHook(&AutoTypeCorrectKey);
      if (step.parameter == kAutoTypeUntilMiss) SetMissKeyHook(&AutoTypeMiss);
      InjectTypedKey(kInjectAutoType);
      break;
    case T::kAuxFlag:
      PlayStateAuxFlag() = step.parameter == 0 ? 1 : 0;
      break;
    default:
      break;
  }
  AddState(this, &KwalTutoKomonoTask::Ctrl, kStepPriority, "&KwalTutoKomonoTask::Ctrl", this);
}

KwalTutoKomonoTask::~KwalTutoKomonoTask() { ReleaseDemoSheet(); }

// Frames on which the manager types by itself do not count, so a picture stays up for that much
// longer. The caller draws first and the test is "greater than", so a duration of 180 is drawn on
// 181 counted frames.
void KwalTutoKomonoTask::CountShownFrame() {
  if (IsTypingByItself()) return;
  elapsed_ += 1.0f;
  if (elapsed_ > static_cast<float>(step_.duration)) {
    PopGameState();
    Kill();
  }
}

void KwalTutoKomonoTask::_CtrlScrPut() {
  PutSprite(0, kAnchorTopLeft, step_.parameter, step_.x, step_.y, step_.z, 1.0f, 1.0f, 1.0f);
  CountShownFrame();
}

void KwalTutoKomonoTask::_CtrlSprPut() {
  DrawDemoPicture(step_.parameter, step_.x, step_.y, step_.z);
  CountShownFrame();
}

// Works on the step's first run, not in the constructor, so an auto-type step of the same frame
// has already injected its key. When there is no box at that rank the current target is left
// alone, and the step ends either way.
void KwalTutoKomonoTask::_CtrlWordboxTarget() {
  if (SingleWordBoxClass* box = WordBoxAtDepthRank(step_.parameter)) ForceTargetWordBox(box);
  Kill();
}

void KwalTutoKomonoTask::Ctrl() { RemoveState(this); }

SceneFrameFunction InitDemonstrationScene() {
  const int scene = GetCurrentScene();
  platform::LogInfo("scene %d (%s)", scene, GetSceneRow(scene).role);
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // Without memory for the list head there is nothing to run, so null is returned and the scene's
  // root list is left as it was.
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, &CreateDemonstrationRoot);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

}  // namespace kwal
