#include "game/pause/quit_dialog.h"

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_frame_layout.h"
#include "app/pause/pause_state.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/region_language.h"
#include "app/shell/xb_application.h"
#include "app/sound/sound_effects.h"
#include "game/pause/stage_abort.h"
#include "gamestate/play_kind.h"
#include "platform/log.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr int kQuitDialogOpen = 2;
constexpr std::uint32_t kDecideMask = 0x401;

constexpr int kQueued = 0;
constexpr std::uint16_t kAnchorTopCentre = 6;
constexpr std::uint16_t kAnchorCentre = 10;
constexpr float kDialogDepth = 0.000009f;
constexpr float kCursorDepth = 0.000008f;

bool QuitDialogIsOpen(const CXBApplication* app) {
  return app != nullptr && app->quit_dialog_request == kQuitDialogOpen;
}

// The side that decides this frame, -1 for none. はい stands above いいえ, so
// Up moves to yes and Down to no; at either end the cursor stays, as a
// wrap would send Down upwards on the picture. The sound plays all the same.
int TakeDialogInput(PauseBlock& pause) {
  for (int side = 0; side < 2; ++side) {
    if (pause.forced_close) {
      pause.quit_dialog_cursor = kAnswerNo;
      return side;
    }
    if (IsPlayerButtonPressed(side, kPadUp) || IsPlayerStickPressed(side, kStickUp)) {
      PlaySe(kSeCursorMoves);
      pause.quit_dialog_cursor = kAnswerYes;
    } else if (IsPlayerButtonPressed(side, kPadDown) || IsPlayerStickPressed(side, kStickDown)) {
      PlaySe(kSeCursorMoves);
      pause.quit_dialog_cursor = kAnswerNo;
    }
    if (IsPlayerButtonPressed(side, kDecideMask)) return side;
  }
  return -1;
}

void DrawDialog(PauseBlock& pause) {
  PutPauseSprite(kPauseSpriteQuitDialog, kAnchorCentre, QuestionFrameX(GetRegionCode()), kQuestionFrameY,
                 kDialogDepth, kQueued, 1.0f);
  const float cursor_y = pause.quit_dialog_cursor == kAnswerYes ? kQuitCursorYesY : kQuitCursorNoY;
  PutPauseSprite(kPauseSpriteQuitCursor, kAnchorTopCentre, kQuitCursorX, cursor_y, kCursorDepth, kQueued,
                 YesNoCursorPulse(static_cast<std::int32_t>(pause.quit_dialog_pulse)));
  ++pause.quit_dialog_pulse;
}

}  // namespace

void EnterQuitDialog() {
  PauseBlock& pause = GetPauseBlock();
  pause.quit_dialog_over_menu = pause.paused;
  pause.paused = true;
  pause.quit_dialog_cursor = kAnswerNo;
}

void StepQuitDialog() {
  PauseBlock& pause = GetPauseBlock();
  const int side = TakeDialogInput(pause);
  if (side >= 0) {
    platform::LogInfo("quit dialog: answered %s", pause.quit_dialog_cursor == kAnswerYes ? "yes" : "no");
    // A scene change ends the pause menu under the dialog as well.
    const bool back_to_menu = pause.quit_dialog_over_menu && !pause.forced_close;
    pause.forced_close = false;
    ClearSidePendingInput(side);
    ClearPadPressed(0);
    PopGameState();
    pause.paused = back_to_menu && pause.quit_dialog_cursor == kAnswerNo;
    pause.quit_dialog_over_menu = false;
    CXBApplication* app = GetApplication();
    if (app != nullptr) app->quit_dialog_request = 0;
    if (pause.quit_dialog_cursor == kAnswerNo) {
      // Back to the pause menu, whose sound stays held, or to the game.
      if (!pause.paused) ResumeSoundAfterPause();
      PlaySe(kSeBackOrResume);
    } else {
      PlaySe(kSeQuit);
      if (app != nullptr) {
        app->close_confirmed = true;
        if (app->window != nullptr) app->window->PostClose();
      }
      if (LeaveStageForQuit()) RequestScene(kSceneMainMenu);
      return;
    }
  }
  DrawDialog(pause);
}

void CloseQuitDialogOnSceneChange() {
  if (!QuitDialogIsOpen(GetApplication())) return;
  GetPauseBlock().forced_close = true;
  StepQuitDialog();
}

}  // namespace kwal
