#pragma once
// The scene-table entry of the stage play: builds the scene's root list and
// returns the scene's per-frame function.

#include "app/scenes/scene_types.h"

namespace kwal {

SceneFrameFunction InitStagePlayScene();  // scene 10

}  // namespace kwal
