/*
 * Ends a stage early and opens the quit dialog, both on requests left in the application object.
 * Each handler consumes its request so that it acts once. The abort steps are shared by the soft
 * reset, the quit dialog and the pause menu, and choose no scene: the callers request that.
 */
#include "game/pause/stage_abort.h"

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/xb_application.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "game/pause/quit_dialog.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_kind.h"
#include "gamestate/play_log.h"
#include "gamestate/player_slot.h"
#include "platform/adx_kit_calls.h"
#include "stage/screen_fade.h"
#include "stage/side_record.h"
#include "stage/subtitles/subtitles.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

// Sound-effect table keys.
constexpr std::uint32_t kSoundQuit = 0x60BA9;
constexpr std::uint32_t kSoundPauseOpens = 0x70BA9;

constexpr int kNotPlaying = 9;

}  // namespace

void RunStageAbortSteps() {
  ResetPlayLog();
  for (int side = 0; side < 2; ++side) {
    if (IsSideActive(side)) SetSidePlayState(side, kNotPlaying);
  }
  ClearCredits();
  EnsureSubtitleArray();
  ClearSubtitleLines();
}

bool LeaveStageForQuit() {
  // A false result tells the caller that no stage was left.
  const int scene = GetCurrentScene();
  if (scene != kSceneStagePlay && scene != kSceneDemonstration) return false;
  RunStageAbortSteps();
  return true;
}

void HandleSoftResetRequest(CXBApplication& app) {
  if (app.soft_reset_request == 0) return;
  // Cleared before the scene test, so a request made outside stage play is dropped and not kept
  // for later.
  app.soft_reset_request = 0;
  if (GetCurrentScene() != kSceneStagePlay) return;

  // The keys of the abandoned play reach nothing after it.
  ClearAllSidePendingInput();
  PlaySe(kSoundQuit);
  RunStageAbortSteps();
  RequestScene(IsSavedSlot(GetPlayerSlot()) ? kScenePlayerModeSelect : kSceneTitle);
  StopAllSe();
  if (IsTimeSlowActive()) {
    StopTimeSlow();
    StartScreenOverlap(0);
  }
  ClearTimeSlowGate2();
  ClearGameVars();
}

void HandleQuitDialogRequest(CXBApplication& app) {
  if (app.quit_dialog_request != 1) return;
  const bool over_pause = app.quit_dialog_over_pause;
  app.quit_dialog_over_pause = false;
  if (IsPaused() && !over_pause) {
    app.quit_dialog_request = 0;
    return;
  }
  PushGameState(kGameStatePaused);
  EnterQuitDialog();
  // The value moves from 1, requested, to 2, open, so the next call returns at the first test and
  // does not push the state again.
  app.quit_dialog_request = 2;
  PlaySe(kSoundPauseOpens);
  PauseBgm(1);
  PauseVoice(1, 0);
  PauseVoice(1, 1);
  MuteOrRestoreSeBuffers(1);
}

}  // namespace kwal
