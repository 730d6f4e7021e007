#include "modes/time_attack/time_attack_ctrl_task.h"

#include "app/scenes/game_globals.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/hook_slots.h"
#include "platform/log.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/player/player_task.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::int32_t kModeModelBank = 117;
constexpr std::uint8_t kFreePlayContinues = 10;
// The mode variant that chooses the first message level; no screen sets
// another yet.
constexpr int kModeVariant = 0;

std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

}  // namespace

TimeAttackCtrlTask::TimeAttackCtrlTask() : system_message(kModeVariant) {
  for (int side = 0; side < kPlaySideCount; ++side) GetSideRecord(side).mode_flags |= 0x1;
  saved_life = GetSideRecord(0).lives;
  clock.Init(Fps() * kTimeAttackSeconds, Fps() * kTimeAttackPenaltySeconds, 0);
  clock.Freeze();
  SetCredits(0);
  SetEventHook(&ModeSignalHook, kModeSignalEventHook);
  // The clock counts the stage's play time, which runs only while its flag
  // is up.
  GetStagePlayGlobals().play_time_flag = 1;
  RequestMdlBankLoad(kModeModelBank);
  AddState(this, &TimeAttackCtrlTask::Exec, 0, "&TimeAttackCtrlTask::Exec", this);
  platform::LogInfo("time attack: %d seconds, %d seconds a hit", kTimeAttackSeconds,
                    kTimeAttackPenaltySeconds);
}

TimeAttackCtrlTask::~TimeAttackCtrlTask() {
  const std::uint8_t continues = GetUserData().continues;
  if (continues == kFreePlayContinues) {
    SetFreePlay();
  } else {
    SetCredits(continues);
  }
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    record.mode_flags &= ~0x1;
    record.lives = saved_life;
  }
  SetEventHook(nullptr, kModeSignalEventHook);
}

void TimeAttackCtrlTask::Exec() {
  clock.Step();
  if (clock.Remaining() > 0) {
    GetSideRecord(0).lives = kTimeAttackLives;
    GetSideRecord(1).lives = kTimeAttackLives;
  } else {
    if (GetSideRecord(0).lives != 0) platform::LogInfo("time attack: time is up");
    ClearCredits();
    GetSideRecord(0).lives = 0;
    GetSideRecord(1).lives = 0;
    HandTimeOutToTheGameOver();
  }
  const bool in_play = GetResultFlags().display_mode == kDisplayModePlay;
  if (in_play) {
    clock.Unfreeze();
  } else {
    clock.Freeze();
  }
  if ((GameFlags & kStageFlowResultShown) != 0) {
    clock.Stop();
  } else if (in_play) {
    clock.Draw(360, 54, 0);
  }
  system_message.Ctrl();
  system_message.Disp();
}

// A side out of lives on a stage numbered 10 or more waits for its mode
// (no continue outside the story), and nothing else in this mode ends the
// stage: the time-out would leave the stage running on with nobody in it.
// Such a side is put into the continue countdown, which, with the credits
// taken, runs the stage's ordinary game over.
void TimeAttackCtrlTask::HandTimeOutToTheGameOver() {
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    if (record.state == kPlayerOutInModeStage) record.state = kPlayerContinueCountdown;
  }
}

TimeAttackCtrlTask* SpawnTimeAttackCtrlTask() { return SpawnTask<TimeAttackCtrlTask>(); }

void CreateTimeAttackCtrlTask(std::span<const std::uint8_t>) { SpawnTimeAttackCtrlTask(); }

}  // namespace kwal
