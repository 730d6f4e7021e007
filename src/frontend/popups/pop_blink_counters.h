#pragma once
// The pop-up windows' choice cursors share one blink counter per window
// class, kept from one window of the class to the next. A new run of the
// game starts them all at 0, as a new process does.

namespace kwal {

void ResetPopBlinkCounters();

}  // namespace kwal
