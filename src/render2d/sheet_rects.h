#pragma once
// The textured-rectangle routines of the screen sheets: a texture, a place
// in the 640 x 480 virtual screen, a size and a colour become one sprite put
// (or, for free-form quads, one queued quad block). Each does nothing for a
// null texture. The anchor flags word passes through unchanged: low four bits
// the anchor (5 top left, 10 centre, ...), 0x10 and 0x20 the mirrors, the
// further bits the render options of the 2D quads.

#include <cstdint>

#include "render3d/texture.h"

namespace kwal {

inline constexpr uint16_t kAnchorTopLeft = 5;
inline constexpr uint16_t kAnchorTopCentre = 6;
inline constexpr uint16_t kAnchorCentre = 10;
inline constexpr uint16_t kAnchorBottomLeft = 13;
inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// trunc(alpha x 255), with alpha held to 0..1.
uint32_t AlphaByte(float alpha);
// White with that alpha byte.
uint32_t WhiteWithAlpha(float alpha);

// `DrawTextureNative`: the texture's own pixel size, UV 0..1, white with alpha.
void DrawTextureNative(KzTexture* texture, float x, float y, float z, float alpha, uint32_t anchor_flags);
// `DrawTextureAlpha`: w x h, UV 0..1, white with alpha.
void DrawTextureAlpha(KzTexture* texture, uint32_t anchor_flags, float x, float y, float z, float w, float h,
                      float alpha);
// `DrawTextureRect`: w x h, UV 0..1, the colour on every corner.
void DrawTextureRect(uint32_t argb, KzTexture* texture, float x, float y, float z, float w, float h,
                     uint32_t anchor_flags);
// `DrawTextureRectUV`: w x h with the UV rectangle given.
void DrawTextureRectUV(uint32_t argb, KzTexture* texture, float x, float y, float z, float w, float h,
                       uint32_t anchor_flags, float u_left, float v_top, float u_right, float v_bottom);

struct QuadPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// `DrawTextureQuad`: a free-form quadrilateral queued as a quad block; the
// corners in strip order, each with its own UV pair. `vertex_count` 4 draws
// both triangles, 3 only the first. The block's alpha is the colour's alpha
// byte / 255 and its colour the colour made opaque.
void DrawTextureQuad(KzTexture* texture, const QuadPoint points[4], const QuadPoint uvs[4], uint32_t argb,
                     float z, int32_t vertex_count);

}  // namespace kwal
