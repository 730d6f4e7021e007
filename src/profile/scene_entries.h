#pragma once
// The scene-table entries of the player profile screens: each builds its
// scene's root list and returns the scene's per-frame function.

#include "app/scenes/scene_types.h"

namespace kwal {

SceneFrameFunction InitPlayerSelectScene();      // scene 22, `PlayerSelectTask`
SceneFrameFunction InitPlayerCreateScene();      // scene 24, `PlayerCreateTask`
SceneFrameFunction InitPlayerStatusScene();      // scene 25, `PlayerStatusTask`
SceneFrameFunction InitPlayerModeSelectScene();  // scene 26, `PlayerModeSelectTask`
SceneFrameFunction InitQuickGameScene();         // scene 28, `playerQuickGameTask`
SceneFrameFunction InitPlayerInfoScene();        // scene 29, `playerInfoTask`
SceneFrameFunction InitPlayerAdviceScene();      // scene 33, `PlayerAdviceTask`

}  // namespace kwal
