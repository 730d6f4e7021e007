#pragma once
// What the shell calls in the keyboards, the sound and the game record,
// wired into the application object by the program's start-up.

#include "app/shell/xb_application.h"

namespace kwal {

// Fills the application's services: the keyboard poll and release, the text
// input's window messages and its input-method context, the pause press on a
// focus loss (only in stage play with nothing open and no pause),
// the sound held around the close question (music and voices paused, the
// effects muted, one audio-kit server step so the pause is heard before the
// question blocks) and its undo, the reset of the credits and play log, and
// the stop of the run when a data file turns out unusable.
void WireShellServices(CXBApplication& app);

}  // namespace kwal
