#pragma once
// The quit dialog that Alt+F4 or the window's close opens over the game:
// "yes" closes the window without asking again, "no" (or a scene change)
// resumes the game, or goes back to the pause menu it opened over.

namespace kwal {

// `EnterQuitDialog`: paused, dialog cursor on "no". The game frame pushes
// state 3 before it and holds the sound after it.
void EnterQuitDialog();
// `StepQuitDialog`: one frame of the open dialog (the application's
// quit-dialog request is 2): cursor moves and the decision, then the drawing.
void StepQuitDialog();
// `CloseQuitDialogOnSceneChange`: with the dialog open, closes it as a "no".
void CloseQuitDialogOnSceneChange();

}  // namespace kwal
