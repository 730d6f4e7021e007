#include "stage/display/hud_item_preview.h"

#include "app/models/model_banks.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "render2d/preview_lights.h"
#include "render2d/preview_target.h"
#include "stage/camera/preview_camera.h"

namespace kwal {
namespace {

constexpr float kLookDistance = -1000.0f;
constexpr float kFieldOfView = 90.0f;
// The blend word of the item windows' models.
constexpr std::uint32_t kItemBlendWord = 6400;

}  // namespace

HudItemPreview::HudItemPreview(float light_level) {
  if (BeginPreviewRender() == 0) return;
  open_ = true;
  SaveCameraState();
  SetPreviewCamera(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, kLookDistance, kFieldOfView);
  PushSceneLights();
  SetPreviewAmbient(1.0f, 0.5f, 0.5f, 0.5f);
  SetPreviewLight(light_level, light_level, light_level, 1.0f, -1.0f, -1.0f, -1.0f);
}

HudItemPreview::~HudItemPreview() {
  if (!open_) return;
  PopSceneLights();
  RestoreCameraState();
  EndPreviewRender();
}

void DrawHudItemModel(const HudItemPlacement& placement) {
  KzPushIdentity();
  KzTranslate(placement.x, placement.y, placement.z);
  if (placement.yaw != 0) KzRotateY(static_cast<Angle16>(placement.yaw));
  if (placement.scale != 1.0f) KzScale(placement.scale, placement.scale, placement.scale);
  if (placement.blended) {
    DrawModelAlpha(placement.model, 1.0f, kItemBlendWord);
  } else {
    DrawModel(placement.model);
  }
  KzPopMatrix();
}

}  // namespace kwal
