#pragma once
// `ZoomWordBoxClass` (box type 4): a word box that grows and shrinks
// continuously with its owner's depth. Its frame is drawn at the scaled size
// on the screen; its word and key strings are drawn unscaled into its text
// texture, which is then put at the scaled size. The box disappears while
// its owner is behind the camera. The manager makes zoom boxes while the
// zoom word mode is on.

#include "typing/single_word_box.h"

namespace kwal {

// Boxes drawn no smaller than this many pixels high.
inline constexpr int kZoomBoxLeastHeight = 16;

class ZoomWordBoxClass : public SingleWordBoxClass {
 public:
  // The depth range by the current stage.
  ZoomWordBoxClass();

  void DrawBack(std::uint32_t colour) override;
  void DrawFrame(std::uint32_t new_colour) override;
  void DrawShown() override;
  void Ctrl() override;
  void Put() override;
  // Its own Put draws all it shows; nothing is drawn ahead.
  void PrepareTextTexture(BoxTextureTarget&) override {}

  // Cleared, with a fixed scale set, by `SetKind4WordBoxValue`.
  std::uint8_t zoom_by_depth = 1;
  // Full size at nearDepth and in front of it, nothing `range` beyond it.
  float near_depth = -15.0f;
  float range = 100.0f;
};

// The scale of a zoom box by its owner's depth, before the limits.
float ZoomScaleAtDepth(float view_z, float near_depth, float range);

}  // namespace kwal
