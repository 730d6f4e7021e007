/*
 * Checks the engine's scalar functions at ordinary values and at the edges where they part from
 * the C library: pow and log give plain numbers for arguments outside their domain, and ldexp
 * turns NaN into zero. Curves are compared with double-precision results within a tolerance, edge
 * values exactly. The copy helpers are run one after the other on the same buffer, so the second
 * check builds on the first.
 */
#include "engine/scalar_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/angle_math.h"

namespace kwal {
namespace {

TEST(ScalarMath, PowCases) {
  const struct {
    float x, y, expected;
  } cases[] = {
      {-8.0f, 1.0f / 3.0f, 0.0f},  // negative base, fractional exponent
      {2.0f, -2.0f, 0.25f},       {2.0f, 10.0f, 1024.0f}, {-3.0f, 3.0f, -27.0f}, {0.0f, 0.0f, 1.0f},
      {0.0f, -1.0f, 1.0f},        {0.0f, 2.0f, 0.0f},     {5.0f, 0.0f, 1.0f},    {9.0f, 0.5f, 3.0f},
  };
  for (const auto& c : cases) {
    // The tolerance is relative above 1 and absolute below: 1024 may be off by about 0.01, 0.25 by
    // 0.00001.
    EXPECT_NEAR(KzPow(c.x, c.y), c.expected, 1e-5f * std::fmax(1.0f, std::fabs(c.expected)))
        << c.x << "^" << c.y;
  }
}

TEST(ScalarMath, LogCases) {
  // Zero and negative arguments give 0, where std::log would give minus infinity and NaN.
  EXPECT_EQ(KzLog(0.0f), 0.0f);
  EXPECT_EQ(KzLog(-5.0f), 0.0f);
  EXPECT_EQ(KzLog(1.0f), 0.0f);
  for (float x : {1e-30f, 0.001f, 0.5f, 1.5f, 2.0f, 2.7182817f, 1000.0f, 3e35f}) {
    EXPECT_NEAR(KzLog(x), std::log(static_cast<double>(x)), 1e-4) << x;
  }
}

TEST(ScalarMath, LogOfInfinityAndNanReturns) {
  // Halving infinity or comparing NaN would never end the reduction loops.
  EXPECT_EQ(KzLog(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(KzLog(std::nanf(""))));
}

TEST(ScalarMath, ExpFollowsTheExponential) {
  EXPECT_EQ(KzExp(0.0f), 1.0f);
  for (float x = -80.0f; x < 80.0f; x += 0.73f) {
    const double expected = std::exp(static_cast<double>(x));
    // The tolerance scales with the result, since values run from about 1e-35 to 1e34 and a fixed
    // one would mean nothing at either end.
    ASSERT_NEAR(KzExp(x), expected, 1e-5 * expected) << x;
  }
  EXPECT_EQ(KzExp(200.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(KzExp(-200.0f), 0.0f);
}

TEST(ScalarMath, LdexpMovesTheExponentField) {
  // This is 2^-149, the smallest step of a float; the cases at -149 and -150 lie on either side of
  // it.
  const float smallest_denormal = std::numeric_limits<float>::denorm_min();
  const struct {
    std::int32_t n;
    float x, expected;
  } cases[] = {
      {3, 1.5f, 12.0f},
      {-1, 1.0f, 0.5f},
      {-5, -3.0f, -0.09375f},
      {-127, 1.0f, std::ldexp(1.0f, -127)},  // the hidden bit shifted into the mantissa
      {-149, 1.0f, smallest_denormal},
      {-150, 1.0f, 0.0f},
      {-150, -1.0f, -0.0f},
      {200, 1e30f, std::numeric_limits<float>::infinity()},
      {200, -1e30f, -std::numeric_limits<float>::infinity()},
      {1, smallest_denormal, 2.0f * smallest_denormal},  // a denormal keeps its value
      {149, smallest_denormal, 1.0f},
      {5, 0.0f, 0.0f},
      {5, std::nanf(""), 0.0f},
      {std::numeric_limits<std::int32_t>::max(), 1.0f, std::numeric_limits<float>::infinity()},
      {std::numeric_limits<std::int32_t>::min(), 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    const float result = KzLdexp(c.n, c.x);
    EXPECT_EQ(result, c.expected) << c.n << ", " << c.x;
    // -0.0f compares equal to 0.0f, so the sign of an underflowed result needs a check of its own.
    EXPECT_EQ(std::signbit(result), std::signbit(c.expected)) << c.n << ", " << c.x;
  }
}

TEST(ScalarMath, InverseSquareRoot) {
  // Zero gives the largest finite value instead of infinity.
  EXPECT_EQ(KzInvSqrt(0.0f), kKzFloatMax);
  EXPECT_EQ(KzInvSqrt(4.0f), 0.5f);
}

TEST(ScalarMath, WeightedAverageAddsOneSample) {
  EXPECT_EQ(WeightedAverage(10.0f, 20.0f, 1), 15.0f);
  EXPECT_EQ(WeightedAverage(0.0f, 7.0f, 0), 7.0f);
  // The third argument is the number of samples already in the average: (300 * 3 + 400) / 4 = 325.
  // With 0 the old average has no weight.
  EXPECT_EQ(WeightedAverage(300.0f, 400.0f, 3), 325.0f);
}

TEST(ScalarMath, CopyWordsCopiesWholeWordsOnly) {
  const unsigned char source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  unsigned char destination[8] = {};
  // The destination comes first here, but KzCopyBytes takes the size first and the destination
  // last.
  KzCopyWords(destination, source, 7);  // 7 bytes: one whole word
  const unsigned char expected[8] = {1, 2, 3, 4, 0, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(destination, expected, 8));
  // Fills in bytes 4 to 6, which the word copy left at zero; byte 7 must stay untouched.
  KzCopyBytes(7, source, destination);
  EXPECT_EQ(destination[6], 7);
  EXPECT_EQ(destination[7], 0);
}

}  // namespace
}  // namespace kwal
