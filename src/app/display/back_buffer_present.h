#pragma once
// The last step of a drawn game frame: the back buffer goes to the screen.

namespace kwal {

// Shows the whole back buffer. Nothing without a device; a lost device is
// noticed by the next update's device check.
void PresentBackBuffer();

}  // namespace kwal
