// The swizzle tables and the swizzled texel order.
#include "render3d/texture_swizzle.h"

#include <gtest/gtest.h>

#include <set>

namespace kwal {
namespace {

TEST(SwizzleTables, MapPowersOfTwoToExponentsAndSpreadBits) {
  KzInitSwizzleTables();
  EXPECT_EQ(SwizzleExponent(1), 0);
  EXPECT_EQ(SwizzleExponent(256), 8);
  EXPECT_EQ(SwizzleExponent(2048), 11);
  EXPECT_EQ(SwizzleExponent(3), -1);
  // The exponents end at 2048, so 4096 gives -1 although it is a power of two, just as 3 does.
  EXPECT_EQ(SwizzleExponent(4096), -1);
  EXPECT_EQ(SwizzleSpread(0), 0u);
  EXPECT_EQ(SwizzleSpread(1), 1u);
  EXPECT_EQ(SwizzleSpread(2), 4u);
  // Bit n moves to bit 2n, which leaves room for the other coordinate: binary 11 becomes 101, and
  // bit 11 of 2048 becomes bit 22.
  EXPECT_EQ(SwizzleSpread(3), 5u);
  EXPECT_EQ(SwizzleSpread(2048), 1u << 22);
}

TEST(SwizzledTexelIndex, InterleavesXAndYInASquare) {
  EXPECT_EQ(SwizzledTexelIndex(0, 0, 4, 4), 0u);
  EXPECT_EQ(SwizzledTexelIndex(1, 0, 4, 4), 1u);
  EXPECT_EQ(SwizzledTexelIndex(0, 1, 4, 4), 2u);
  EXPECT_EQ(SwizzledTexelIndex(1, 1, 4, 4), 3u);
  EXPECT_EQ(SwizzledTexelIndex(2, 0, 4, 4), 4u);
  // x = 3 spreads to 5, y = 3 spreads to 5 and moves up one bit to 10; together they give 15.
  EXPECT_EQ(SwizzledTexelIndex(3, 3, 4, 4), 15u);
}

TEST(SwizzledTexelIndex, PutsWholeSquaresOfARectangleOneAfterAnother) {
  struct Shape {
    uint32_t width, height;
  };
  for (const Shape shape : {Shape{8, 2}, Shape{2, 8}, Shape{16, 4}}) {
    std::set<uint32_t> seen;
    for (uint32_t y = 0; y < shape.height; ++y) {
      for (uint32_t x = 0; x < shape.width; ++x)
        seen.insert(SwizzledTexelIndex(x, y, shape.width, shape.height));
    }
    // As many different indices as texels, with the highest one below the count, means that no
    // index is shared or skipped.
    EXPECT_EQ(seen.size(), shape.width * shape.height);
    EXPECT_EQ(*seen.rbegin(), shape.width * shape.height - 1);
  }
  // The second 2 x 2 square of an 8 x 2 texture starts at index 4.
  EXPECT_EQ(SwizzledTexelIndex(2, 0, 8, 2), 4u);
  // Position (1, 1) within the second square adds 3 to its start at 4.
  EXPECT_EQ(SwizzledTexelIndex(3, 1, 8, 2), 7u);
}

}  // namespace
}  // namespace kwal
