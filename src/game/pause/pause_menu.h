#pragma once
// The in-stage pause menu (continue, or quit with a confirmation) and the
// stop screen after an archive read error: the pause step of the game frame
// and the menu's drawing.

namespace kwal {

// `UpdatePause`: once per game frame while the quit dialog is closed. Enters
// the read-error stop, opens the menu on a pause press in stage play or on
// the result screen, and runs the open menu.
void UpdatePause();

// `CheckPauseOpen`: lowers the cooldown; true when side 0 pressed pause (its
// pad's pause button or Tab on the local keyboard) and may pause now. The
// menu is then set up and the sound held.
bool CheckPauseOpen();
// `CheckPauseClose`: lowers the cooldown, watches player 0's pad and takes
// the menu's decide and cancel; true when the menu is to close.
bool CheckPauseClose();

// `DrawPauseMenu`: each drawn frame while the quit dialog is closed; the
// read-error stop screen or the open menu, with the dimming behind it.
void DrawPauseMenu();

}  // namespace kwal
