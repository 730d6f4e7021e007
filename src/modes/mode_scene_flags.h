#pragma once
// The game modes' two scene flags, set at every scene change: the mode flag
// is lowered, and the attract-play flag says whether the new scene is the
// attract play of scene 7.

namespace kwal {

struct ModeSceneFlags {
  bool mode_flag = false;
  bool attract_play = false;
};

ModeSceneFlags& GetModeSceneFlags();

// `ResetModeSceneFlags`: at every scene change, with the new scene.
void ResetModeSceneFlags(int scene);

}  // namespace kwal
