#pragma once
// The per-side input of the game frame.

namespace kwal {

// `UpdateSideInput`: once a frame, the aim cursors in the scenes that aim and
// the pads' vibration.
void UpdateSideInput();

}  // namespace kwal
