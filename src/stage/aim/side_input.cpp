// The per-side input of the game frame: the aim cursors in the scenes that
// aim (stage play, result, options, light-gun adjustment) and the pads'
// vibration, once a frame.
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "stage/aim/aim_cursors.h"
#include "stage/pad/pad_vibration.h"
#include "stage/stage_standins.h"

namespace kwal {

void UpdateSideInput() {
  const int scene = GetCurrentScene();
  if (scene == kSceneStagePlay || scene == kSceneResult || scene == kSceneOptions || scene == kSceneGunAdjust) {
    StepAimCursors();
  }
  StepPadVibration();
}

}  // namespace kwal
