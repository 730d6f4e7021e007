#include "game/wiring/shell_services.h"

#include "app/input/keyboard_channels.h"
#include "app/input/text_input.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/fatal_stop.h"
#include "engine/unusable_data_files.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/play_log.h"

namespace kwal {
namespace {

// Losing the focus pauses a running stage, and nothing else.
void PauseStageOnFocusLoss() {
  if (GetCurrentScene() != kSceneStagePlay || !IsTopStateBelow(1) || IsPaused()) return;
  RequestPauseOnFocusLoss();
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
  app.services.save_record_on_quit = [] { static_cast<void>(saveUserData()); };
  // A data file found missing or damaged after the boot ends the run as the
  // boot's own checks do.
  SetUnusableDataFileHandler(&StopOnUnusableDataFile);
  app.services.reset_credits_and_play_log = [] {
    ResetCredits();
    ResetPlayLog();
  };
}

}  // namespace kwal
