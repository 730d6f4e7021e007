/*
 * Checks the conversions from direction vectors and rotation matrices to 16-bit angles, and from a
 * matrix to a quaternion. The matrix functions take no matrix argument: they read the current one
 * on the matrix stack, so a test first builds a rotation there and then converts it back. The
 * fixture sets up the math table and the stacks before each test. Angles may be off by a unit or
 * two, because the way through floats and back rounds.
 */
#include "engine/direction_angles.h"

#include <gtest/gtest.h>

#include "engine/math_table.h"
#include "engine/math_test_helpers.h"
#include "engine/matrix_stack.h"
#include "engine/quaternion.h"

namespace kwal {
namespace {

using testing::AngleDistance;

class DirectionAngles : public ::testing::Test {
 protected:
  void SetUp() override {
    InitMathTable();
    KzInitMatrixStacks();
  }
};

// Yaw is measured from +z towards +x, and pitch against the horizontal length. In the last row
// that length is 3 x sqrt 2, the same as the drop, so the pitch is 45 degrees, 0x2000.
TEST_F(DirectionAngles, YawAndPitchOfDirections) {
  const struct {
    float x, y, z;
    std::int32_t yaw, pitch;
  } cases[] = {
      {0, 0, 1, 0, 0},
      {1, 0, 0, 0x4000, 0},
      {0, 0, -1, -0x8000, 0},  // behind: cosine negative, half turn added back
      {-1, 0, 0, -0x4000, 0},  // written sign-extended
      {0, -1, 1, 0, 0x2000},   // down is positive
      {0, 1, -1, -0x8000, -0x2000},
      {-1, -1, 0, -0x4000, 0x2000},  // sine octant with a negative sine
      {0, -1, 0, 0, 0x4000},
      {3, -3 * 1.4142135f, 3, 0x2000, 0x2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.z);
    const YawPitch angles = VecToYawPitch(c.x, c.y, c.z);
    EXPECT_LE(AngleDistance(angles.yaw, c.yaw), 1);
    // Yaw must already be a signed 16-bit value in its wider type: -0x4000 passes, 0xC000 would
    // not.
    EXPECT_EQ(angles.yaw, static_cast<std::int16_t>(angles.yaw));
    EXPECT_LE(AngleDistance(angles.pitch, c.pitch), 1);
  }
}

TEST_F(DirectionAngles, StraightDownIsJustUnderAQuarterTurn) {
  // The tiny z leaves the direction about 0.0001 radians short of vertical, which is roughly one
  // unit below 0x4000.
  const YawPitch angles = VecToYawPitch(0, -1, 0.0001f);
  EXPECT_EQ(angles.yaw, 0);
  EXPECT_LT(angles.pitch, 0x4000);
  EXPECT_GT(angles.pitch, 0x3FF0);
}

// The variants share one signature, so a table of function pointers can drive them. KzAtan2(-1,
// -1) is 0xA000, which reads as -0x6000 when signed.
TEST_F(DirectionAngles, TheThreeVariants) {
  const struct {
    AnglePair (*convert)(float, float, float);
    float x, y, z;
    std::int32_t first, second;
  } cases[] = {
      {VecToAnglesXFromZ, 1, 0, 1, 0, 0x2000},   {VecToAnglesXFromZ, 0, -1, 0, 0x4000, 0},
      {VecToAnglesXFromZ, 0, 1, -1, -0x6000, 0},  // KzAtan2(-1, -1)
      {VecToAnglesYFromX, 1, 1, 0, 0, 0x2000},   {VecToAnglesYFromX, 0, 0, -1, 0x4000, 0},
      {VecToAnglesXFromY, -1, 1, 0, 0, 0x2000},  {VecToAnglesXFromY, 0, 0, 1, 0x4000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.z);
    const AnglePair angles = c.convert(c.x, c.y, c.z);
    EXPECT_LE(AngleDistance(angles.first, c.first), 1);
    EXPECT_LE(AngleDistance(angles.second, c.second), 1);
  }
}

TEST_F(DirectionAngles, MatrixAnglesYXZRoundTrip) {
  // The middle angle stays short of a quarter turn, 0x4000, either way. At a quarter turn the
  // outer two would turn about the same axis and could not be told apart.
  for (int x : {-0x3000, -0x0800, 0, 0x1234, 0x3800}) {
    for (int y : {0, 0x2000, 0x5000, 0x9000, 0xC123, 0xF000}) {
      for (int z : {0, 0x1000, 0x7000, 0xB000}) {
        // Each rotation multiplies onto the current matrix, so without this the cases would pile
        // up.
        KzLoadIdentity();
        KzRotateY(static_cast<Angle16>(y));
        KzRotateX(static_cast<Angle16>(x));
        KzRotateZ(static_cast<Angle16>(z));
        const EulerAngles angles = MatrixToAnglesYXZ();
        ASSERT_LE(AngleDistance(angles.x, x), 2) << x << " " << y << " " << z;
        ASSERT_LE(AngleDistance(angles.y, y), 2) << x << " " << y << " " << z;
        ASSERT_LE(AngleDistance(angles.z, z), 2) << x << " " << y << " " << z;
      }
    }
  }
}

TEST_F(DirectionAngles, MatrixAnglesZYXRoundTrip) {
  for (int x : {0, 0x1000, 0x6000, 0xA000, 0xE123}) {
    // In this order y is the middle angle, so y is the one kept short of a quarter turn.
    for (int y : {-0x3000, -0x0800, 0, 0x1234, 0x3800}) {
      for (int z : {0, 0x2000, 0x5000, 0x9000, 0xF000}) {
        LoadRotationZYX(static_cast<Angle16>(x), static_cast<Angle16>(y), static_cast<Angle16>(z));
        const EulerAngles angles = MatrixToAnglesZYX();
        ASSERT_LE(AngleDistance(angles.x, x), 2) << x << " " << y << " " << z;
        ASSERT_LE(AngleDistance(angles.y, y), 2) << x << " " << y << " " << z;
        ASSERT_LE(AngleDistance(angles.z, z), 2) << x << " " << y << " " << z;
      }
    }
  }
}

// With y at a quarter turn, x and z turn about one axis and only their combination is fixed. The
// answer expected has z at 0 and the whole turn in x.
TEST_F(DirectionAngles, MatrixAnglesZYXLookingAlongTheAxis) {
  LoadRotationZYX(0x1000, 0x4000, 0);
  const EulerAngles angles = MatrixToAnglesZYX();
  EXPECT_EQ(angles.y, 0x4000);
  EXPECT_LE(AngleDistance(angles.x, 0x1000), 1);
  EXPECT_EQ(angles.z, 0);
}

TEST_F(DirectionAngles, LoadRotationStartsFromTheIdentity) {
  // Leaves a translation behind that must not survive the load.
  KzTranslate(5, 6, 7);
  LoadRotationZYX(0, 0, 0);
  EXPECT_TRUE(testing::SameBits(*KzGetCurrentMatrix(), kIdentityMatrix));
}

// Lengths must not matter, so some pairs differ in length. In the last row a negative number under
// the root would give NaN instead of 0.
TEST_F(DirectionAngles, AngleBetweenVectors) {
  const struct {
    Vec3 u, v;
    Angle16 expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0x4000},
      {{1, 0, 0}, {-2, 0, 0}, 0x8000},
      {{1, 1, 0}, {3, 0, 0}, 0x2000},
      {{0.3f, 0.7f, 1.1f}, {0.3f, 0.7f, 1.1f}, 0},
      // Parallel, but |u|^2 |v|^2 - (u.v)^2 rounds below zero.
      {{0.3f, 0.7f, 1.1f}, {0.3f * 0.1274f, 0.7f * 0.1274f, 1.1f * 0.1274f}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_LE(AngleDistance(AngleBetweenVectors(c.u, c.v), c.expected), 1);
  }
}

// This is the squared cosine with the sign of the dot product. In the first line the dot product
// is 2 and the squared lengths are 2 and 4, so the result is 4 / 8 = 0.5.
TEST_F(DirectionAngles, SignedCosSquared) {
  EXPECT_FLOAT_EQ(SignedCosSquared({1, 1, 0}, {2, 0, 0}), 0.5f);
  EXPECT_FLOAT_EQ(SignedCosSquared({-1, 1, 0}, {2, 0, 0}), -0.5f);
  EXPECT_EQ(SignedCosSquared({0, 1, 0}, {2, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(SignedCosSquared({0, 0, -3}, {0, 0, 1}), -1.0f);
}

// A turn by t about a unit axis gives the axis times sin(t/2), with w = cos(t/2). For 0x5555, a
// third of a turn, the half angle is 60 degrees, so w is 0.5 and each axis part is 0.866 x 0.577 =
// 0.5. The half turns have w = 0, so dividing by w cannot work there, and each axis gets its own
// case.
TEST_F(DirectionAngles, QuaternionOfRotations) {
  const float r = 0.70710678f;
  const struct {
    const char* name;
    Angle16 angle;
    Vec3 axis;
    Quaternion expected;
  } cases[] = {
      {"none", 0, {0, 0, 1}, {0, 0, 0, 1}},
      {"quarter about z", 0x4000, {0, 0, 1}, {0, 0, r, r}},
      {"quarter about x", 0x4000, {1, 0, 0}, {r, 0, 0, r}},
      {"half about x", 0x8000, {1, 0, 0}, {1, 0, 0, 0}},
      {"half about y", 0x8000, {0, 1, 0}, {0, 1, 0, 0}},
      {"half about z", 0x8000, {0, 0, 1}, {0, 0, 1, 0}},
      {"third about a diagonal", 0x5555, {0.57735027f, 0.57735027f, 0.57735027f}, {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KzLoadIdentity();
    KzRotateAxis(c.angle, c.axis);
    Quaternion q;
    QuaternionFromCurrentMatrix(&q);
    // The negated quaternion would describe the same rotation, but these checks also fix the sign.
    EXPECT_NEAR(q.x, c.expected.x, 3e-5f);
    EXPECT_NEAR(q.y, c.expected.y, 3e-5f);
    EXPECT_NEAR(q.z, c.expected.z, 3e-5f);
    EXPECT_NEAR(q.w, c.expected.w, 3e-5f);
  }
}

}  // namespace
}  // namespace kwal
