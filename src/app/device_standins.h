#pragma once
// STAND-IN for the graphics device's present until the device set-up lands.
// The device code replaces this file; its callers stay.

namespace kwal {

// Shows the back buffer: the whole of it, or with `lower_quarter_only` only
// the rectangle from three quarters of its height to the bottom (full width),
// as both source and destination.
void PresentBackBuffer(bool lower_quarter_only);

}  // namespace kwal
