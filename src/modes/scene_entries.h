#pragma once
// The scene-table entries of the game modes: each builds its scene's root
// list and returns the scene's per-frame function.

#include "app/scenes/scene_types.h"

namespace kwal {

SceneFrameFunction InitDemonstrationScene();  // scene 6, `TutorialTask`
SceneFrameFunction SelfPlayInit();            // scene 13, the self-running play
SceneFrameFunction InitTutorialScene();       // scene 30, `tutorialTask`

}  // namespace kwal
