#pragma once
// `DrawSprite`: the sprite put of the 2D layer's rectangle records (glyphs of
// the fonts, sheet elements, word-box pieces). A rectangle of four corners
// becomes a sprite block, drawn at once while KzOverlayDraw is set and
// queued by its depth otherwise.

#include <cstdint>

#include "render3d/quad_blocks.h"
#include "render3d/texture.h"

namespace kwal {

// One corner of a rectangle record.
struct SpriteVertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  uint32_t argb = 0;
};

// Corners top left, top right, bottom left, bottom right. The sprite takes
// the position and (u0, v1) from the first, the size and (u1, v0) from the
// fourth, and the colour and alpha from the first.
struct SpriteRect {
  SpriteVertex corners[4];
};

// The result of KzDrawSpriteParam or KzQueueSpriteParam; -1 without a texture
// (or with one of no size).
int DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags);

// The sprite block DrawSprite makes of a rectangle (texture width and height
// above 0).
SpriteBlock SpriteBlockFromRect(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags);

}  // namespace kwal
