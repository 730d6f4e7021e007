#pragma once
// The vertices of the 2D quads: where the corners of a sprite block or a quad
// block land on the device, with which texture coordinates and colour. Kept
// apart from the drawing so that the placement rules (anchors, mirroring,
// rotation, the 2D scale, the stretch to the back buffer and the half-pixel
// rule) can be checked without a device.

#include <array>
#include <cstdint>

#include "render3d/quad_blocks.h"
#include "render3d/render_core.h"
#include "render3d/texture.h"

namespace kwal {

// The flags word of sprite blocks (quad blocks use bits 6 to 18 of it).
inline constexpr uint32_t kSpriteAnchorMask = 0xF;
inline constexpr uint32_t kSpriteMirrorU = 0x10;
inline constexpr uint32_t kSpriteMirrorV = 0x20;
inline constexpr uint32_t kSpriteAddressUShift = 6;  // 2 bits: 1 wrap, 2 mirror, else clamp
inline constexpr uint32_t kSpriteAddressVShift = 8;  // 2 bits
inline constexpr uint32_t kSpriteFogged = 0x800;
inline constexpr uint32_t kSpriteAdditive = 0x8000;
inline constexpr uint32_t kSpriteNoAlphaTest = 0x10000;
inline constexpr uint32_t kSpriteNoDepthWrite = 0x20000;
inline constexpr uint32_t kSpriteRawPosition = 0x40000;

// Anchor values with a place of their own; every other value is top left.
inline constexpr uint32_t kAnchorTopLeft = 5;
inline constexpr uint32_t kAnchorTopCentre = 6;
inline constexpr uint32_t kAnchorTopRight = 7;
inline constexpr uint32_t kAnchorMiddleLeft = 9;
inline constexpr uint32_t kAnchorCentre = 10;
inline constexpr uint32_t kAnchorMiddleRight = 11;
inline constexpr uint32_t kAnchorBottomLeft = 13;
inline constexpr uint32_t kAnchorBottomCentre = 14;
inline constexpr uint32_t kAnchorBottomRight = 15;

// A pre-transformed vertex of the quads: position with reciprocal w, diffuse
// and specular colour, one set of texture coordinates (vertex format 0x1C4).
struct QuadVertex {
  float x, y, z, rhw;
  uint32_t diffuse;
  uint32_t specular;
  float u, v;
};
static_assert(sizeof(QuadVertex) == 32);
inline constexpr uint32_t kQuadVertexFormat = 0x1C4;

// A corner of an anchor's template, in units of the quad's width and height,
// y growing upwards.
struct AnchorPoint {
  float x, y;
};
using AnchorTemplate = std::array<AnchorPoint, 4>;  // strip order: UL, LL, UR, LR

// The template of the anchor in the low four bits of `flags`.
const AnchorTemplate& AnchorTemplateFor(uint32_t flags);

// The corners of a sprite block in the virtual screen after the 2D scale and
// offset (steps up to the depth; no stretch, no half-pixel offset yet): the
// anchor's template sized by the texture and the block's scale, turned about
// the anchor point by the block's rotation, with the mirrored texture
// rectangle, the colour with the alpha, the depth value and its reciprocal.
// `depth_value` and `reciprocal` come from KzDepthForDistance.
std::array<QuadVertex, 4> SpriteBlockVertices(const SpriteBlock& block, int32_t texture_width,
                                              int32_t texture_height, const Kz2DScale& scale,
                                              float depth_value, float reciprocal);

// The same for the corners of a quad block (screen y not inverted).
std::array<QuadVertex, 4> QuadBlockVertices(const QuadBlock& block, const Kz2DScale& scale, float depth_value,
                                            float reciprocal);

// The last step before the device: positions multiplied by the stretch to the
// back buffer and moved back by half a pixel (neither with the raw-position
// flag), and texture coordinates in texels for textures whose creation flags
// have bits 0 and 1 set.
void FinishQuadVertices(QuadVertex* vertices, int count, uint32_t flags, float stretch_x, float stretch_y,
                        const KzTexture& texture);

// The diffuse colour of a block: the alpha (0..1) as the top byte over the
// block's RGB.
uint32_t QuadDiffuse(float alpha, uint32_t colour);

}  // namespace kwal
