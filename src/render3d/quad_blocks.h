#pragma once
// The parameter records of every 2D element: the sprite block (a textured
// quad placed by an anchor point) and the quad block (four free corners). A
// queued block is copied whole into its draw-list entry; its texture is a
// reference that must live until the pass has been flushed.

#include <cstdint>

#include "render3d/model_records.h"

namespace kwal {

struct SpriteBlock {
  LayerTexture* texture = nullptr;  // null: nothing is drawn
  float x = 0.0f;                   // anchor point, virtual-screen units
  float y = 0.0f;
  float depth = 0.0f;  // view distance; also the sort key
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 1.0f;
  float v1 = 1.0f;
  int16_t rotation = 0;  // 65536 to a turn, about the anchor point
  float alpha = 1.0f;
  uint32_t flags = 0;
  uint32_t colour = 0xFFFFFF;  // RGB in the low 24 bits
};

struct QuadCorner {
  float x, y, u, v;
};

struct QuadBlock {
  LayerTexture* texture = nullptr;
  QuadCorner corners[4] = {};  // triangle-strip order
  float depth = 0.0f;          // view distance; also the sort key
  float alpha = 1.0f;
  int32_t vertex_count = 4;  // a strip of vertex count - 2 triangles
  uint32_t flags = 0;
  uint32_t colour = 0xFFFFFF;
};

// The 2D quads code draws queued blocks through these when the draw list is
// flushed; until it installs them, queued blocks draw nothing.
using SpriteBlockDrawer = int (*)(const SpriteBlock* block);
using QuadBlockDrawer = int (*)(const QuadBlock* block);
void SetQueuedBlockDrawers(SpriteBlockDrawer sprite, QuadBlockDrawer quad);

}  // namespace kwal
