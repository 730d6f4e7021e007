#pragma once
// The scene table: for each of the 34 scene numbers its initialisation (null
// for the empty numbers 7, 12, 18 to 21, 27 and 31), its default successor,
// and whether a pad press there returns to the title.

#include "app/scenes/scene_types.h"

namespace kwal {

struct SceneTableRow {
  int scene;
  const char* role;  // for the log
  SceneInitFunction init;
  int next_scene;  // 0 sends the program back to the boot loader
  bool pad_returns_to_title;
};

// The row of `scene` (0 to 33).
const SceneTableRow& GetSceneRow(int scene);

// Whether `scene` is a scene number with an initialisation.
bool IsSceneNumberInUse(int scene);

}  // namespace kwal
