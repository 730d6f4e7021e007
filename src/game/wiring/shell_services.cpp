#include "game/wiring/shell_services.h"

#include "app/input/keyboard_channels.h"
#include "app/input/text_input.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/fatal_stop.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "engine/unusable_data_files.h"
#include "gamestate/credits.h"
#include "gamestate/play_log.h"
#include "platform/adx_kit_calls.h"

namespace kwal {
namespace {

// Losing the focus pauses a running stage, and nothing else.
void PauseStageOnFocusLoss() {
  if (GetCurrentScene() != kSceneStagePlay || !IsTopStateBelow(1) || IsPaused()) return;
  RequestPauseOnFocusLoss();
}

void HoldSoundForQuestion() {
  PauseBgm(1);
  PauseVoice(1, 0);
  PauseVoice(1, 1);
  MuteOrRestoreSeBuffers(1);
  platform::ADXT_ExecServer();
}

void ResumeSoundAfterQuestion() {
  PauseBgm(0);
  PauseVoice(0, 0);
  PauseVoice(0, 1);
  MuteOrRestoreSeBuffers(0);
}

}  // namespace

void WireShellServices(CXBApplication& app) {
  app.services.poll_input = &PollInput;
  app.services.shutdown_keyboard_input = &ShutdownKeyboardInput;
  app.services.request_pause_on_focus_loss = &PauseStageOnFocusLoss;
  app.services.offer_text_input = [](const platform::WindowMessage& message) {
    return OnCharMessage(message) == 0;
  };
  app.services.restore_ime_context = &ReleaseImeContext;
  app.services.hold_sound_for_question = &HoldSoundForQuestion;
  app.services.resume_sound_after_question = &ResumeSoundAfterQuestion;
  // A data file found missing or damaged after the boot ends the run as the
  // boot's own checks do.
  SetUnusableDataFileHandler(&StopOnUnusableDataFile);
  app.services.reset_credits_and_play_log = [] {
    ResetCredits();
    ResetPlayLog();
  };
}

}  // namespace kwal
