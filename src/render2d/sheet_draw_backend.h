#pragma once
// Where the screen sheets' quads go: the 2D quads in the game (the sprite put
// of a rectangle record, the immediate sprite draw and the queued free quad),
// a recorder in tests. Every sheet draw ends in one of these three calls.

#include <cstdint>

#include "render2d/font_atlas_backend.h"
#include "render3d/quad_blocks.h"
#include "render3d/texture.h"

namespace kwal {

class SheetDrawBackend {
 public:
  virtual ~SheetDrawBackend() = default;
  // `DrawSprite`: corners top-left, bottom-left, top-right, bottom-right.
  virtual void DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) = 0;
  // `KzDrawSpriteParam`.
  virtual void DrawSpriteNow(const SpriteBlock& block) = 0;
  // `KzQueueQuadParam`.
  virtual void QueueQuad(const QuadBlock& block) = 0;
};

// nullptr puts the 2D quads back.
void SetSheetDrawBackend(SheetDrawBackend* backend);
SheetDrawBackend& GetSheetDrawBackend();

}  // namespace kwal
