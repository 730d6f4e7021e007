#include "engine/angle_math.h"

#include <cmath>

#include "engine/float_to_int.h"

namespace kwal {
namespace {

Angle16 Wrap(std::int32_t angle) { return static_cast<Angle16>(static_cast<std::uint32_t>(angle)); }

}  // namespace

float KzSin(Angle16 angle) {
  // The tangent of half the angle converges fast on [-pi/4, pi/4]; the sine
  // follows from it as 2t / (t^2 + 1).
  const float half = static_cast<float>(angle) * kKzTwoPi / 65536.0f * 0.5f;
  const std::int32_t quadrant = TruncateToInt32(half / kKzHalfPi + 0.5f);
  const float r = half - static_cast<float>(quadrant) * kKzHalfPi;
  const float d = r * r;
  const float t = r / (1.0f - d / (3.0f - d / (5.0f - d / (7.0f - d / (9.0f - d / 11.0f)))));
  const float s = 2.0f * t / (t * t + 1.0f);
  return (quadrant & 1) != 0 ? -s : s;
}

float KzCos(Angle16 angle) {
  const std::int32_t magnitude = std::abs(static_cast<std::int32_t>(static_cast<std::int16_t>(angle)));
  return KzSin(Wrap(0x4000 - magnitude));
}

float KzTan(Angle16 angle) {
  if ((angle & 0x7FFF) == 0x4000) return kKzFloatMax;
  float r = static_cast<float>(angle) * kKzTwoPi / 65536.0f;
  const std::int32_t quadrant = TruncateToInt32(r / kKzHalfPi + 0.5f);
  r = r - static_cast<float>(quadrant) * kKzHalfPi;
  const float d = r * r;
  const float t = r / (1.0f - d / (3.0f - d / (5.0f - d / (7.0f - d / (9.0f - d / (11.0f - d / 13.0f))))));
  if ((quadrant & 1) == 0) return t;
  return t == 0.0f ? kKzFloatMax : -1.0f / t;
}

Angle16 KzAtan(float x) {
  // Fold |x| > 1 onto 1 / x and use atan x = +-pi/2 - atan(1 / x).
  const float y = std::fabs(x) <= 1.0f ? x : 1.0f / x;
  const float y2 = y * y;
  float fraction = 27.0f;
  for (int k = 13; k >= 1; --k) {
    fraction = static_cast<float>(2 * k - 1) + static_cast<float>(k * k) * y2 / fraction;
  }
  const float atan_y = y / fraction;
  // Adding a full turn keeps the value positive so that truncation rounds.
  const std::int32_t units = TruncateToInt32((atan_y + kKzTwoPi) * 65536.0f / kKzTwoPi + 0.5f);
  if (x > 1.0f) return Wrap(0x4000 - units);
  if (x < -1.0f) return Wrap(-units - 0x4000);
  return Wrap(units);
}

Angle16 KzAtan2(float a, float b) {
  // Four quadrants around the diagonals, so that the ratio handed to KzAtan
  // always lies within -1..1.
  if (a <= b) {
    if (b >= -a) return b == 0.0f ? 0 : KzAtan(a / b);
    return a == 0.0f ? 0xC000 : Wrap(-0x4000 - KzAtan(b / a));
  }
  if (b >= -a) return a == 0.0f ? 0x4000 : Wrap(0x4000 - KzAtan(b / a));
  return b == 0.0f ? 0x8000 : Wrap(KzAtan(a / b) - 0x8000);
}

Angle16 KzAsin(float x) {
  if (std::fabs(x) > 1.0f) return x > 0.0f ? 0x4000 : 0xC000;
  const float c = FloatSqrt(1.0f - x * x);
  if (c == 0.0f) return x > 0.0f ? 0x4000 : 0xC000;
  return KzAtan(x / c);
}

Angle16 KzAcos(float x) {
  if (std::fabs(x) > 1.0f) return x > 0.0f ? 0 : 0x8000;
  return Wrap(0x4000 - KzAsin(x));
}

float FloatSin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
float FloatSqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float FloatSqrtOf(float x) { return FloatSqrt(x); }

std::int16_t AngleDiff(std::int32_t a, std::int32_t b) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int16_t AngleDiff16(std::int32_t a, std::int32_t b) { return AngleDiff(a, b); }

}  // namespace kwal
