/*
 * Draws rectangles, native-size textures, shades and free quads through the fixture's capturing
 * backend and compares the recorded fields with the arguments. Rectangles land in the sprite list
 * and free quads in the quad list, so a test reads the list its draw feeds. A drawing test
 * acquires the mask or the system sheet first and releases it at its end. The interpolation tests
 * need no texture and check returned values only.
 */
#include "render2d/sheet_rects.h"

#include <gtest/gtest.h>

#include "render2d/sheet_fixture.h"
#include "render2d/sheet_lerp.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"

namespace kwal::testing {
namespace {

using SheetRectsTest = SheetTest;

TEST_F(SheetRectsTest, ARectangleIsOneSpriteWithItsCornersUVsColourAndAnchor) {
  AcquireSystemMask();
  // Position, size, depth and UVs all differ, so two swapped parameters would fail a comparison.
  DrawTextureRectUV(0x80402010, SystemMaskTexture(), 10, 20, 0.25f, 30, 40, 0x8015, 0.1f, 0.2f, 0.3f, 0.4f);
  ASSERT_EQ(sprites().size(), 1u);
  const DrawnSprite& s = sprites()[0];
  EXPECT_EQ(s.texture, kSystemMaskTexture);
  EXPECT_EQ(s.x, 10);
  EXPECT_EQ(s.y, 20);
  EXPECT_EQ(s.w, 30);
  EXPECT_EQ(s.h, 40);
  EXPECT_FLOAT_EQ(s.u0, 0.1f);
  EXPECT_FLOAT_EQ(s.v0, 0.2f);
  EXPECT_FLOAT_EQ(s.u1, 0.3f);
  EXPECT_FLOAT_EQ(s.v1, 0.4f);
  EXPECT_EQ(s.argb, 0x80402010u);
  EXPECT_EQ(s.depth, 0.25f);
  EXPECT_EQ(s.flags, 0x8015u);

  backend_.Clear();
  DrawTextureNative(SystemMaskTexture(), 1, 2, 0.5f, 0.5f, 10);
  ASSERT_EQ(sprites().size(), 1u);
  EXPECT_EQ(sprites()[0].w, static_cast<float>(KzTextureGetWidth(SystemMaskTexture())));
  // An alpha of 0.5 gives 127.5, cut to 127 = 0x7F, over plain white.
  EXPECT_EQ(sprites()[0].argb, 0x7FFFFFFFu);
  ReleaseSystemMask();
}

TEST_F(SheetRectsTest, ANullTextureDrawsNothing) {
  DrawTextureRect(0xFFFFFFFF, nullptr, 0, 0, 0.5f, 10, 10, 5);
  DrawTextureNative(nullptr, 0, 0, 0.5f, 1.0f, 5);
  const QuadPoint points[4] = {};
  DrawTextureQuad(nullptr, points, points, 0xFFFFFFFF, 0.5f, 4);
  DrawSystemMaskRect(0xFF000000, 0, 0, 0.5f, 10, 10);  // mask not acquired
  EXPECT_TRUE(sprites().empty());
  EXPECT_TRUE(backend_.quads.empty());
}

TEST_F(SheetRectsTest, AlphaFactorsBecomeTruncatedBytes) {
  EXPECT_EQ(AlphaByte(0.5f), 127u);
  EXPECT_EQ(AlphaByte(1.0f), 255u);
  EXPECT_EQ(AlphaByte(0.0f), 0u);
  // Factors are held to 0 to 1 first: 1.5 would otherwise give 382, which does not fit a byte.
  EXPECT_EQ(AlphaByte(1.5f), 255u);
  EXPECT_EQ(AlphaByte(-0.5f), 0u);
  EXPECT_EQ(WhiteWithAlpha(0.5f), 0x7FFFFFFFu);

  AcquireSystemSheet();
  // Acquiring the system sheet alone is enough for the shade to find the mask texture.
  DrawSystemShadeRect(5, 6, 0.5f, 100, 50, 0.5f);
  ASSERT_EQ(sprites().size(), 1u);
  EXPECT_EQ(sprites()[0].texture, kSystemMaskTexture);
  EXPECT_EQ(sprites()[0].argb, 0x7F000000u);
  EXPECT_EQ(sprites()[0].flags, 5u);
  ReleaseSystemSheet();
}

TEST_F(SheetRectsTest, AFreeQuadIsQueuedWithItsAlphaApartAndAnOpaqueColour) {
  AcquireSystemMask();
  const QuadPoint points[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  const QuadPoint uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // The colour's alpha byte 0x40 is split off as 64 / 255 and the stored colour gets 0xFF in its
  // place. The 3 goes into the vertex count, yet the fourth corner is still filled in.
  DrawTextureQuad(SystemMaskTexture(), points, uvs, 0x40123456, 0.75f, 3);
  ASSERT_EQ(backend_.quads.size(), 1u);
  const QuadBlock& block = backend_.quads[0];
  EXPECT_EQ(block.texture, SystemMaskTexture());
  EXPECT_EQ(block.corners[3].x, 7);
  EXPECT_EQ(block.corners[3].y, 8);
  EXPECT_EQ(block.corners[2].v, 1);
  EXPECT_FLOAT_EQ(block.alpha, 64.0f / 255.0f);
  EXPECT_EQ(block.colour, 0xFF123456u);
  EXPECT_EQ(block.vertex_count, 3);
  EXPECT_EQ(block.flags, 0u);
  EXPECT_EQ(block.depth, 0.75f);
  ReleaseSystemMask();
}

TEST(SheetLerpTest, IntegersTruncateTowardZeroAndColoursLerpPerChannel) {
  EXPECT_EQ(LerpInt(0, 10, 0.55f), 5);
  EXPECT_EQ(LerpInt(0, -10, 0.55f), -5);
  EXPECT_FLOAT_EQ(LerpFloat(2, 4, 0.25f), 2.5f);
  const ArgbChannels channels = UnpackArgb(0x80FF4001);
  EXPECT_EQ(channels.alpha, 0x80);
  EXPECT_EQ(channels.red, 0xFF);
  EXPECT_EQ(channels.green, 0x40);
  EXPECT_EQ(channels.blue, 0x01);

  SpriteKey pair[2];
  pair[0] = {0, 10, 0.5f, {1, 2, 3, 4}, 0x00FF0000};
  pair[1] = {100, 20, 0.5f, {3, 4, 5, 6}, 0xFF0000FF};
  SpriteKey out;
  EXPECT_EQ(LerpSpriteKeys(pair, 0.5f, &out), &out);
  EXPECT_FLOAT_EQ(out.x, 50);
  EXPECT_FLOAT_EQ(out.y, 15);
  EXPECT_FLOAT_EQ(out.extra[3], 5);
  // Alpha rises from 0 to 255 and red falls from 255 to 0; both meet at 127.5, cut to 0x7F.
  EXPECT_EQ(out.argb, 0x7F7F007Fu);
  // Past the end the channels are held to a byte.
  LerpSpriteKeys(pair, 2.0f, &out);
  // Alpha and blue reach 510 and are held to 255; red reaches -255 and is held to 0.
  EXPECT_EQ(out.argb, 0xFF0000FFu);
}

TEST(SheetLerpTest, TheBezierPointRunsFromTheFirstToTheLastControlPoint) {
  const CurvePoint control[4] = {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 1}};
  const CurvePoint start = EvalBezier3(control, 0);
  const CurvePoint middle = EvalBezier3(control, 0.5f);
  const CurvePoint end = EvalBezier3(control, 1);
  EXPECT_FLOAT_EQ(start.x, 0);
  // At one half the weights are 1/8, 3/8, 3/8 and 1/8: x is 37.5 + 12.5, y is 37.5 + 37.5.
  EXPECT_FLOAT_EQ(middle.x, 50);
  EXPECT_FLOAT_EQ(middle.y, 75);
  EXPECT_FLOAT_EQ(middle.z, 0.125f);
  EXPECT_FLOAT_EQ(end.x, 100);
  EXPECT_FLOAT_EQ(end.z, 1);

  CurveKey curve;
  for (int i = 0; i < 4; ++i) curve.control[i] = control[i];
  curve.extra_ab[0] = 1;   // first start
  curve.extra_ab[2] = 3;   // first end
  curve.extra_cd[1] = 10;  // fourth start
  curve.extra_cd[3] = 20;  // fourth end
  curve.start_argb = 0xFF000000;
  curve.end_argb = 0x00000000;
  SpriteKey out;
  // Only the position follows the curve. The extras and the colour run straight from start to end,
  // so 1 to 3 gives 2 and alpha 255 to 0 gives 127.
  LerpSpriteKeysOnCurve(curve, 0.5f, &out);
  EXPECT_FLOAT_EQ(out.y, 75);
  EXPECT_FLOAT_EQ(out.extra[0], 2);
  EXPECT_FLOAT_EQ(out.extra[3], 15);
  EXPECT_EQ(out.argb >> 24, 127u);
}

}  // namespace
}  // namespace kwal::testing
