/*
 * Draws a word box whose size on the screen follows its owner's depth. Ctrl turns the owner's view
 * depth into `scale`, Put decides whether the box may appear at all, and DrawShown uses the scale
 * twice: the back and frame are drawn at the scaled size, while the words go unscaled into a
 * texture that is then shrunk over the same place. Both steps lend `rect` other values for a
 * while.
 */
#include "typing/zoom_word_box.h"

#include <algorithm>

#include "typing/colli_obj_task.h"
#include "gamestate/stage_number.h"
#include "render2d/sheet_rects.h"
#include "render2d/wordbox_sheet.h"
#include "typing/box_texture_target.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr float kSmallestScale = 0.05f;
// An owner this close to the camera (or behind it) shows no zoom box.
constexpr float kNearestProjectedDepth = -1.0f;
constexpr std::uint32_t kOwnerBeingRemoved = 0x80;

float F(int value) { return static_cast<float>(value); }

}  // namespace

// View depth falls with distance. With near_depth -25 and range 200, an owner at -25 or nearer
// gives 1, one at -125 gives (200 - 100) / 200 = 0.5, and one beyond -225 gives 0.
float ZoomScaleAtDepth(float view_z, float near_depth, float range) {
  if (view_z >= near_depth) return 1.0f;
  if (view_z < near_depth - range) return 0.0f;
  return (range - (near_depth - view_z)) / range;
}

ZoomWordBoxClass::ZoomWordBoxClass() {
  type = kBoxZoom;
  switch (GetStageNumber()) {
    case 2:
    case 12:
    case 13:
      near_depth = -25.0f;
      range = 200.0f;
      break;
    case 33:
      near_depth = -50.0f;
      range = 500.0f;
      break;
    default:
      break;
  }
}

void ZoomWordBoxClass::DrawBack(std::uint32_t colour) {
  DrawWordboxZoomBox(F(rect.x0), F(rect.y0), F(rect.Width()), F(rect.Height()), colour);
}

void ZoomWordBoxClass::DrawFrame(std::uint32_t new_colour) {
  if (new_colour != 0) {
    SetColour(new_colour, 15);
    ResetColour();
  }
  DrawWordboxZoomFrame(F(rect.x0), F(rect.y0), F(rect.Width()), F(rect.Height()), tint & colour);
}

void ZoomWordBoxClass::Ctrl() {
  SingleWordBoxClass::Ctrl();
  if (zoom_by_depth != 0 && owner != nullptr) {
    scale = ZoomScaleAtDepth(owner->view_position.z, near_depth, range);
  }
  scale = std::clamp(scale, kSmallestScale, 1.0f);
  // The limit is on the drawn height: a 40 pixel box at 0.05 would be 2 pixels high, so its scale
  // becomes 16 / 40 = 0.4. An empty rect stays out of the division.
  const float height = F(rect.Height()) * scale;
  if (height > 0.0f && height < F(kZoomBoxLeastHeight)) scale = F(kZoomBoxLeastHeight) / F(rect.Height());
}

void ZoomWordBoxClass::Put() {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return;
  if ((owner->flags & kOwnerBeingRemoved) != 0 || owner->view_position.z >= kNearestProjectedDepth) return;
  PutShownOrClosing();
}

void ZoomWordBoxClass::DrawShown() {
  const WordBoxRect placed = rect;
  const auto scaled_width = static_cast<int>(F(placed.Width()) * scale);
  const auto scaled_height = static_cast<int>(F(placed.Height()) * scale);
  if (scaled_width == 0 || scaled_height == 0) return;
  if (rendering_to_texture != 0) {
    // Already inside a texture (the finishing effect's image): drawn whole.
    DrawBack(0xffffffffu);
    DrawFrame(0);
    DrawWordAndSpelling();
    return;
  }

  const int cx = CentreX();
  const int cy = CentreY();
  // The far edges are the near ones plus the scaled size, so an odd width of 25 keeps its 25
  // pixels, 12 and 13 about the centre.
  rect = {cx - scaled_width / 2, cy - scaled_height / 2, cx - scaled_width / 2 + scaled_width,
          cy - scaled_height / 2 + scaled_height};
  DrawBack(0xffffffffu);
  DrawFrame(0);
  rect = {0, 0, placed.Width(), placed.Height()};
  bool drawn = false;
  {
    // The box keeps its text texture for this: a zoom box is never put
    // through the plain box's scaled drawing.
    BoxTextureTarget target;
    if (target.Open(text_texture)) {
      target.Clear();
      rendering_to_texture = 1;
      DrawWordAndSpelling();
      DrawKeyAnimes();
      rendering_to_texture = 0;
      drawn = true;
    }
  }
  // Put back before the early return, so the box keeps its place even when the texture does not
  // open.
  rect = placed;
  if (!drawn) return;
  DrawTextureRectUV(0xffffffffu, text_texture, F(cx) - F(scaled_width) / 2, F(cy) - F(scaled_height) / 2, kDepth,
                    F(scaled_width), F(scaled_height), kAnchorTopLeft, 0.0f, 0.0f,
                    F(placed.Width()) / F(kTextTextureWidth), F(placed.Height()) / F(kTextTextureHeight));
}

}  // namespace kwal
