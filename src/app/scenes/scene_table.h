#pragma once
// The scene table: for each of the 34 scene numbers whether a scene has it
// (not the empty numbers 7, 12, 18 to 21, 27 and 31), its default successor,
// and whether a pad press there returns to the title. Each scene's
// initialisation lives in the library that builds the scene; the shell holds
// the table of them (game/scenes/scene_init_table.h).

#include "app/scenes/scene_types.h"

namespace kwal {

struct SceneTableRow {
  int scene;
  const char* role;  // for the log
  bool in_use;       // a scene has this number
  int next_scene;    // 0 sends the program back to the boot loader
  bool pad_returns_to_title;
};

// The row of `scene` (0 to 33).
const SceneTableRow& GetSceneRow(int scene);

// Whether `scene` is a scene number with an initialisation.
bool IsSceneNumberInUse(int scene);

}  // namespace kwal
