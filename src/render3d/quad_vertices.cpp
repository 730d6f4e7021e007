/*
 * Turns sprite and quad blocks into pre-transformed vertices without touching the device. A
 * sprite's corners come from an anchor template that is sized, turned, moved to the anchor point
 * and passed through the 2D scale; a quad block's corners are given and take the scale alone. Both
 * take their colour from QuadDiffuse. FinishQuadVertices must then run once on the result, since
 * it changes the vertices in place: a second run would stretch and shift them again.
 */
#include "render3d/quad_vertices.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kwal {
namespace {

constexpr uint32_t kSpecularBlack = 0xFF000000;
constexpr uint32_t kRgbMask = 0x00FFFFFF;

// Each template places the quad around an anchor at (0, 0), with y up. A 64 x 32 sprite anchored
// at its centre spans -32 to 32 across and -16 to 16 in height; anchored top left, it spans 0 to
// 64 and 0 down to -32.
constexpr AnchorTemplate kTopLeft = {{{0.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}, {1.0f, -1.0f}}};
constexpr AnchorTemplate kTopCentre = {{{-0.5f, 0.0f}, {-0.5f, -1.0f}, {0.5f, 0.0f}, {0.5f, -1.0f}}};
constexpr AnchorTemplate kTopRight = {{{-1.0f, 0.0f}, {-1.0f, -1.0f}, {0.0f, 0.0f}, {0.0f, -1.0f}}};
constexpr AnchorTemplate kMiddleLeft = {{{0.0f, 0.5f}, {0.0f, -0.5f}, {1.0f, 0.5f}, {1.0f, -0.5f}}};
constexpr AnchorTemplate kCentre = {{{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}};
constexpr AnchorTemplate kMiddleRight = {{{-1.0f, 0.5f}, {-1.0f, -0.5f}, {0.0f, 0.5f}, {0.0f, -0.5f}}};
constexpr AnchorTemplate kBottomLeft = {{{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}};
constexpr AnchorTemplate kBottomCentre = {{{-0.5f, 1.0f}, {-0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}}};
constexpr AnchorTemplate kBottomRight = {{{-1.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}}};

// Indexed by the anchor value; the values without a place of their own act
// as top left.
constexpr const AnchorTemplate* kAnchorTemplates[16] = {
    &kTopLeft, &kTopLeft,    &kTopLeft, &kTopLeft,     &kTopLeft, &kTopLeft,    &kTopCentre,    &kTopRight,
    &kTopLeft, &kMiddleLeft, &kCentre,  &kMiddleRight, &kTopLeft, &kBottomLeft, &kBottomCentre, &kBottomRight,
};

}  // namespace

const AnchorTemplate& AnchorTemplateFor(uint32_t flags) {
  // The mask keeps the index within the 16 entries whatever the other flag bits are: 0x1A gives
  // entry 10, the centre.
  return *kAnchorTemplates[flags & kSpriteAnchorMask];
}

uint32_t QuadDiffuse(float alpha, uint32_t colour) {
  // Out-of-range alphas are held to 0..1: the byte must not wrap.
  const float held = std::isnan(alpha) ? 0.0f : std::fmin(std::fmax(alpha, 0.0f), 1.0f);
  // The fraction is dropped: alpha 0.5 gives 127.5, stored as 127. Anything below 1/255 becomes 0.
  const auto alpha_byte = static_cast<uint32_t>(held * 255.0f);
  return (alpha_byte << 24) | (colour & kRgbMask);
}

std::array<QuadVertex, 4> SpriteBlockVertices(const SpriteBlock& block, int32_t texture_width,
                                              int32_t texture_height, const Kz2DScale& scale,
                                              float depth_value, float reciprocal) {
  const float width = static_cast<float>(texture_width) * block.scale_x;
  const float height = static_cast<float>(texture_height) * block.scale_y;
  const AnchorTemplate& corners = AnchorTemplateFor(block.flags);

  // A turned sprite keeps its own proportions: each corner is sized first and
  // then turned about the anchor point (by the opposite of the angle, y up).
  float sin_r = 0.0f;
  float cos_r = 1.0f;
  if (block.rotation != 0) {
    // The negative angle makes positive rotations run clockwise on the screen. For 16384, a
    // quarter turn, the sine is -1 and the cosine 0, so a corner at (1, 0) goes to (0, -1), which
    // lies below the anchor.
    const double radians = -static_cast<double>(block.rotation) * 2.0 * std::numbers::pi / 65536.0;
    sin_r = static_cast<float>(std::sin(radians));
    cos_r = static_cast<float>(std::cos(radians));
  }

  float u0 = block.u0;
  float u1 = block.u1;
  float v0 = block.v0;
  float v1 = block.v1;
  if ((block.flags & kSpriteMirrorU) != 0) std::swap(u0, u1);
  if ((block.flags & kSpriteMirrorV) != 0) std::swap(v0, v1);
  // Upper left, lower left, upper right, lower right.
  const float us[4] = {u0, u0, u1, u1};
  // The upper corners take v1 and the lower ones v0, so v grows upwards on an unmirrored sprite.
  const float vs[4] = {v1, v0, v1, v0};

  const uint32_t diffuse = QuadDiffuse(block.alpha, block.colour);
  std::array<QuadVertex, 4> vertices{};
  for (int i = 0; i < 4; ++i) {
    float corner_x = corners[i].x * width;
    float corner_y = corners[i].y * height;
    if (block.rotation != 0) {
      const float turned_x = corner_x * cos_r - corner_y * sin_r;
      const float turned_y = corner_x * sin_r + corner_y * cos_r;
      corner_x = turned_x;
      corner_y = turned_y;
    }
    QuadVertex& vertex = vertices[i];
    // The scale comes after the turn, so unequal x and y factors skew a turned sprite. The offset
    // is added last and is not scaled itself.
    vertex.x = (corner_x + block.x) * scale.scale_x + scale.scaled_offset_x;
    // Corner heights grow upwards and screen y downwards, hence the subtraction: an anchor at y 50
    // with a corner at -32 gives 82 before the scale.
    vertex.y = (block.y - corner_y) * scale.scale_y + scale.scaled_offset_y;
    vertex.z = depth_value;
    vertex.rhw = reciprocal;
    vertex.diffuse = diffuse;
    vertex.specular = kSpecularBlack;
    vertex.u = us[i];
    vertex.v = vs[i];
  }
  return vertices;
}

std::array<QuadVertex, 4> QuadBlockVertices(const QuadBlock& block, const Kz2DScale& scale, float depth_value,
                                            float reciprocal) {
  const uint32_t diffuse = QuadDiffuse(block.alpha, block.colour);
  std::array<QuadVertex, 4> vertices{};
  for (int i = 0; i < 4; ++i) {
    const QuadCorner& corner = block.corners[i];
    QuadVertex& vertex = vertices[i];
    vertex.x = corner.x * scale.scale_x + scale.scaled_offset_x;
    vertex.y = corner.y * scale.scale_y + scale.scaled_offset_y;
    vertex.z = depth_value;
    vertex.rhw = reciprocal;
    vertex.diffuse = diffuse;
    vertex.specular = kSpecularBlack;
    vertex.u = corner.u;
    vertex.v = corner.v;
  }
  return vertices;
}

void FinishQuadVertices(QuadVertex* vertices, int count, uint32_t flags, float stretch_x, float stretch_y,
                        const KzTexture& texture) {
  constexpr uint32_t kTexelCoordinates = 0x3;
  const bool raw = (flags & kSpriteRawPosition) != 0;
  // Both bits are needed; with one alone the coordinates stay as fractions of the texture.
  const bool texels = (texture.creation_flags & kTexelCoordinates) == kTexelCoordinates;
  for (int i = 0; i < count; ++i) {
    QuadVertex& vertex = vertices[i];
    if (!raw) {
      // The device samples at pixel centres: half a pixel back puts texel
      // edges on pixel edges.
      vertex.x = vertex.x * stretch_x - 0.5f;
      // With a stretch of 2, a position of 100 becomes 199.5.
      vertex.y = vertex.y * stretch_y - 0.5f;
    }
    // This applies to raw positions too. A u of 0.5 on a texture 256 wide becomes 128.
    if (texels) {
      vertex.u *= static_cast<float>(texture.image.width);
      vertex.v *= static_cast<float>(texture.image.height);
    }
  }
}

}  // namespace kwal
