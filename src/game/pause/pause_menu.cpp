/*
 * Runs one pause step per call, with all its state in the shared PauseBlock. UpdatePause handles a
 * read error first, then filters by scene, and either steps the open menu or looks for a press
 * that opens it. Inside the menu, input handlers do not close anything themselves: they release
 * menu_owner, CheckPauseClose reports that no owner is left, and MenuStep then resumes or quits
 * according to menu_cursor. The game state pushed on opening is popped on closing, so the two must
 * stay paired.
 */
#include "game/pause/pause_menu.h"

#include "app/input/keyboard_channels.h"
#include "app/input/pads.h"
#include "app/loading/archive_files.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_effects.h"
#include "game/pause/stage_abort.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_kind.h"
#include "gamestate/stage_number.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr std::uint8_t kPauseCooldownFrames = 2;
constexpr std::uint32_t kKeyPressedBit = 0x80;
constexpr int kPlayStateWaitingToContinue = 4;

// The player's pad buttons the menu reads.
constexpr std::uint32_t kDecideMask = 0x401;
constexpr std::uint32_t kCancelMask = 0x10802;  // the pause button closes the menu too

// The scenes in which the pause step goes on after the read-error test.
bool ScenePauses(int scene) {
  return scene == kSceneBackupCheck || scene == kSceneMainMenu || scene == kSceneStagePlay ||
         scene == kSceneGameOver || (scene >= kSceneResult && scene <= kSceneMovie);
}

// Story stages 7 and 19 never pause.
bool StageRefusesPause() {
  const std::int16_t stage = GetStageNumber();
  return GetCurrentScene() == kSceneStagePlay && (stage == 7 || stage == 19);
}

bool PausePressed() {
  return IsPlayerButtonPressed(0, kPadPause) || (GetKeyPressed(0, platform::dik::kTab) & kKeyPressedBit) != 0;
}

bool UpPressed(int side) {
  return IsPlayerButtonPressed(side, kPadUp) || IsPlayerStickPressed(side, kStickUp);
}
bool DownPressed(int side) {
  return IsPlayerButtonPressed(side, kPadDown) || IsPlayerStickPressed(side, kStickDown);
}

bool AnyPadLost(const PauseBlock& pause) { return pause.pad_lost[0] || pause.pad_lost[1]; }

// Up and Down move the menu cursor, or the confirmation cursor while the
// side's confirmation is open, between 0 and 1 without wrapping; the sound
// plays even at the end.
void MoveMenuCursors(PauseBlock& pause) {
  for (int side = 0; side < 2; ++side) {
    if (!IsSideActive(side) || !pause.menu_owner[side] || AnyPadLost(pause)) continue;
    // Bound by reference so the code below moves whichever cursor is in use. Both cursors are
    // single values shared by the two sides.
    std::int8_t& cursor = pause.confirmation_open[side] ? pause.confirmation_cursor : pause.menu_cursor;
    if (UpPressed(side)) {
      PlaySe(kSeCursorMoves);
      if (cursor > 0) --cursor;
    } else if (DownPressed(side)) {
      PlaySe(kSeCursorMoves);
      if (cursor < 1) ++cursor;
    }
  }
}

// A guest goes back to the main menu, a player to the player mode selection.
void QuitStage() {
  PlaySe(kSeQuit);
  RunStageAbortSteps();
  // Variable 4 has to be read before the else branch's loop, which sets 4 to 13, and so this one
  // too, to -1.
  if (GetGameVar(4) == -1) {
    for (std::int32_t key : {19, 1, 2, 3}) SetGameVar(key, -1);
    RequestScene(kSceneMainMenu);
  } else {
    for (std::int32_t key = 4; key <= 13; ++key) SetGameVar(key, -1);
    RequestScene(kScenePlayerModeSelect);
  }
}

void MenuStep(PauseBlock& pause) {
  // Cursors move before the input is taken, so a decide in the same frame acts on the new row. On
  // the result screen they never move, and menu_cursor keeps the continue value set at opening.
  if (GetCurrentScene() == kSceneStagePlay) MoveMenuCursors(pause);
  if (!CheckPauseClose()) return;
  ClearSidePendingInput(0);
  PopGameState();
  pause.paused = false;
  platform::LogDebug("pause menu: closed, %s",
                     pause.menu_cursor == kMenuQuit ? "the stage is left" : "play goes on");
  if (pause.menu_cursor == kMenuQuit) {
    QuitStage();
  } else {
    ResumeSoundAfterPause();
    PlaySe(kSeBackOrResume);
  }
}

// Handles player 0's presses in two levels: deciding on quit opens the question, and a later press
// answers it. The menu closes only on paths that clear menu_owner[0].
void TakeMenuInput(PauseBlock& pause) {
  const bool decide = IsPlayerButtonPressed(0, kDecideMask);
  // When both are pressed in one frame, decide wins.
  const bool cancel = !decide && IsPlayerButtonPressed(0, kCancelMask);
  if (!decide && !cancel) return;
  if (!pause.confirmation_open[0]) {
    if (decide && pause.menu_cursor == kMenuQuit) {
      pause.confirmation_open[0] = true;
      pause.confirmation_cursor = kAnswerNo;
      pause.confirmation_shown = true;
      PlaySe(kSeConfirmationOpens);
      pause.dim = false;
      return;
    }
    // Clearing the owner lets CheckPauseClose report the close in this same frame.
    pause.menu_owner[0] = false;
    pause.confirmation_open[0] = false;
    if (decide) {
      pause.dim = true;
    } else {
      // Cancel may come with quit highlighted; without this reset MenuStep would leave the stage.
      pause.menu_cursor = kMenuContinue;
    }
    return;
  }
  platform::LogInfo("pause menu: the quit question answered %s",
                    decide && pause.confirmation_cursor == kAnswerYes ? "yes" : "no");
  if (decide && pause.confirmation_cursor == kAnswerYes) {
    // The menu cursor stays on quit, so the menu step leaves the stage.
    pause.menu_owner[0] = false;
    pause.confirmation_open[0] = false;
    StopAllSe();
    return;
  }
  // The owner is kept here, so "no" or cancel returns to the menu with its cursor still on quit.
  pause.confirmation_open[0] = false;
  pause.confirmation_shown = false;
  PlaySe(kSeBackOrResume);
  pause.dim = true;
}

}  // namespace

void UpdatePause() {
  PauseBlock& pause = GetPauseBlock();
  // Nothing in this function lowers the flag, so once it is set each later call ends here and the
  // state is pushed only once for the error.
  if (pause.read_error_stop) return;
  // Tested ahead of the scene filter so that a read error stops the game in scenes that cannot
  // pause as well.
  if (IsArchiveReadErrorRaised()) {
    PushGameState(kGameStatePaused);
    GameFlags &= ~kGameFlagJoinAllowed;
    pause.read_error_stop = true;
    return;
  }
  if (!ScenePauses(GetCurrentScene())) return;
  if (pause.paused) {
    MenuStep(pause);
    return;
  }
  if (StageRefusesPause()) return;
  if (CheckPauseOpen()) {
    pause.dim = true;
    PlaySe(kSePauseOpens);
    PushGameState(kGameStatePaused);
    pause.paused = true;
    platform::LogDebug("pause menu: opened by side 0");
  }
}

bool CheckPauseOpen() {
  PauseBlock& pause = GetPauseBlock();
  LowerPauseCooldown();
  const int scene = GetCurrentScene();
  if (scene != kSceneStagePlay && scene != kSceneResult) return false;
  const std::int32_t kind = GetPlayKind();
  const bool may_pause = IsSideActive(0) && kind != 3 && kind != 4 &&
                         GetSidePlayState(0) != kPlayStateWaitingToContinue && pause.allowed &&
                         GetEventSkipFlag() == 0;
  if (!may_pause) {
    pause.pad_lost[0] = false;
    pause.menu_owner[0] = false;
    return false;
  }
  if (!PausePressed()) return false;
  pause.menu_owner[0] = true;
  pause.confirmation_open[0] = false;
  // Leaving through "yes" keeps this flag set, and the drawing tests it before the menu, so a new
  // menu must start with it cleared.
  pause.confirmation_shown = false;
  pause.cooldown = kPauseCooldownFrames;
  pause.menu_cursor = kMenuContinue;
  HoldSoundForPause();
  return true;
}

bool CheckPauseClose() {
  PauseBlock& pause = GetPauseBlock();
  LowerPauseCooldown();
  // The loss is latched: plugging the pad back in does not clear it, a decide press on the
  // returned pad does.
  if (!pause.pad_lost[0] && !IsPlayer0PadPresent()) pause.pad_lost[0] = true;
  if (pause.pad_lost[0] && IsPlayerPadNewlyConnected(0)) pause.cooldown = 1;
  if (pause.menu_owner[0] && !AnyPadLost(pause)) TakeMenuInput(pause);
  // Placed after TakeMenuInput, which is skipped while a pad is lost, so the press that ends the
  // loss is not also taken as a menu choice.
  if (pause.pad_lost[0] && IsPlayer0PadPresent() && IsPlayerButtonPressed(0, kPadDecide)) {
    pause.pad_lost[0] = false;
  }
  if (AnyPadLost(pause) || pause.menu_owner[0] || pause.menu_owner[1]) return false;
  pause.cooldown = kPauseCooldownFrames;
  return true;
}

}  // namespace kwal
