#include "modes/boss_mode/boss_mode_task.h"

#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "enemy/enemy_ctrl_master.h"
#include "engine/task_state.h"
#include "gamestate/credits.h"
#include "gamestate/hook_slots.h"
#include "gamestate/play_log.h"
#include "gamestate/stage_number.h"
#include "modes/mode_event_script.h"
#include "platform/log.h"
#include "render2d/result_sheet.h"
#include "render2d/sprite_put.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kSideNotPlaying = 9;
constexpr int kCoverSprite = 62;
constexpr std::uint16_t kCoverFlags = 0x4005;
constexpr float kCoverDepth = 0.0001f;

std::uint8_t& Signal(int index) { return ModeSignalBytes()[static_cast<std::size_t>(index)]; }

// Takes the event once: true on the frame it is first seen.
bool TakeEvent(int event, int handled) {
  if (Signal(event) == 0 || Signal(handled) != 0) return false;
  Signal(handled) = 1;
  return true;
}

void QueueBossResultArtwork() {
  const std::int32_t index = GetStageRecordIndex(GetSubStageNumber());
  for (int row : {23, 25, 190, 191, 193, 242, 243, 301, 302, 303}) RequestResultTexture(row);
  for (int row = 218; row <= 223; ++row) RequestResultTexture(row);
  // A stage without a record row (the story's last boss) has no film or
  // name picture of its own.
  if (index >= 0) {
    const int row = index & 0xFFFF;
    RequestResultTexture(131 + row);
    RequestResultTexture(278 + row);
  }
}

}  // namespace

bool IsBossSideAlive(int side) {
  return GetSidePlayState(side) == kSideStatePlaying && GetSideRecord(side).lives > 0;
}

bool IsAnyBossSideAlive() { return IsBossSideAlive(0) || IsBossSideAlive(1); }

BossModeTask::BossModeTask() {
  AddState(this, &BossModeTask::Exec, 0, "&BossModeTask::Exec", this);
  paused = 0;
  GetSideRecord(0).mode_flags = 1;
  // The events of an earlier stage's battle (handled bytes included) would
  // hide this one's.
  ClearModeSignalBytes();
  SetEventHook(&ModeSignalHook, kModeSignalEventHook);
  GetStagePlayGlobals().boss_battle = 1;
  QueueBossResultArtwork();
  platform::LogInfo("boss mode: stage %d", GetStageNumber());
}

BossModeTask::~BossModeTask() { SetEventHook(nullptr, kModeSignalEventHook); }

void BossModeTask::Exec() {
  // The three events in their order, so that a fight that starts and ends
  // in one frame is still timed and frozen.
  if (TakeEvent(kSignalPlayStarted, kSignalPlayStartedSeen)) {
    clock.Init(0, 0, 0);
    GetStagePlayGlobals().play_time_flag = 1;
    platform::LogInfo("boss mode: the fight starts");
  }
  if (TakeEvent(kSignalStageCleared, kSignalStageClearedSeen)) {
    clock.Freeze();
    clock.Stop();
    RemoveAllWordBoxes();
    platform::LogInfo("boss mode: the boss is down at %d frames", clock.stopped_time);
  }
  if (TakeEvent(kSignalStageEnded, kSignalStageEndedSeen)) {
    ResetPlayLog();
    SetSidePlayState(0, kSideNotPlaying);
    SetSidePlayState(1, kSideNotPlaying);
    ClearCredits();
    PutSprite(0, kCoverFlags, kCoverSprite, 0, 0, kCoverDepth, 80.0f, 60.0f, 1.0f);
    RequestScene(kScenePlayerModeSelect);
    platform::LogInfo("boss mode: stage %d left for scene %d", GetStageNumber(), kScenePlayerModeSelect);
    RemoveState(this);
    return;
  }
  if (IsPaused()) {
    paused = 1;
    return;
  }
  paused = 0;
  if (IsAnyBossSideAlive()) {
    clock.Step();
    return;
  }
  KillAllEnemies();
  StartModeEventScript(*this);
}

BossModeTask* SpawnBossModeTask() { return SpawnTask<BossModeTask>(); }

void CreateBossModeTask(std::span<const std::uint8_t>) { SpawnBossModeTask(); }

}  // namespace kwal
