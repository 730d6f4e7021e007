#pragma once
// The scene-table entries of the game modes: each builds its scene's root
// list and returns the scene's per-frame function.

#include "app/scenes/scene_types.h"

namespace kwal {

SceneFrameFunction InitDemonstrationScene();  // scene 6, `TutorialTask`
SceneFrameFunction InitResultScene();         // scene 13
SceneFrameFunction InitTutorialScene();       // scene 30, `tutorialTask`

}  // namespace kwal
