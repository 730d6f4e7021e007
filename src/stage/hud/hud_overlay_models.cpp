/*
 * Draws one placed model in camera space, restoring the matrix stack afterwards.
 */
#include "stage/hud/hud_overlay_models.h"

#include "app/models/model_banks.h"
#include "engine/matrix_stack.h"
#include "stage/camera/camera_task.h"

namespace kwal {

void DrawOverlayModel(const OverlayModelPlacement& placement) {
  KzPushCurrent();
  LoadCameraViewMatrix();
  KzTranslate(placement.x, placement.y, placement.z);
  // Both turns are about the same axis, so they add up; scaling comes last and follows the turned
  // model's own axes.
  if (placement.rotation_z != 0) KzRotateZ(static_cast<Angle16>(placement.rotation_z));
  if (placement.roll != 0) KzRotateZ(static_cast<Angle16>(placement.roll));
  KzScale(placement.scale_x, placement.scale_y, placement.scale_z);
  DrawModel(placement.model);
  KzPopMatrix();
}

}  // namespace kwal
