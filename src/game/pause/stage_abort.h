#pragma once
// Leaving a stage before its end: Alt+F2 (the soft reset), the pause menu's
// quit and the quit dialog's "yes" during stage play share the abort steps.

namespace kwal {

class CXBApplication;

// The shared steps: the play log reset, every side still playing set to
// play state 9 (not playing), the credits cleared and the subtitle lines
// removed.
void RunStageAbortSteps();

// The application's soft-reset request (Alt+F2), once per game frame: outside
// stage play it is only cleared; in stage play it ends the stage and goes to
// the player mode selection (a profile is current) or the title (the guest).
void HandleSoftResetRequest(CXBApplication& app);

// The application's quit-dialog request (Alt+F4), once per game frame: while
// paused it is only cleared; otherwise the dialog opens with the game paused.
void HandleQuitDialogRequest(CXBApplication& app);

}  // namespace kwal
