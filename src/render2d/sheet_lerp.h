#pragma once
// Colour and interpolation routines with which screens animate their 2D
// elements between two keys or along a cubic Bezier curve.

#include <cstdint>

namespace kwal {

struct ArgbChannels {
  int32_t alpha = 0;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
};

// Animation key of a 2D element: position, four values the drawing caller
// interprets (sizes, scale factors) and a colour. A key pair is two keys,
// start then end.
struct SpriteKey {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float extra[4] = {};
  uint32_t argb = 0;
};

struct CurvePoint {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// A key whose position follows a cubic Bezier curve.
struct CurveKey {
  CurvePoint control[4];
  // Start and end of the extra values: first start, second start, first
  // end, second end; then the same for the third and fourth.
  float extra_ab[4] = {};
  float extra_cd[4] = {};
  uint32_t start_argb = 0;
  uint32_t end_argb = 0;
};

ArgbChannels UnpackArgb(uint32_t argb);
// trunc(a + (b - a) x t), toward zero.
int32_t LerpInt(int32_t a, int32_t b, float t);
float LerpFloat(float a, float b, float t);
// Floats by LerpFloat; each colour channel by LerpInt, held to 0..255.
SpriteKey* LerpSpriteKeys(const SpriteKey pair[2], float t, SpriteKey* out);
SpriteKey* LerpSpriteKeysOnCurve(const CurveKey& curve, float t, SpriteKey* out);
// The cubic Bezier point by repeated linear interpolation.
CurvePoint EvalBezier3(const CurvePoint control[4], float t);

}  // namespace kwal
