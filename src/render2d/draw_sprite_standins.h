#pragma once
// STAND-IN until the 2D quads land (`DrawSprite` of the 2D quads): the quads
// code owns this operation; this pair goes when it does.

#include <cstdint>

#include "render2d/font_atlas_backend.h"
#include "render3d/texture.h"

namespace kwal {

// `DrawSprite`(texture, rectangle, depth, flags): a sprite block from the
// rectangle record (position and (u0, v1) from the first corner, size and
// (u1, v0) from the fourth, colour and alpha from the first), drawn at once
// while KzOverlayDraw is set, else queued.
void DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags);

}  // namespace kwal
