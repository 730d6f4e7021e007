#pragma once
// STAND-IN root of a scene whose subsystem is not built yet. It follows the
// scene initialisation contract (a root list whose init callback creates the
// root task, kept as the scene's root list, and RunSceneTasks as the scene's
// per-frame function); the root task writes which scene runs to the log once
// and after kStubSceneFrames frames requests the default successor, so that
// the program walks the scene table. Each drawn frame it prints the scene's
// number and name; the logo scene also greets in both fonts. Each
// subsystem's scene_stubs.cpp goes away as its scenes land.

#include "app/scenes/scene_types.h"

namespace kwal {

inline constexpr int kStubSceneFrames = 60;

// The logo scene's greetings (CP932): "ようこそ！" in font 0 and
// "キーボードの準備はいいかな？" in font 1.
inline constexpr const char* kStubGreetings[2] = {
    "\x82\xE6\x82\xA4\x82\xB1\x82\xBB\x81\x49",
    "\x83\x4C\x81\x5B\x83\x7B\x81\x5B\x83\x68\x82\xCC\x8F\x80\x94\xF5\x82\xCD\x82\xA2\x82\xA2\x82\xA9\x82\xC8"
    "\x81\x48",
};

SceneFrameFunction StartStubScene();

}  // namespace kwal
