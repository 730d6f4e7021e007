#include "boss/boss3/boss3_advice.h"

#include "render3d/quad_blocks.h"
#include "render3d/quad_vertices.h"
#include "render3d/quads_2d.h"

namespace kwal {
namespace {

constexpr float kAdviceX = 64.0f;
constexpr float kAdviceY = 240.0f;
constexpr float kAdviceDepth = 0.0001f;

}  // namespace

void PutBoss3Advice(KzTexture* texture) {
  if (texture == nullptr) return;
  SpriteBlock block;
  KzSpriteSetTexture(&block, texture);
  block.x = kAdviceX;
  block.y = kAdviceY;
  block.depth = kAdviceDepth;
  block.u0 = 0.0f;
  block.v0 = 1.0f;
  block.u1 = kBoss3AdviceUsedWidth;
  block.v1 = 0.0f;
  block.alpha = 1.0f;
  block.colour = 0xFFFFFF;
  block.flags = kAnchorTopLeft;
  // Queued with the other 2D pieces, so the 3D scene drawn after the
  // face's step does not cover it.
  KzQueueSpriteParam(&block);
}

}  // namespace kwal
