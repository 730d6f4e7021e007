#pragma once
// The display's item models are drawn into the 3D preview image, which the
// game frame lays over the screen (DrawHudModelLayer): the stage camera is
// set aside for a camera at the origin looking down the negative z axis
// with a 90-degree field of view, and the scene lights for the preview's
// own ambient and directional light. Positions are in that camera's view
// space.
//
// The display's 90 degrees span the image's width: 80 units ahead, the
// 640 pixels hold 160 units, 4 pixels to a unit, which is where the slot
// positions put each model over its function key and the item window's
// model beside its text. The camera slot takes a field of view across the
// height, the one that spans the width at 4:3.

#include <cstdint>

namespace kwal {

// 2 atan(tan(45 degrees) x 480 / 640), in degrees.
inline constexpr float kHudPreviewVerticalFieldOfView = 73.739795f;
// Screen pixels per view-space unit at distance d: kHudPreviewPixelsAtUnitDepth / d.
inline constexpr float kHudPreviewPixelsAtUnitDepth = 320.0f;

// The preview camera: its eye on the z axis, looking down the negative z
// axis, and its field of view across the height, in degrees.
struct HudPreviewCamera {
  float eye_z = 0.0f;
  float field_of_view = kHudPreviewVerticalFieldOfView;
};
inline constexpr HudPreviewCamera kHudPreviewCamera{};

// Open while it lives; `IsOpen` is false on frames that do not draw or
// without a preview target, and then nothing is drawn.
class HudItemPreview {
 public:
  // The directional light's grey level (its direction is (-1, -1, -1)).
  explicit HudItemPreview(float light_level, const HudPreviewCamera& camera = kHudPreviewCamera);
  ~HudItemPreview();
  HudItemPreview(const HudItemPreview&) = delete;
  HudItemPreview& operator=(const HudItemPreview&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
  std::uint8_t point_sample_;
};

// Full light for the slot and thrown models; dimmed for the kept and
// picked-up ones.
inline constexpr float kHudItemLight = 1.0f;
inline constexpr float kHudItemDimLight = 0.45f;

struct HudItemPlacement {
  std::int32_t model = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  std::int32_t yaw = 0;  // about the vertical axis, 65536 to a turn
  float scale = 1.0f;
  bool blended = false;  // drawn with the alpha blend of the item windows
};
void DrawHudItemModel(const HudItemPlacement& placement);

}  // namespace kwal
