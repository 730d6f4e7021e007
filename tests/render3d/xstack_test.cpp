// The fixed-depth matrix stack: order of application and the guard.
#include "render3d/xstack.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

// Treats the point as a row vector with a fourth component of 1, so row 3 of the matrix holds the
// translation.
Vec3 Apply(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

TEST(XStackTest, ALaterOperationActsBeforeTheEarlierOnes) {
  KzXStackInit();
  KzXStackTranslate(10, 0, 0);
  KzXStackRotateZ(1.5707964f);  // a quarter turn: x goes to y
  KzXStackScale(2, 2, 2);
  // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and then moved to (10, 2, 0).
  const Vec3 p = Apply(KzXStackCurrent(), {1, 0, 0});
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  KzXStackRelease();
}

TEST(XStackTest, PushOntoAFullStackAndPopFromAnEmptyOneAreIgnored) {
  KzXStackInit();
  EXPECT_FALSE(KzXStackPop());
  EXPECT_EQ(KzXStackCount(), 0);
  KzXStackTranslate(1, 2, 3);
  for (int i = 0; i < kXStackDepth; ++i) ASSERT_TRUE(KzXStackPush());
  // Changes only the current matrix; the pop must bring back the translation saved by the last
  // push, with z = 3.
  KzXStackIdentity();
  EXPECT_FALSE(KzXStackPush());
  EXPECT_EQ(KzXStackCount(), kXStackDepth);
  EXPECT_TRUE(KzXStackPop());
  EXPECT_EQ(KzXStackCurrent().m[3][2], 3.0f);
  // Reset empties the stack and also returns the current matrix to identity.
  KzXStackReset();
  EXPECT_EQ(KzXStackCount(), 0);
  EXPECT_EQ(KzXStackCurrent().m[3][2], 0.0f);
}

}  // namespace
}  // namespace kwal
