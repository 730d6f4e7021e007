#pragma once
// Trigonometry on the 16-bit angle unit that all gameplay code uses. The sine
// and tangent are evaluated by continued fractions in single precision, so
// their last bits are part of the game's behaviour and are reproduced here.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// Stands for an infinite tangent, and for 1 / sqrt(0).
inline constexpr float kKzFloatMax = 3.4028235e38f;
// 2 pi and pi / 2 as the game's floats.
inline constexpr float kKzTwoPi = 6.2831855f;
inline constexpr float kKzHalfPi = 1.5707964f;

float KzSin(Angle16 angle);
float KzCos(Angle16 angle);
// kKzFloatMax at a quarter and at three quarters of a turn.
float KzTan(Angle16 angle);

// -0x4000..0x4000 as a 16-bit value (so -0x4000 reads 0xC000); beyond +-1 the
// answer is the end of the range.
Angle16 KzAsin(float x);
// 0..0x8000; beyond +-1 the answer is 0 or 0x8000.
Angle16 KzAcos(float x);
Angle16 KzAtan(float x);
// The angle whose sine goes with a and whose cosine goes with b: with a = x
// and b = z, 0 points along +Z and 0x4000 along +X. KzAtan2(0, 0) is 0.
Angle16 KzAtan2(float a, float b);

// The C library's sine and square root, rounded to single precision.
float FloatSin(float radians);
float FloatSqrt(float x);
float FloatSqrtOf(float x);

// a - b as a signed 16-bit angle difference. The game has two names for it.
std::int16_t AngleDiff(std::int32_t a, std::int32_t b);
std::int16_t AngleDiff16(std::int32_t a, std::int32_t b);

}  // namespace kwal
