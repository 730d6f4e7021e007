#pragma once
// The scene entries of the libraries below the shell, by scene number: each
// builds its scene's root list and returns the scene's per-frame function.
// The scene table (app/scenes/scene_table.h) says which numbers have one.

#include "app/scenes/scene_types.h"

namespace kwal {

// The initialisation of `scene` (0 to 33); null for the empty numbers and
// for numbers outside the table.
SceneInitFunction GetSceneInit(int scene);

}  // namespace kwal
