// STAND-IN: see pause_standins.h.
#include "app/pause_standins.h"

#include "app/game_state_stack.h"
#include "app/sound_effects.h"
#include "app/sound_manager.h"
#include "app/sound_streams.h"
#include "platform/adx_kit_calls.h"
#include "app/xb_application.h"
#include "engine/standin_trace.h"
#include "stage/stage_standins.h"

namespace kwal {
namespace {

bool g_paused = false;

}  // namespace

// Empties the game-state stack and drops the flag together, so that IsPaused cannot go on
// reporting a pause whose state has already left the stack.
void ResetPause() {
  NoteStandInCall("ResetPause");
  ClearGameStateStack();
  g_paused = false;
}

bool IsPaused() { return g_paused; }

void UpdatePause() { NoteStandInCall("UpdatePause"); }

void UpdatePauseDrawFlag() { NoteStandInCall("UpdatePauseDrawFlag"); }

void DrawPauseMenu() { NoteStandInCall("DrawPauseMenu"); }

// Sets only the flag that IsPaused returns. The game state and the request value 2 that
// CloseQuitDialogOnSceneChange relies on are not set here.
void EnterQuitDialog() {
  NoteStandInCall("EnterQuitDialog");
  g_paused = true;
}

void StepQuitDialog() { NoteStandInCall("StepQuitDialog"); }

void CloseQuitDialogOnSceneChange() {
  NoteStandInCall("CloseQuitDialogOnSceneChange");
  CXBApplication* app = GetApplication();
  // Any request other than 2 must leave here, or the pop below would take a state off the stack
  // that does not belong to the dialog.
  if (app == nullptr || app->quit_dialog_request != 2) return;
  PopGameState();
  g_paused = false;
  // With the request back at 0, a second call returns at the test above and pops nothing more.
  app->quit_dialog_request = 0;
  PauseBgm(0);
  PauseVoice(0, 0);
  PauseVoice(0, 1);
  MuteOrRestoreSeBuffers(0);
}

// Both ends count: states 4 and 8 give true, 3 and 9 give false.
bool IsSideActive(int side) {
  const int state = GetSidePlayState(side);
  return state >= 4 && state <= 8;
}

void CreateScreenFade() { NoteStandInCall("CreateScreenFade"); }

void ReleaseScreenFade() { NoteStandInCall("ReleaseScreenFade"); }

void ResetScreenAndFade() { NoteStandInCall("ResetScreenAndFade"); }

void StartScreenOverlap(int frames) { NoteStandInCall("StartScreenOverlap"); }

void StepScreenOverlay() { NoteStandInCall("StepScreenOverlay"); }

void ReleasePauseTextures() { NoteStandInCall("ReleasePauseTextures"); }

}  // namespace kwal
