/*
 * Turns a four-corner rectangle into a sprite block, which is drawn at once or queued depending on
 * KzOverlayDraw.
 */
#include "render3d/draw_sprite.h"

#include "render3d/quads_2d.h"
#include "render3d/render_core_switches.h"

namespace kwal {

SpriteBlock SpriteBlockFromRect(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) {
  const SpriteVertex& first = rect.corners[0];
  const SpriteVertex& fourth = rect.corners[3];
  SpriteBlock block;
  KzSpriteSetTexture(&block, texture);
  block.x = first.x;
  block.y = first.y;
  block.depth = depth;
  // The scale is relative to the texture: a rectangle 128 wide on a texture 64 wide gives 2. The
  // division relies on the size check in DrawSprite.
  block.scale_x = (fourth.x - first.x) / static_cast<float>(KzTextureGetWidth(texture));
  block.scale_y = (fourth.y - first.y) / static_cast<float>(KzTextureGetHeight(texture));
  block.u0 = first.u;
  block.v0 = fourth.v;
  block.u1 = fourth.u;
  block.v1 = first.v;
  block.rotation = 0;
  // The top byte becomes a 0 to 1 alpha, 0x80 giving about 0.502, and is masked out of the colour
  // below.
  block.alpha = static_cast<float>(first.argb >> 24) / 255.0f;
  block.flags = flags;
  block.colour = first.argb & 0x00FFFFFF;
  return block;
}

int DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) {
  // The size comes from the texture: without one (or with an empty one)
  // there is nothing to measure the rectangle by.
  if (texture == nullptr || KzTextureGetWidth(texture) <= 0 || KzTextureGetHeight(texture) <= 0) return -1;
  const SpriteBlock block = SpriteBlockFromRect(texture, rect, depth, flags);
  return KzOverlayDraw != 0 ? KzDrawSpriteParam(&block) : KzQueueSpriteParam(&block);
}

}  // namespace kwal
