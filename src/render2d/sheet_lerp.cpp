/*
 * Blends positions, extra values and colours between a start and an end for a given t. Colours are
 * split into channels, mixed one by one and packed again, so no channel carries into its
 * neighbour. The two key routines differ only in the position, which runs straight or along a
 * Bezier curve. No routine holds t to 0..1; values outside extrapolate.
 */
#include "render2d/sheet_lerp.h"

#include <algorithm>
#include <cmath>

namespace kwal {
namespace {

uint32_t LerpArgb(uint32_t start, uint32_t end, float t) {
  const ArgbChannels a = UnpackArgb(start);
  const ArgbChannels b = UnpackArgb(end);
  const auto channel = [t](int32_t from, int32_t to) {
    // With t outside 0..1 a channel could leave its byte and spill into the others when shifted;
    // from 0 to 255, t = 1.5 gives 382, held to 255.
    return static_cast<uint32_t>(std::clamp(LerpInt(from, to, t), 0, 255));
  };
  return channel(a.alpha, b.alpha) << 24 | channel(a.red, b.red) << 16 | channel(a.green, b.green) << 8 |
         channel(a.blue, b.blue);
}

CurvePoint LerpPoint(const CurvePoint& a, const CurvePoint& b, float t) {
  return {LerpFloat(a.x, b.x, t), LerpFloat(a.y, b.y, t), LerpFloat(a.z, b.z, t)};
}

}  // namespace

ArgbChannels UnpackArgb(uint32_t argb) {
  return {static_cast<int32_t>(argb >> 24), static_cast<int32_t>((argb >> 16) & 0xFF),
          static_cast<int32_t>((argb >> 8) & 0xFF), static_cast<int32_t>(argb & 0xFF)};
}

int32_t LerpInt(int32_t a, int32_t b, float t) {
  // b - a is an integer subtraction and must itself fit 32 bits, which colour channels always do.
  const float value = static_cast<float>(a) + static_cast<float>(b - a) * t;
  // Held inside the 32-bit range before the conversion, which is undefined
  // outside it (a wild t).
  if (std::isnan(value)) return 0;
  // 2147483520 is the largest float below 2^31, so whatever passes both tests converts without
  // overflow.
  if (value <= -2147483520.0f) return INT32_MIN;
  if (value >= 2147483520.0f) return INT32_MAX;
  return static_cast<int32_t>(value);
}

float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

// Each field is read before its own result is written and not used again, so out may be one of the
// two keys.
SpriteKey* LerpSpriteKeys(const SpriteKey pair[2], float t, SpriteKey* out) {
  const SpriteKey& a = pair[0];
  const SpriteKey& b = pair[1];
  out->x = LerpFloat(a.x, b.x, t);
  out->y = LerpFloat(a.y, b.y, t);
  out->z = LerpFloat(a.z, b.z, t);
  for (int i = 0; i < 4; ++i) out->extra[i] = LerpFloat(a.extra[i], b.extra[i], t);
  out->argb = LerpArgb(a.argb, b.argb, t);
  return out;
}

SpriteKey* LerpSpriteKeysOnCurve(const CurveKey& curve, float t, SpriteKey* out) {
  // Only the position follows the curve; the extras and the colour below use the same t in a
  // straight line.
  const CurvePoint point = EvalBezier3(curve.control, t);
  out->x = point.x;
  out->y = point.y;
  out->z = point.z;
  out->extra[0] = LerpFloat(curve.extra_ab[0], curve.extra_ab[2], t);
  out->extra[1] = LerpFloat(curve.extra_ab[1], curve.extra_ab[3], t);
  out->extra[2] = LerpFloat(curve.extra_cd[0], curve.extra_cd[2], t);
  out->extra[3] = LerpFloat(curve.extra_cd[1], curve.extra_cd[3], t);
  out->argb = LerpArgb(curve.start_argb, curve.end_argb, t);
  return out;
}

// Three rounds of blending take four points to three, two and one. With x values 0, 0, 0, 8 and t
// = 0.5 the rounds give 0, 0, 4, then 0, 2, then 1.
CurvePoint EvalBezier3(const CurvePoint control[4], float t) {
  const CurvePoint p01 = LerpPoint(control[0], control[1], t);
  const CurvePoint p12 = LerpPoint(control[1], control[2], t);
  const CurvePoint p23 = LerpPoint(control[2], control[3], t);
  const CurvePoint p012 = LerpPoint(p01, p12, t);
  const CurvePoint p123 = LerpPoint(p12, p23, t);
  return LerpPoint(p012, p123, t);
}

}  // namespace kwal
