#include "stage/display/hud_item_preview.h"

#include <array>

#include "app/models/model_banks.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "render2d/preview_lights.h"
#include "render2d/preview_target.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "stage/camera/preview_camera.h"

namespace kwal {
namespace {

constexpr float kLookDistance = -1000.0f;
struct DepthState {
  platform::D3DRENDERSTATETYPE state;
  std::uint32_t value;
};
constexpr std::array<DepthState, 3> kModelDepthStates = {{
    {platform::D3DRS_ZENABLE, 1},
    {platform::D3DRS_ZWRITEENABLE, 1},
    {platform::D3DRS_ZFUNC, platform::D3DCMP_LESSEQUAL},
}};

// While it lives a model's meshes go into the bound preview target at once,
// depth-tested against the models drawn before: a mesh left waiting in the
// draw list would be drawn at the screen's flush, after the target is
// unbound, and never show in the preview. The preview draws its 2D at once
// (overlay drawing on); only the model's own drawing turns that off. The
// item windows' blend (source alpha over inverse source alpha, at full
// alpha) is the forced model blend: the model alpha override would queue
// the meshes too.
class ImmediateModelDraw {
 public:
  explicit ImmediateModelDraw(bool blended)
      : overlay_(KzOverlayDraw), defer_(KzDeferModels), force_blend_(KzForceModelBlend) {
    KzOverlayDraw = 0;
    KzDeferModels = 0;
    if (blended) KzForceModelBlend = 1;
    for (std::size_t i = 0; i < kModelDepthStates.size(); ++i) {
      KzGetRenderState(kModelDepthStates[i].state, &kept_[i]);
      KzSetRenderState(kModelDepthStates[i].state, kModelDepthStates[i].value);
    }
  }
  ~ImmediateModelDraw() {
    for (std::size_t i = 0; i < kModelDepthStates.size(); ++i)
      KzSetRenderState(kModelDepthStates[i].state, kept_[i]);
    KzOverlayDraw = overlay_;
    KzDeferModels = defer_;
    KzForceModelBlend = force_blend_;
  }
  ImmediateModelDraw(const ImmediateModelDraw&) = delete;
  ImmediateModelDraw& operator=(const ImmediateModelDraw&) = delete;

 private:
  std::uint8_t overlay_;
  std::uint8_t defer_;
  std::uint8_t force_blend_;
  std::array<std::uint32_t, kModelDepthStates.size()> kept_{};
};

}  // namespace

HudItemPreview::HudItemPreview(float light_level, const HudPreviewCamera& camera)
    : point_sample_(KzPointSample2D) {
  if (BeginPreviewRender() == 0) return;
  open_ = true;
  SaveCameraState();
  SetPreviewCamera(0.0f, 0.0f, camera.eye_z, 0.0f, 0.0f, kLookDistance, camera.field_of_view);
  PushSceneLights();
  SetPreviewAmbient(1.0f, 0.5f, 0.5f, 0.5f);
  SetPreviewLight(light_level, light_level, light_level, 1.0f, -1.0f, -1.0f, -1.0f);
}

HudItemPreview::~HudItemPreview() {
  if (!open_) return;
  PopSceneLights();
  RestoreCameraState();
  EndPreviewRender();
  // The preview's end clears the switch; the HUD drawing around it goes on
  // with its own.
  KzPointSample2D = point_sample_;
}

void DrawHudItemModel(const HudItemPlacement& placement) {
  KzPushIdentity();
  KzTranslate(placement.x, placement.y, placement.z);
  if (placement.yaw != 0) KzRotateY(static_cast<Angle16>(placement.yaw));
  if (placement.scale != 1.0f) KzScale(placement.scale, placement.scale, placement.scale);
  {
    const ImmediateModelDraw immediate(placement.blended);
    DrawModel(placement.model);
  }
  KzPopMatrix();
}

}  // namespace kwal
