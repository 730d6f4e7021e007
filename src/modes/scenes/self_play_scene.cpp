/*
 * Builds stage 9 and keeps it running without a player, using the global play state as its state
 * machine. Any state outside 1 to 3 builds the stage, the next frame takes the first session step,
 * and from then on state 3 only runs the task list.
 */
#include "modes/scenes/self_play_scene.h"

#include "app/input/cabinet_input_record.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "engine/task_runner.h"
#include "gamestate/stage_number.h"
#include "modes/scene_entries.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_build.h"
#include "stage/play/stage_play_scene.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kSetUpDone = 1;
constexpr int kFirstStep = 2;
constexpr int kHolding = 3;

SelfPlayRecord g_record;

void SetUpStage() {
  SelfPlayRecord& record = SelfPlayRecordGet();
  record.running = 0;
  StagePosition& position = GetStagePosition();
  position.chapter_counter = 0;
  SetStageNumber(kSelfPlayStage);
  position.event_scene = 0;
  position.variant = 0;
  ResetPlayFlags();
  startStagePlay();
  // Read after the stage is started, since the scene entry cleared the root list.
  record.taskList = GetSceneRootList();
  GetPlayState().state = kSetUpDone;
  GetCabinetInputRecord().handler_flag = 0;
}

}  // namespace

SelfPlayRecord& SelfPlayRecordGet() { return g_record; }

void SelfPlayListInit() { g_record.taskList = nullptr; }

void SelfPlayFrame() {
  SelfPlayRecord& record = SelfPlayRecordGet();
  PlayState& play = GetPlayState();
  // The first step of play runs the list itself, with the session's
  // bookkeeping; every other frame runs it here.
  const bool first_step = play.state == kSetUpDone || play.state == kFirstStep;
  // Runs before the switch, which reads the same play state by reference: if a task moves it
  // beyond 3, the stage is built anew in this very frame.
  if (record.taskList != nullptr && !first_step) RunTaskList(record.taskList);
  switch (play.state) {
    case kSetUpDone:
      play.state = kFirstStep;
      [[fallthrough]];
    case kFirstStep:
      StepStageSession();
      ++play.frame_counter;
      play.state = kHolding;
      record.running = 1;
      break;
    case kHolding:
      break;
    default:
      SetUpStage();
      break;
  }
  // Written on every running frame; `SetUpStage` clears `running`, so the frame that builds the
  // stage skips it.
  if (record.running == 1) GetCabinetInputRecord().words[kCabinetSelfPlayWord] = 1;
}

SceneFrameFunction SelfPlayInit() {
  const int scene = GetCurrentScene();
  platform::LogInfo("scene %d (%s)", scene, GetSceneRow(scene).role);
  SelfPlayListInit();
  SetSceneRootList(nullptr);
  GetPlayState().state = kPlayStateStart;
  GetPlayState().frame_counter = 0;
  return &SelfPlayFrame;
}

}  // namespace kwal
