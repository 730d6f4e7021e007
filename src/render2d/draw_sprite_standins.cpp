// STAND-IN: see draw_sprite_standins.h.
#include "render2d/draw_sprite_standins.h"

#include "render3d/quads_2d.h"
#include "render3d/render_core_switches.h"

namespace kwal {

// Turns two opposite corners of the rectangle into a position plus a scale, since the sprite block
// has no size of its own; the second and third corners are not read.
void DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) {
  if (texture == nullptr) return;
  const int32_t width = KzTextureGetWidth(texture);
  const int32_t height = KzTextureGetHeight(texture);
  // A texture without texels has no scale to draw at.
  if (width <= 0 || height <= 0) return;
  const SpriteVertex& first = rect.corners[0];
  const SpriteVertex& fourth = rect.corners[3];
  SpriteBlock block;
  KzSpriteSetTexture(&block, texture);
  block.x = first.x;
  block.y = first.y;
  block.depth = depth;
  // A rectangle 128 wide over a texture 64 wide gives a scale of 2.
  block.scale_x = (fourth.x - first.x) / static_cast<float>(width);
  block.scale_y = (fourth.y - first.y) / static_cast<float>(height);
  block.u0 = first.u;
  block.v0 = fourth.v;
  block.u1 = fourth.u;
  block.v1 = first.v;
  block.colour = first.argb & 0xFFFFFFu;
  // The top byte becomes a fraction: 0x80 gives 128 / 255, about 0.5, while the colour above keeps
  // the low 24 bits.
  block.alpha = static_cast<float>(first.argb >> 24) / 255.0f;
  block.flags = flags;
  if (KzOverlayDraw != 0) {
    static_cast<void>(KzDrawSpriteParam(&block));
  } else {
    static_cast<void>(KzQueueSpriteParam(&block));
  }
}

}  // namespace kwal
