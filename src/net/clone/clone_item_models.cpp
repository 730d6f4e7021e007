#include "net/clone/clone_item_models.h"

#include <algorithm>
#include <array>

#include "gamestate/model_ids.h"
#include "render2d/preview_target.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "stage/display/hud_item_preview.h"

namespace kwal {
namespace {

// The preview camera's 90-degree field of view: half the screen's height
// spans the distance.
constexpr float kHalfScreenWidth = 320.0f;
constexpr float kHalfScreenHeight = 240.0f;
constexpr float kModelDistance = 80.0f;
// The DNA models stand this tall; they fill this share of their box.
constexpr float kModelHeight = 4.4f;
constexpr float kFill = 0.85f;

struct DepthState {
  platform::D3DRENDERSTATETYPE state;
  std::uint32_t value;
};
constexpr std::array<DepthState, 3> kModelDepthStates = {{
    {platform::D3DRS_ZENABLE, 1},
    {platform::D3DRS_ZWRITEENABLE, 1},
    {platform::D3DRS_ZFUNC, platform::D3DCMP_LESSEQUAL},
}};

// While it lives the models' meshes go into the bound preview target at
// once, depth-tested against each other: a mesh left waiting in the draw
// list would be drawn at the screen's flush, after the target is unbound.
class ImmediateModelDraws {
 public:
  ImmediateModelDraws() : overlay_(KzOverlayDraw), defer_(KzDeferModels) {
    KzOverlayDraw = 0;
    KzDeferModels = 0;
    for (std::size_t i = 0; i < kModelDepthStates.size(); ++i) {
      KzGetRenderState(kModelDepthStates[i].state, &kept_[i]);
      KzSetRenderState(kModelDepthStates[i].state, kModelDepthStates[i].value);
    }
  }
  ~ImmediateModelDraws() {
    for (std::size_t i = 0; i < kModelDepthStates.size(); ++i) KzSetRenderState(kModelDepthStates[i].state, kept_[i]);
    KzOverlayDraw = overlay_;
    KzDeferModels = defer_;
  }
  ImmediateModelDraws(const ImmediateModelDraws&) = delete;
  ImmediateModelDraws& operator=(const ImmediateModelDraws&) = delete;

 private:
  std::uint8_t overlay_;
  std::uint8_t defer_;
  std::array<std::uint32_t, kModelDepthStates.size()> kept_{};
};

}  // namespace

PreviewPoint PreviewPointAt(float x, float y, float distance) {
  const float units_per_pixel = distance / kHalfScreenHeight;
  return {(x - kHalfScreenWidth) * units_per_pixel, (kHalfScreenHeight - y) * units_per_pixel, -distance};
}

void DrawCloneItemModels(std::span<const CloneItemModelBox> boxes, float depth) {
  if (boxes.empty()) return;
  {
    const HudItemPreview preview(kHudItemLight);
    if (!preview.IsOpen()) return;
    const ImmediateModelDraws immediate;
    for (const CloneItemModelBox& box : boxes) {
      const PreviewPoint at = PreviewPointAt(box.x + box.width / 2.0f, box.y + box.height / 2.0f, kModelDistance);
      const float pixels = std::min(box.width, box.height) * kFill;
      const float scale = pixels * (kModelDistance / kHalfScreenHeight) / kModelHeight;
      DrawHudItemModel({GetItemModelId(box.item), at.x, at.y, at.z, box.yaw, scale, false});
    }
  }
  for (const CloneItemModelBox& box : boxes) DrawPreviewImageInPlace(box.x, box.y, box.width, box.height, depth, 0);
}

}  // namespace kwal
