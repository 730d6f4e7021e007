#pragma once
// STAND-IN for the game over (scene 11) until it lands: it shows the
// scene's name for as long as the scene stub does, then leaves for the
// scene the game over would: the profile mode select after a story or mode
// started from it (so that the selection it came from reopens), else its
// default successor, the main menu (the quick game it would lead to after
// a quick story is not built yet).

namespace kwal {

// The game over's successor for a play that ended on `stage` with game
// variable 4 at `mode_select_entry` and a saved profile current or not.
int GameOverStandInNextScene(int stage, int mode_select_entry, bool saved_profile);

}  // namespace kwal
