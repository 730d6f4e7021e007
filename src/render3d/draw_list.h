#pragma once
// The draw list: everything of a drawing pass that must be drawn in depth
// order (translucent and deferred meshes, queued sprites and quads,
// callbacks) is queued with the transforms and light slot words current at
// the time, sorted far to near by a radix sort on the float depth key, and
// drawn at the end of the 3D pass.
//
// The sort relinks entries through 256 buckets per key byte; the flush then
// yields descending keys (far first), negative keys after every non-negative
// one, and entries of equal key in the order they were queued. Up to 10,000
// entries per pass; a queue on a full list fails (reported once per pass) and
// the caller draws at once or drops the drawing.

#include <cstdint>

#include "render3d/quad_blocks.h"
#include "render3d/render_core_lights.h"

namespace kwal {

inline constexpr int32_t kDrawListEntries = 10000;

enum DrawEntryKind : int32_t {
  kDrawMesh = 0,
  kDrawSprite = 1,
  kDrawCallback = 4,
  kDrawQuad = 7,
};

// The model alpha override: while active, meshes are queued and drawn with
// the alpha and the source and destination blend codes of the blend word
// (bits 7-10 and 11-14, as in the mesh flags).
struct ModelAlphaOverride {
  bool active = false;
  float alpha = 1.0f;
  uint32_t blend_word = 0;
};

using KzDrawCallback = void (*)(void* argument);

// Queues a call of `function` with `argument` at depth `key`, with the
// device's current world matrix (captured into the matrix list), the current
// view, projection and light slot words. False (nothing queued) when the list
// or the matrix list is full. The movie plane draws this way.
bool KzQueueDrawCallback(KzDrawCallback function, void* argument, float key);

// Queue a copy of a sprite or quad block (key = its depth; second pass while
// KzSecondPass is set). False when the list is full.
bool QueueSpriteBlock(const SpriteBlock& block);
bool QueueQuadBlock(const QuadBlock& block);
// Queue a mesh of the model being drawn; `world_slot` is its captured world
// matrix. False when the list is full.
bool QueueMesh(const Kz3DMesh* mesh, int32_t world_slot, float key, const ModelAlphaOverride& alpha);

// Empties both bucket tables and the entries, and with them the matrix list
// and the light copies of the pass.
void KzResetDrawList();
// Completes the radix sort (nothing happens for an empty list).
void KzSortDrawList();

enum class FlushPasses { kFirst, kSecond, kAll };
// Draws the sorted entries of the passes asked for.
void FlushDrawList(FlushPasses passes);
// Sort, then draw the first-pass entries; the list stays.
void KzFlushDrawListFirstPass();
// Draw the second-pass entries, then reset the list.
void KzFlushDrawListSecondPass();
// Sort, draw everything, reset (KzEndScene).
void KzFlushDrawListAll();

int32_t KzDrawListCount();

}  // namespace kwal
