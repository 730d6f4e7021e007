#pragma once
// The game's end when its X display server goes away under it. The X library
// then ends the program itself, from its fatal I/O error, with status 1 unless
// the program has said otherwise: a run that is already stopping on an error
// of its own (the data error shown in a box, which the server took with it)
// keeps that error's status.

namespace kwal::platform {

// Takes over the X library's fatal I/O error, where SDL drives an X11 display
// (nothing for any other video driver, nor headless). Call it once SDL's
// video has started.
void WatchForDisplayLoss();

// The status the program ends with when the display goes away from now on
// (1 until set).
void SetDisplayLossExitStatus(int status);
int GetDisplayLossExitStatus();

}  // namespace kwal::platform
