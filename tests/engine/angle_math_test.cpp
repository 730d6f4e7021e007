/*
 * Checks the 16-bit angle functions, where 65536 units make a full turn, against the standard
 * library and against angles known by hand. Sine, cosine and the two-argument arc tangent are
 * swept over every angle, since there are few enough to try them all. Inverse functions are mostly
 * allowed one unit of rounding, while limits and special inputs must come out exactly.
 */
#include "engine/angle_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math_test_helpers.h"

namespace kwal {
namespace {

using testing::AngleDistance;

struct TrigCase {
  Angle16 angle;
  float sine;
  float cosine;
};

TEST(AngleMath, SineAndCosineAtTheQuarterTurns) {
  const TrigCase cases[] = {
      {0x0000, 0.0f, 1.0f},
      {0x4000, 1.0f, 0.0f},
      {0x8000, 0.0f, -1.0f},
      {0xC000, -1.0f, 0.0f},
  };
  for (const TrigCase& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_NEAR(KzSin(c.angle), c.sine, 1e-7f);
    EXPECT_NEAR(KzCos(c.angle), c.cosine, 1e-7f);
  }
  // The peaks must be exactly 1 or -1, which the tolerance above would not prove.
  EXPECT_EQ(KzSin(0x4000), 1.0f);
  EXPECT_EQ(KzCos(0), 1.0f);
  EXPECT_EQ(KzCos(0x8000), -1.0f);
}

TEST(AngleMath, SineAndCosineFollowTheCircleAtEveryAngle) {
  for (int angle = 0; angle < 65536; ++angle) {
    const double radians = angle * 2.0 * std::numbers::pi / 65536.0;
    ASSERT_NEAR(KzSin(static_cast<Angle16>(angle)), std::sin(radians), 5e-7) << angle;
    ASSERT_NEAR(KzCos(static_cast<Angle16>(angle)), std::cos(radians), 5e-7) << angle;
  }
}

TEST(AngleMath, CosineIsEvenOnTheSignedAngle) {
  // Negating wraps in 16 bits: 0x1234 becomes 0xEDCC, and 0x9000 becomes 0x7000.
  for (int angle : {0x1234, 0x4000, 0x7FFF, 0x9000}) {
    EXPECT_EQ(KzCos(static_cast<Angle16>(angle)), KzCos(static_cast<Angle16>(-angle))) << angle;
  }
}

// Both poles give the same positive, finite value, so the result does not tell which pole it was.
TEST(AngleMath, TangentIsTheLargestFloatAtRightAngles) {
  EXPECT_EQ(KzTan(0x4000), kKzFloatMax);
  EXPECT_EQ(KzTan(0xC000), kKzFloatMax);
  EXPECT_EQ(kKzFloatMax, 3.4028235e38f);
}

TEST(AngleMath, TangentAwayFromThePoles) {
  EXPECT_EQ(KzTan(0), 0.0f);
  EXPECT_NEAR(KzTan(0x2000), 1.0f, 1e-6f);
  EXPECT_NEAR(KzTan(0x6000), -1.0f, 1e-6f);
  EXPECT_NEAR(KzTan(0xA000), 1.0f, 1e-6f);
  // 0x1000 is 22.5 degrees, half the field of view, and its cotangent is 1 + sqrt 2.
  EXPECT_NEAR(1.0f / KzTan(0x1000), 2.4142135f, 1e-6f);  // the camera's 45-degree field of view
  // The angle is reduced in single precision, so near a pole the error grows
  // with the slope 1 + tan^2.
  for (int angle = 0; angle < 65536; angle += 97) {
    // Steps of 97 never land on 0x4000 or 0xC000, where the function returns its limit instead of
    // a tangent.
    const double expected = std::tan(angle * 2.0 * std::numbers::pi / 65536.0);
    ASSERT_NEAR(KzTan(static_cast<Angle16>(angle)), expected, 5e-7 * (1.0 + expected * expected)) << angle;
  }
}

struct Atan2Case {
  float a, b;
  Angle16 expected;
};

// The first argument is the sine side and the second the cosine side. Two zeros have no direction
// and give 0, and a negative zero counts as zero.
TEST(AngleMath, Atan2OfTheAxesAndDiagonals) {
  const Atan2Case cases[] = {
      {0, 0, 0},      {0, 1, 0},          {1, 0, 0x4000},     {0, -1, 0x8000}, {-1, 0, 0xC000},
      {1, 1, 0x2000}, {1, -1, 0x6000},    {-1, -1, 0xA000},   {-1, 1, 0xE000}, {5, 0, 0x4000},
      {-0.0f, 1, 0},  {0, -0.5f, 0x8000}, {-2.5f, 0, 0xC000},
  };
  for (const Atan2Case& c : cases) {
    EXPECT_EQ(KzAtan2(c.a, c.b), c.expected) << c.a << ", " << c.b;
  }
}

TEST(AngleMath, Atan2InvertsSineAndCosineInEveryRegion) {
  for (int angle = 0; angle < 65536; ++angle) {
    const double radians = angle * 2.0 * std::numbers::pi / 65536.0;
    // Two lengths show that only the ratio of the arguments matters.
    for (double length : {1.0, 250.0}) {
      const Angle16 result = KzAtan2(static_cast<float>(length * std::sin(radians)),
                                     static_cast<float>(length * std::cos(radians)));
      ASSERT_LE(AngleDistance(result, angle), 1) << angle;
    }
  }
}

// Half gives 30 and 60 degrees: 65536 / 12 is 5461.33, or 0x1555, and 65536 / 6 is 10922.67, or
// 0x2AAB. Inputs beyond 1 or -1 are held at the limit.
TEST(AngleMath, ArcSineAndArcCosine) {
  const struct {
    float x;
    Angle16 asin, acos;
  } cases[] = {
      {0.0f, 0x0000, 0x4000}, {1.0f, 0x4000, 0x0000}, {-1.0f, 0xC000, 0x8000},
      {0.5f, 0x1555, 0x2AAB}, {1.5f, 0x4000, 0x0000}, {-1.5f, 0xC000, 0x8000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_LE(AngleDistance(KzAsin(c.x), c.asin), 1);
    EXPECT_LE(AngleDistance(KzAcos(c.x), c.acos), 1);
  }
  EXPECT_EQ(KzAcos(1.5f), 0);
  EXPECT_EQ(KzAcos(-1.5f), 0x8000);
}

TEST(AngleMath, AtanOutsideTheUnitInterval) {
  // atan 1000 is a quarter turn less 10.43 units.
  EXPECT_LE(AngleDistance(KzAtan(1000.0f), 0x4000 - 10), 1);
  EXPECT_LE(AngleDistance(KzAtan(-1000.0f), 0xC000 + 10), 1);
  EXPECT_LE(AngleDistance(KzAtan(std::sqrt(3.0f)), 0x2AAB), 1);  // 60 degrees
  EXPECT_EQ(KzAtan(std::nanf("")), 0);                           // garbage in must not be undefined behaviour
}

// The difference is cut to 16 signed bits: 0x0001 - 0xFFFF is -65534, which wraps to 2. Whole
// turns drop out, and an exact half turn comes out negative.
TEST(AngleMath, AngleDiffIsTheShortSignedDifference) {
  const struct {
    std::int32_t a, b;
    std::int16_t expected;
  } cases[] = {
      {0x0001, 0xFFFF, 2}, {0xFFFF, 0x0001, -2}, {0x8000, 0, -32768}, {0x12345, 0x2345, 0}, {100, 300, -200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AngleDiff(c.a, c.b), c.expected);
    EXPECT_EQ(AngleDiff16(c.a, c.b), c.expected);
  }
}

// FloatSin takes radians, unlike the functions above.
TEST(AngleMath, FloatSineAndSquareRoot) {
  EXPECT_FLOAT_EQ(FloatSin(static_cast<float>(std::numbers::pi / 6)), 0.5f);
  EXPECT_EQ(FloatSqrt(16.0f), 4.0f);
  EXPECT_EQ(FloatSqrtOf(2.25f), 1.5f);
}

}  // namespace
}  // namespace kwal
