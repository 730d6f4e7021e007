#include "net/clone/clone_item_models.h"

#include <algorithm>

#include "gamestate/model_ids.h"
#include "render2d/preview_target.h"
#include "stage/display/hud_item_preview.h"

namespace kwal {
namespace {

// The preview camera's 90-degree field of view: half the screen's width
// spans the distance.
constexpr float kHalfScreenWidth = 320.0f;
constexpr float kHalfScreenHeight = 240.0f;
constexpr float kModelDistance = 80.0f;
// The DNA models stand this tall; they fill this share of their box.
constexpr float kModelHeight = 4.4f;
constexpr float kFill = 0.85f;

}  // namespace

PreviewPoint PreviewPointAt(float x, float y, float distance) {
  const float units_per_pixel = distance / kHudPreviewPixelsAtUnitDepth;
  return {(x - kHalfScreenWidth) * units_per_pixel, (kHalfScreenHeight - y) * units_per_pixel, -distance};
}

void DrawCloneItemModels(std::span<const CloneItemModelBox> boxes, float depth) {
  if (boxes.empty()) return;
  {
    const HudItemPreview preview(kHudItemLight);
    if (!preview.IsOpen()) return;
    for (const CloneItemModelBox& box : boxes) {
      const PreviewPoint at = PreviewPointAt(box.x + box.width / 2.0f, box.y + box.height / 2.0f, kModelDistance);
      const float pixels = std::min(box.width, box.height) * kFill;
      const float scale = pixels * (kModelDistance / kHudPreviewPixelsAtUnitDepth) / kModelHeight;
      DrawHudItemModel({GetItemModelId(box.item), at.x, at.y, at.z, box.yaw, scale, false});
    }
  }
  for (const CloneItemModelBox& box : boxes) DrawPreviewImageInPlace(box.x, box.y, box.width, box.height, depth, 0);
}

}  // namespace kwal
