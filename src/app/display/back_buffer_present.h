#pragma once
// The last step of a drawn game frame: the back buffer goes to the screen.

namespace kwal {

// Shows the back buffer: the whole of it, or with `lower_quarter_only` only
// the rectangle from three quarters of its height to the bottom (full
// width), as both source and destination. Nothing without a device; a lost
// device is noticed by the next update's device check.
void PresentBackBuffer(bool lower_quarter_only);

}  // namespace kwal
