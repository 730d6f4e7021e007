#pragma once
// STAND-IN for the game modes' services to the scene machine until the game
// modes land: no mode flag. The mode code replaces this file; its callers
// stay.

namespace kwal {

// `ResetModeSceneFlags`: at every scene change, clears a mode flag and sets
// another to whether the new scene is 7.
void ResetModeSceneFlags();

}  // namespace kwal
