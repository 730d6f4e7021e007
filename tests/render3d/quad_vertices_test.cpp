// Where the corners of the 2D quads land: anchors, mirroring, rotation about
// the anchor point, the 2D scale and offset, the stretch to the back buffer
// and the half-pixel rule.
#include "render3d/quad_vertices.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

// Width and height differ, so a result that mixes them up shows.
constexpr int32_t kTextureWidth = 40;
constexpr int32_t kTextureHeight = 20;

// The four texture coordinates all differ, so each corner's source can be told from its value. The
// scale keeps its default, which draws the quad at texture size.
SpriteBlock Block(float x, float y, uint32_t flags) {
  SpriteBlock block;
  block.x = x;
  block.y = y;
  block.flags = flags;
  block.u0 = 0.1f;
  block.v0 = 0.9f;
  block.u1 = 0.6f;
  block.v1 = 0.2f;
  return block;
}

// Passes a depth of 0.25 and a reciprocal w of 0.5, the values the colour test expects in every
// vertex.
std::array<QuadVertex, 4> Place(const SpriteBlock& block, const Kz2DScale& scale = Kz2DScale{}) {
  return SpriteBlockVertices(block, kTextureWidth, kTextureHeight, scale, 0.25f, 0.5f);
}

struct AnchorCase {
  uint32_t anchor;
  float left;  // of the quad placed at (100, 100), 40 x 20
  float top;
};

// The low two bits choose the horizontal shift and the next two the vertical one: 2 moves by half
// the size, 3 by all of it. Anchor 10 gives 100 - 20 = 80 and 100 - 10 = 90. If either pair is 0
// the quad stays at the point, as anchors 3, 8 and 12 show.
TEST(QuadVerticesTest, AnchorsPlaceTheQuadAroundThePoint) {
  const AnchorCase cases[] = {
      {0, 100, 100},  {1, 100, 100}, {2, 100, 100}, {3, 100, 100}, {4, 100, 100}, {5, 100, 100},
      {6, 80, 100},   {7, 60, 100},  {8, 100, 100}, {9, 100, 90},  {10, 80, 90},  {11, 60, 90},
      {12, 100, 100}, {13, 100, 80}, {14, 80, 80},  {15, 60, 80},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.anchor);
    const std::array<QuadVertex, 4> v = Place(Block(100, 100, c.anchor));
    // Strip order: upper left, lower left, upper right, lower right.
    EXPECT_FLOAT_EQ(v[0].x, c.left);
    EXPECT_FLOAT_EQ(v[0].y, c.top);
    EXPECT_FLOAT_EQ(v[1].x, c.left);
    EXPECT_FLOAT_EQ(v[1].y, c.top + kTextureHeight);
    EXPECT_FLOAT_EQ(v[2].x, c.left + kTextureWidth);
    EXPECT_FLOAT_EQ(v[2].y, c.top);
    EXPECT_FLOAT_EQ(v[3].x, c.left + kTextureWidth);
    EXPECT_FLOAT_EQ(v[3].y, c.top + kTextureHeight);
  }
}

TEST(QuadVerticesTest, ScaleSizesTheQuad) {
  SpriteBlock block = Block(10, 10, kAnchorTopLeft);
  block.scale_x = 0.5f;
  block.scale_y = 3.0f;
  const std::array<QuadVertex, 4> v = Place(block);
  // The size is scaled and the anchor point is not: 10 + 40 * 0.5 = 30 and 10 + 20 * 3 = 70.
  EXPECT_FLOAT_EQ(v[3].x, 30.0f);
  EXPECT_FLOAT_EQ(v[3].y, 70.0f);
}

struct MirrorCase {
  uint32_t flags;
  float upper_left_u, upper_left_v, lower_right_u, lower_right_v;
};

TEST(QuadVerticesTest, MirrorFlagsExchangeTheTextureRectangle) {
  // u0 0.1, v0 0.9, u1 0.6, v1 0.2: the upper left takes (u0, v1), the lower
  // right (u1, v0).
  const MirrorCase cases[] = {
      {kAnchorTopLeft, 0.1f, 0.2f, 0.6f, 0.9f},
      {kAnchorTopLeft | kSpriteMirrorU, 0.6f, 0.2f, 0.1f, 0.9f},
      {kAnchorTopLeft | kSpriteMirrorV, 0.1f, 0.9f, 0.6f, 0.2f},
      {kAnchorTopLeft | kSpriteMirrorU | kSpriteMirrorV, 0.6f, 0.9f, 0.1f, 0.2f},
  };
  // Two opposite corners are enough, since between them they use both u values and both v values.
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.flags);
    const std::array<QuadVertex, 4> v = Place(Block(0, 0, c.flags));
    EXPECT_FLOAT_EQ(v[0].u, c.upper_left_u);
    EXPECT_FLOAT_EQ(v[0].v, c.upper_left_v);
    EXPECT_FLOAT_EQ(v[3].u, c.lower_right_u);
    EXPECT_FLOAT_EQ(v[3].v, c.lower_right_v);
    // Mirroring moves no corner.
    EXPECT_FLOAT_EQ(v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(v[3].x, static_cast<float>(kTextureWidth));
  }
}

TEST(QuadVerticesTest, QuarterTurnAboutTheCentreKeepsTheProportions) {
  SpriteBlock block = Block(100, 100, kAnchorCentre);
  // 0x10000 units make a full turn, so this is 90 degrees. The upper left corner, (-20, -10) from
  // the centre, goes to (10, -20), which is (110, 80) on screen.
  block.rotation = 0x4000;
  const std::array<QuadVertex, 4> v = Place(block);
  // The 40 x 20 quad stands 20 wide and 40 high about (100, 100); its upper
  // left corner has gone to the upper right (a clockwise turn on screen).
  const float expected[4][2] = {{110, 80}, {90, 80}, {110, 120}, {90, 120}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].x, expected[i][0], 1e-4f) << i;
    EXPECT_NEAR(v[i].y, expected[i][1], 1e-4f) << i;
  }
}

TEST(QuadVerticesTest, RotationTurnsAboutTheAnchorPoint) {
  SpriteBlock block = Block(50, 60, kAnchorTopLeft);
  // As an int16_t this is -32768, half a turn the other way, which ends in the same place. The
  // lower right corner goes from (40, 20) to (-40, -20) about the anchor, so to (10, 40).
  block.rotation = static_cast<int16_t>(0x8000);  // half a turn
  const std::array<QuadVertex, 4> v = Place(block);
  EXPECT_NEAR(v[0].x, 50.0f, 1e-4f);
  EXPECT_NEAR(v[0].y, 60.0f, 1e-4f);
  EXPECT_NEAR(v[3].x, 10.0f, 1e-4f);
  EXPECT_NEAR(v[3].y, 40.0f, 1e-4f);
}

TEST(QuadVerticesTest, LayoutSizeAndOffsetMapToTheVirtualScreen) {
  Kz2DScale scale;
  scale.layout_width = 320;
  scale.layout_height = 240;
  scale.scale_x = 2.0f;
  scale.scale_y = 2.0f;
  const std::array<QuadVertex, 4> v = Place(Block(10, 10, kAnchorTopLeft), scale);
  EXPECT_FLOAT_EQ(v[0].x, 20.0f);
  EXPECT_FLOAT_EQ(v[0].y, 20.0f);

  // The offset is added after scaling: 20 + 3 = 23 and 20 - 4 = 16. Added before it, the results
  // would be 26 and 12.
  scale.scaled_offset_x = 3.0f;
  scale.scaled_offset_y = -4.0f;
  const std::array<QuadVertex, 4> moved = Place(Block(10, 10, kAnchorTopLeft), scale);
  EXPECT_FLOAT_EQ(moved[0].x, 23.0f);
  EXPECT_FLOAT_EQ(moved[0].y, 16.0f);
}

TEST(QuadVerticesTest, ColourDepthAndSpecular) {
  SpriteBlock block = Block(0, 0, kAnchorTopLeft);
  block.alpha = 0.5f;
  block.colour = 0xAA123456;  // only the RGB counts
  const std::array<QuadVertex, 4> v = Place(block);
  for (const QuadVertex& vertex : v) {
    // Alpha 0.5 gives 127.5, cut down to 127 or 0x7F, and the 0xAA in the colour's top byte is
    // dropped.
    EXPECT_EQ(vertex.diffuse, 0x7F123456u);
    EXPECT_EQ(vertex.specular, 0xFF000000u);
    EXPECT_FLOAT_EQ(vertex.z, 0.25f);
    EXPECT_FLOAT_EQ(vertex.rhw, 0.5f);
  }
  EXPECT_EQ(QuadDiffuse(1.0f, 0xFFFFFF), 0xFFFFFFFFu);
  // Alpha is held between 0 and 1, so 2 gives 0xFF and -1 gives 0 instead of spilling into other
  // bits.
  EXPECT_EQ(QuadDiffuse(2.0f, 0), 0xFF000000u);
  EXPECT_EQ(QuadDiffuse(-1.0f, 0x10), 0x00000010u);
}

// Each corner keeps its own texture coordinates, unlike a sprite, whose upper left takes v1.
// Corner 1 lands at 3 * 2 = 6 and 40 + 1 = 41.
TEST(QuadVerticesTest, QuadBlockCornersAreNotInverted) {
  QuadBlock block;
  block.corners[0] = {1, 2, 0.0f, 0.5f};
  block.corners[1] = {3, 40, 0.25f, 1.0f};
  block.corners[2] = {50, 6, 1.0f, 0.0f};
  block.corners[3] = {70, 80, 0.75f, 0.5f};
  block.alpha = 1.0f;
  Kz2DScale scale;
  scale.scale_x = 2.0f;
  scale.scaled_offset_y = 1.0f;
  const std::array<QuadVertex, 4> v = QuadBlockVertices(block, scale, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(v[1].x, 6.0f);
  EXPECT_FLOAT_EQ(v[1].y, 41.0f);
  EXPECT_FLOAT_EQ(v[1].u, 0.25f);
  EXPECT_FLOAT_EQ(v[3].v, 0.5f);
}

TEST(QuadVerticesTest, StretchAndHalfPixelUnlessRaw) {
  KzTexture texture;
  texture.image.width = 64;
  texture.image.height = 16;
  std::array<QuadVertex, 4> v{};
  v[0] = {10, 20, 0, 1, 0, 0, 0.5f, 0.25f};
  // The stretch comes before the half pixel: 10 * 1.25 - 0.5 = 12 and 20 * 2 - 0.5 = 39.5.
  FinishQuadVertices(v.data(), 1, kAnchorTopLeft, 1.25f, 2.0f, texture);
  EXPECT_FLOAT_EQ(v[0].x, 12.0f);
  EXPECT_FLOAT_EQ(v[0].y, 39.5f);
  EXPECT_FLOAT_EQ(v[0].u, 0.5f);

  // The vertices are changed in place, so the input is written again before the raw case, which
  // skips both the stretch and the half pixel.
  v[0] = {10, 20, 0, 1, 0, 0, 0.5f, 0.25f};
  FinishQuadVertices(v.data(), 1, kSpriteRawPosition, 1.25f, 2.0f, texture);
  EXPECT_FLOAT_EQ(v[0].x, 10.0f);
  EXPECT_FLOAT_EQ(v[0].y, 20.0f);

  // Creation flags with bits 0 and 1 set: texel coordinates.
  texture.creation_flags = 0x3;
  // The coordinates are still 0.5 and 0.25 from the call above and are now multiplied by the image
  // size: 0.5 * 64 = 32 and 0.25 * 16 = 4.
  FinishQuadVertices(v.data(), 1, kSpriteRawPosition, 1.0f, 1.0f, texture);
  EXPECT_FLOAT_EQ(v[0].u, 32.0f);
  EXPECT_FLOAT_EQ(v[0].v, 4.0f);
}

}  // namespace
}  // namespace kwal
