/*
 * Steps the cursors in four scenes only, but steps the vibration in every scene, so it does not
 * depend on aiming.
 */
#include "stage/aim/side_input.h"

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "stage/aim/aim_cursors.h"
#include "stage/pad/pad_vibration.h"

namespace kwal {

void UpdateSideInput() {
  const int scene = GetCurrentScene();
  if (scene == kSceneStagePlay || scene == kSceneResult || scene == kSceneOptions || scene == kSceneGunAdjust) {
    StepAimCursors();
  }
  StepPadVibration();
}

}  // namespace kwal
