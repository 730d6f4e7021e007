#pragma once
// The scene-table entry of the network services: builds the scene's root
// list and returns the scene's per-frame function.

#include "app/scenes/scene_types.h"

namespace kwal {

SceneFrameFunction InitNeteventScene();  // scene 32, `neteventTask`

}  // namespace kwal
