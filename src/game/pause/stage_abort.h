#pragma once
// Leaving a stage before its end: Alt+F2 (the soft reset), the pause menu's
// quit, the quit dialog's "yes" and a quit from outside during stage play
// share the abort steps.

namespace kwal {

class CXBApplication;

// The shared steps: the play log reset, every side still playing set to
// play state 9 (not playing), the credits cleared and the subtitle lines
// removed.
void RunStageAbortSteps();

// A quit (the quit dialog's "yes", SIGINT, SIGTERM) leaves a running stage:
// in stage play or the demonstration the abort steps run. True when they did.
bool LeaveStageForQuit();

// The application's soft-reset request (Alt+F2), once per game frame: outside
// stage play it is only cleared; in stage play it ends the stage and goes to
// the player mode selection (a profile is current) or the title (the guest).
void HandleSoftResetRequest(CXBApplication& app);

// The application's quit-dialog request (Alt+F4 or the window's close), once
// per game frame: while paused, one of Alt+F4 is only cleared; otherwise the
// dialog opens with the game paused (over the pause menu for the close).
void HandleQuitDialogRequest(CXBApplication& app);

}  // namespace kwal
