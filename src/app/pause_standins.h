#pragma once
// STAND-IN for the pause, the quit dialog and the screen fade until they land
// (the game-state stack itself is built: app/game_state_stack.h). The pause
// never opens by itself and the dialog takes no input; the quit dialog opens
// and closes as the game frame and the scene change drive it, and every draw
// only reports itself. The pause code replaces this file; its callers stay.

namespace kwal {

// `ResetPause`: clears the game-state stack and the pause state (every scene
// change).
void ResetPause();
// `IsPaused`: the pause menu or the quit dialog is open.
bool IsPaused();
// `UpdatePause`: the pause step of the game frame.
void UpdatePause();
// `UpdatePauseDrawFlag`, `DrawPauseMenu`: the pause drawing of a drawn frame.
void UpdatePauseDrawFlag();
void DrawPauseMenu();

// `EnterQuitDialog`: paused, dialog cursor on "no".
void EnterQuitDialog();
// `StepQuitDialog`: one frame of the open dialog.
void StepQuitDialog();
// `CloseQuitDialogOnSceneChange`: with the dialog open (the application's
// quit-dialog request 2), closes it as a "no": the game resumes, state 3 is
// popped and the request goes back to 0.
void CloseQuitDialogOnSceneChange();

// `IsSideActive`: the side's play state is 4 to 8 (it takes part in the
// stage).
bool IsSideActive(int side);

// The screen fade: `CreateScreenFade` (game initialisation), `ReleaseScreenFade`
// (shut-down), `ResetScreenAndFade` (every scene change), `StartScreenOverlap`,
// `StepScreenOverlay` (every game frame); `ReleasePauseTextures` (shut-down).
void CreateScreenFade();
void ReleaseScreenFade();
void ResetScreenAndFade();
void StartScreenOverlap(int frames);
void StepScreenOverlay();
void ReleasePauseTextures();

}  // namespace kwal
