#pragma once
// Drawing the 2D blocks of the 640 x 480 virtual screen: sprite blocks (a
// textured quad placed by an anchor point) and quad blocks (four free
// corners), at once or queued in the draw list by their depth.

#include <cstdint>

#include "render3d/quad_blocks.h"
#include "render3d/texture.h"

namespace kwal {

// `KzDrawSpriteParam`: 0, or -1 when the frame does not draw or the block has
// no texture.
int KzDrawSpriteParam(const SpriteBlock* block);
// `KzQueueSpriteParam`: a copy queued by its depth; drawn at once when the
// draw list is full.
int KzQueueSpriteParam(const SpriteBlock* block);
// `KzDrawQuadParam` and `KzQueueQuadParam`: the same for quad blocks.
int KzDrawQuadParam(const QuadBlock* block);
int KzQueueQuadParam(const QuadBlock* block);
// `KzSpriteSetTexture`: stores the texture in the block; 0.
int KzSpriteSetTexture(SpriteBlock* block, KzTexture* texture);
// `KzBindQuadTexture`: the texture on stage 0 for 2D drawing.
void KzBindQuadTexture(KzTexture* texture);

// Makes the draw list draw its queued sprite and quad blocks through
// KzDrawSpriteParam and KzDrawQuadParam (KzGraphicsInit does this).
void InstallQueuedQuadDrawers();

}  // namespace kwal
