#pragma once
// Drawing a word box into one of its 1024 x 128 text textures: while a
// `BoxTextureTarget` is open the texture is the render target, the screen
// scale is 1 (a virtual pixel is a texel), depth testing and culling are off
// and 2D pieces draw at once instead of being queued; closing it puts the
// back buffer, its depth buffer, viewport, states and scale back.

#include <array>
#include <cstdint>

#include "engine/screen_scale.h"
#include "platform/gfx/d3d_structs.h"
#include "platform/gfx/gfx_device.h"

namespace kwal {

struct KzTexture;

// The drawing set-up inside a text texture without the texture itself:
// screen scale 1, no offset, immediate 2D, no depth test or culling, the
// keyboard guide's viewport off. Entered again while entered, it does
// nothing.
class BoxTextureSpace {
 public:
  BoxTextureSpace() = default;
  BoxTextureSpace(const BoxTextureSpace&) = delete;
  BoxTextureSpace& operator=(const BoxTextureSpace&) = delete;
  ~BoxTextureSpace() { Leave(); }

  void Enter();
  void Leave();

 private:
  bool entered_ = false;
  std::array<std::uint32_t, 4> saved_states_{};
  ScreenScale saved_scale_{};
  float saved_offset_x_ = 0.0f;
  float saved_offset_y_ = 0.0f;
  std::uint8_t saved_overlay_ = 0;
  bool guide_viewport_off_ = false;
};

class BoxTextureTarget {
 public:
  BoxTextureTarget() = default;
  BoxTextureTarget(const BoxTextureTarget&) = delete;
  BoxTextureTarget& operator=(const BoxTextureTarget&) = delete;
  ~BoxTextureTarget() { Close(); }

  // False (nothing changed) when the texture cannot be drawn into. Opened
  // again while open, it goes straight from one texture to the next (and is
  // closed when the next cannot be drawn into): the back buffer is bound
  // again only at Close, as each return to it costs the driver a flush of
  // what was drawn on it so far.
  [[nodiscard]] bool Open(KzTexture* texture);
  // Clears the texture to transparent black.
  void Clear();
  void Close();

 private:
  bool SwitchTo(platform::GfxTexture* texture);

  platform::GfxDevice* device_ = nullptr;
  platform::GfxSurface* texture_surface_ = nullptr;
  platform::GfxSurface* saved_target_ = nullptr;
  platform::GfxSurface* saved_depth_ = nullptr;
  platform::D3DVIEWPORT8 saved_viewport_{};
  BoxTextureSpace space_;
};

}  // namespace kwal
