#pragma once
// The drawing switches: global values that code of other subsystems sets
// around its drawing and resets afterwards.

#include <cstdint>

namespace kwal {

// Word boxes, HUD and menu boards, the 3D preview, lessons, status and clone
// screens: meshes are queued instead of drawn at once (the flush of the pass
// draws them), and sprites are drawn at once instead of queued.
extern uint8_t KzOverlayDraw;
// Every mesh is queued.
extern uint8_t KzDeferModels;
// Meshes drawn at once blend source alpha over inverse source alpha with the
// alpha test.
extern uint8_t KzForceModelBlend;
// Sprites and quads queued now belong to the second pass.
extern uint8_t KzSecondPass;
// 2D quads are drawn without texture filtering; a quad queued while it is
// set keeps it until the flush draws it.
extern uint8_t KzPointSample2D;
// Reduced-size texture loads: KzTextureDetail (texture.h).
// Set by the device set-up for devices that keep geometry best in device
// buffers: model loaders keep vertices and indices there, and models are
// drawn from them; otherwise both stay in memory.
extern uint8_t KzUseDeviceBuffers;

// Sets KzPointSample2D while it lives and gives back the value it found:
// the word boxes and the in-game HUD draw their art unfiltered, pixel for
// pixel as it was painted.
class PointSampled2D {
 public:
  PointSampled2D() : kept_(KzPointSample2D) { KzPointSample2D = 1; }
  ~PointSampled2D() { KzPointSample2D = kept_; }
  PointSampled2D(const PointSampled2D&) = delete;
  PointSampled2D& operator=(const PointSampled2D&) = delete;

 private:
  uint8_t kept_;
};

}  // namespace kwal
