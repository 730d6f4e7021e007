#pragma once
// STAND-IN root of a scene whose subsystem is not built yet. It follows the
// scene initialisation contract (a root list whose init callback creates the
// root task, kept as the scene's root list, and RunSceneTasks as the scene's
// per-frame function); the root task writes which scene runs to the log once
// and after kStubSceneFrames frames requests the default successor, so that
// the program walks the scene table. Each drawn frame it prints the scene's
// number and name. Each subsystem's scene_stubs.cpp goes away as its scenes
// land.

#include "app/scenes/scene_types.h"

namespace kwal {

inline constexpr int kStubSceneFrames = 60;


SceneFrameFunction StartStubScene();

}  // namespace kwal
