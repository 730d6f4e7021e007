/*
 * Builds rectangle and free quad records from plain coordinates and hands them to the current
 * sheet backend. The rectangle helpers all narrow down to DrawTextureRectUV, while DrawTextureQuad
 * queues its own kind of record. A null texture draws nothing on either path.
 */
#include "render2d/sheet_rects.h"

#include "render2d/sheet_draw_backend.h"
#include "render3d/quads_2d.h"

namespace kwal {

uint32_t AlphaByte(float alpha) {
  // Held to 0..1 first: a colour byte cannot hold more, and a float outside
  // the byte's range has no defined conversion.
  if (!(alpha > 0.0f)) return 0;
  if (alpha >= 1.0f) return 255;
  // Truncates, so 0.5 gives 127.
  return static_cast<uint32_t>(alpha * 255.0f);
}

uint32_t WhiteWithAlpha(float alpha) { return (AlphaByte(alpha) << 24) | 0x00FFFFFFu; }

// The corners are built as if x, y were the top left, whatever the anchor; the flags go on to the
// backend with them. All four corners carry the same colour.
void DrawTextureRectUV(uint32_t argb, KzTexture* texture, float x, float y, float z, float w, float h,
                       uint32_t anchor_flags, float u_left, float v_top, float u_right, float v_bottom) {
  if (texture == nullptr) return;
  SpriteRect rect;
  rect.corners[0] = {x, y, u_left, v_top, argb};
  rect.corners[1] = {x, y + h, u_left, v_bottom, argb};
  rect.corners[2] = {x + w, y, u_right, v_top, argb};
  rect.corners[3] = {x + w, y + h, u_right, v_bottom, argb};
  GetSheetDrawBackend().DrawSprite(texture, rect, z, anchor_flags);
}

void DrawTextureRect(uint32_t argb, KzTexture* texture, float x, float y, float z, float w, float h,
                     uint32_t anchor_flags) {
  DrawTextureRectUV(argb, texture, x, y, z, w, h, anchor_flags, 0.0f, 0.0f, 1.0f, 1.0f);
}

void DrawTextureAlpha(KzTexture* texture, uint32_t anchor_flags, float x, float y, float z, float w, float h,
                      float alpha) {
  DrawTextureRect(WhiteWithAlpha(alpha), texture, x, y, z, w, h, anchor_flags);
}

void DrawTextureNative(KzTexture* texture, float x, float y, float z, float alpha, uint32_t anchor_flags) {
  // Checked here too, since the width and height are read from the texture before the later check
  // is reached.
  if (texture == nullptr) return;
  DrawTextureAlpha(texture, anchor_flags, x, y, z, static_cast<float>(KzTextureGetWidth(texture)),
                   static_cast<float>(KzTextureGetHeight(texture)), alpha);
}

void DrawTextureQuad(KzTexture* texture, const QuadPoint points[4], const QuadPoint uvs[4], uint32_t argb,
                     float z, int32_t vertex_count) {
  if (texture == nullptr) return;
  QuadBlock block;
  block.texture = texture;
  // All four points and UVs are read whatever vertex_count is, so both arrays must hold four
  // entries.
  for (int i = 0; i < 4; ++i) block.corners[i] = {points[i].x, points[i].y, uvs[i].x, uvs[i].y};
  block.depth = z;
  // Opacity travels apart from the colour: argb 0x80FF0000 gives alpha 128 / 255, about 0.5, and
  // colour 0xFFFF0000, whose full alpha byte keeps the opacity in one field.
  block.alpha = static_cast<float>(argb >> 24) / 255.0f;
  block.vertex_count = vertex_count;
  block.flags = 0;
  block.colour = argb | 0xFF000000u;
  GetSheetDrawBackend().QueueQuad(block);
}

}  // namespace kwal
