#pragma once
// STAND-IN for the game modes' services to the scene machine and the game
// frame until the game modes land: no mode flag and no keyboard guide. The
// mode code replaces this file; its callers stay.

namespace kwal {

// `ResetModeSceneFlags`: at every scene change, clears a mode flag and sets
// another to whether the new scene is 7.
void ResetModeSceneFlags();
// `SetKeyboardViewport`: while the tutorial keyboard guide is shown, fits the
// viewport to the area above it (1) or back to the full screen (0).
void SetKeyboardViewport(int on);

}  // namespace kwal
