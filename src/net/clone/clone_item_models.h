#pragma once
// The DNA items' 3D models as the clone screens show them: each model is
// drawn into the 3D preview at the place on the screen where it shows,
// fitted to its box and turned about its vertical axis, and that part of
// the preview is laid over the screen. Boxes that do not overlap can share
// a frame, so the main menu's own clone and the card each show their own.

#include <cstdint>
#include <span>

namespace kwal {

// The turn a shown model gains each frame (65536 to a turn).
inline constexpr std::int32_t kCloneModelTurnPerFrame = 256;

struct CloneItemModelBox {
  std::int32_t item = 0;  // the item whose model is shown
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  std::int32_t yaw = 0;
};

// Nothing on frames that do not draw or without a preview target.
void DrawCloneItemModels(std::span<const CloneItemModelBox> boxes, float depth);

// The view-space point, `distance` in front of the preview's camera, that
// the preview shows at the screen point (x, y).
struct PreviewPoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};
PreviewPoint PreviewPointAt(float x, float y, float distance);

}  // namespace kwal
