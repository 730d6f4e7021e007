/*
 * Computes exponentials and logarithms by splitting off a power of two: KzExp hands it to KzLdexp,
 * while KzLog gathers it as multiples of ln 2. KzPow squares repeatedly for whole exponents and
 * goes through KzLog and KzExp for the rest. Nothing is kept between calls.
 */
#include "engine/scalar_math.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/angle_math.h"
#include "engine/float_to_int.h"

namespace kwal {
namespace {

constexpr float kLn2 = 0.6931472f;

}  // namespace

float KzLdexp(std::int32_t n, float x) {
  if (x == 0.0f || std::isnan(x)) return 0.0f;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t sign = bits & 0x80000000u;
  std::int64_t exponent = (bits >> 23) & 0xFF;
  std::uint32_t mantissa = bits & 0x7FFFFFu;
  if (exponent == 0xFF) return x;  // already infinite
  if (exponent == 0) {
    // A denormal has no hidden bit; normalise it so that moving the exponent
    // field keeps its value.
    exponent = 1;
    // Ends because zero was returned above, so some mantissa bit is set.
    while ((mantissa & 0x800000u) == 0) {
      mantissa <<= 1;
      --exponent;
    }
    mantissa &= 0x7FFFFFu;
  }
  exponent += n;
  if (exponent >= 0xFF) return std::bit_cast<float>(sign | 0x7F800000u);
  if (exponent <= 0) {
    const std::int64_t shift = 1 - exponent;
    // Low bits are cut off, not rounded. From 24 on, the 24-bit significand is gone, and a shift
    // of 32 or more would be undefined.
    const std::uint32_t denormal = shift >= 24 ? 0 : (mantissa | 0x800000u) >> shift;
    return std::bit_cast<float>(sign | denormal);
  }
  return std::bit_cast<float>(sign | static_cast<std::uint32_t>(exponent) << 23 | mantissa);
}

float KzExp(float x) {
  // e^x = 2^b e^a with |a| <= ln 2 / 2; e^a by a Pade form in a^2.
  const std::int32_t b = TruncateToInt32(std::round(x / kLn2));
  const float a = x - static_cast<float>(b) * kLn2;
  const float c = a * a;
  const float d = c / (6.0f + c / (10.0f + c / 14.0f));
  return KzLdexp(b, (2.0f + d + a) / (2.0f + d - a));
}

float KzLog(float x) {
  if (x <= 0.0f) return 0.0f;
  // Neither would ever leave the reduction or the series below.
  if (std::isnan(x) || std::isinf(x)) return x;
  float offset = 0.0f;
  // For example, 8 is halved three times to 1, leaving offset at 3 ln 2 and e at 0.
  while (x >= 2.0f) {
    x *= 0.5f;
    offset += kLn2;
  }
  while (x < 1.0f) {
    x *= 2.0f;
    offset -= kLn2;
  }
  // ln x = 2 (e + e^3/3 + e^5/5 + ...) with e = (x - 1) / (x + 1) below 1/3.
  const float e = (x - 1.0f) / (x + 1.0f);
  const float e2 = e * e;
  float power = e;
  float sum = offset;
  for (int k = 0;; ++k) {
    const float next = sum + 2.0f * power / static_cast<float>(2 * k + 1);
    // Stops once a term is too small to change the float sum.
    if (next == sum) break;
    sum = next;
    power *= e2;
  }
  return sum;
}

float KzPow(float x, float y) {
  if (x == 0.0f) return y <= 0.0f ? 1.0f : 0.0f;
  if (y == std::trunc(y)) {
    float base = y < 0.0f ? 1.0f / x : x;
    std::uint32_t count = static_cast<std::uint32_t>(TruncateToInt32(std::fabs(y)));
    float result = 1.0f;
    // One squaring per bit of count: for y = 5 (binary 101) the result is x times x^4. This path
    // also serves negative bases.
    while (count != 0) {
      if ((count & 1) != 0) result *= base;
      base *= base;
      count >>= 1;
    }
    return result;
  }
  return x > 0.0f ? KzExp(y * KzLog(x)) : 0.0f;
}

float KzInvSqrt(float x) { return x == 0.0f ? kKzFloatMax : 1.0f / FloatSqrt(x); }

float WeightedAverage(float average, float sample, std::int32_t n) {
  // n counts the samples before this one: average 4, n 3 and sample 8 give 20 / 4 = 5.
  return (average * static_cast<float>(n) + sample) / static_cast<float>(n + 1);
}

void KzCopyBytes(std::size_t n, const void* source, void* destination) {
  if (n != 0) std::memmove(destination, source, n);
}

void KzCopyWords(void* destination, const void* source, std::size_t n) {
  // The destination comes first here but last in KzCopyBytes. An n of 10 copies 8 bytes.
  KzCopyBytes(n / 4 * 4, source, destination);
}

}  // namespace kwal
