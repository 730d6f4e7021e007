#include "engine/direction_angles.h"

#include "engine/angle_math.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/vector_math.h"

namespace kwal {
namespace {

std::int32_t SignExtend16(std::int32_t angle) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(angle)));
}

// The elevation for a first angle g: p against the horizontal length, which is
// denominator / cos g or denominator / sin g. The octant picks whichever of
// the two is farther from zero, so the division stays well conditioned; a
// negative factor flips both arguments, which the half turn undoes.
std::int32_t Elevation(Angle16 g, float p, float cosine_denominator, float sine_denominator) {
  const bool use_cosine = ((g + 0x2000) & 0x4000) == 0;
  const float h = use_cosine ? KzCos(g) : KzSin(g);
  std::int32_t angle = KzAtan2(p * h, use_cosine ? cosine_denominator : sine_denominator);
  if (h < 0.0f) angle += 0x8000;
  return SignExtend16(angle);
}

// The first angle and the elevation for atan2(a, b) as the first angle.
AnglePair DirectionAngles(float a, float b, float p) {
  const Angle16 first = KzAtan2(a, b);
  return {SignExtend16(first), Elevation(first, p, b, a)};
}

}  // namespace

YawPitch VecToYawPitch(float x, float y, float z) {
  const AnglePair angles = DirectionAngles(x, z, -y);
  return {angles.first, angles.second};
}

AnglePair VecToAnglesXFromZ(float x, float y, float z) { return DirectionAngles(-y, z, x); }
AnglePair VecToAnglesYFromX(float x, float y, float z) { return DirectionAngles(-z, x, y); }
AnglePair VecToAnglesXFromY(float x, float y, float z) { return DirectionAngles(z, y, -x); }

EulerAngles MatrixToAnglesYXZ() {
  const auto& m = KzGetCurrentMatrix()->m;
  const Angle16 y = KzAtan2(m[2][0], m[2][2]);
  const float s = KzSin(y);
  const float c = KzCos(y);
  const bool use_cosine = ((y + 0x2000) & 0x4000) == 0;
  const float factor = use_cosine ? c : s;
  std::int32_t x = KzAtan2(-m[2][1] * factor, use_cosine ? m[2][2] : m[2][0]);
  if (factor < 0.0f) x += 0x8000;
  const Angle16 z = KzAtan2(m[1][2] * s - m[1][0] * c, m[0][0] * c - m[0][2] * s);
  return {SignExtend16(x), SignExtend16(y), SignExtend16(z)};
}

EulerAngles MatrixToAnglesZYX() {
  const auto& m = KzGetCurrentMatrix()->m;
  const Angle16 z = KzAtan2(m[0][1], m[0][0]);
  const float s = KzSin(z);
  const float c = KzCos(z);
  const bool use_cosine = ((z + 0x2000) & 0x4000) == 0;
  const float factor = use_cosine ? c : s;
  std::int32_t y = KzAtan2(-m[0][2] * factor, use_cosine ? m[0][0] : m[0][1]);
  if (factor < 0.0f) y += 0x8000;
  y = SignExtend16(y);
  Angle16 x;
  if ((y & 0x7FFF) == 0x4000) {
    // Looking straight along the axis, m12 and m22 vanish; x is read from
    // rows 1 and 2 with z's rotation taken out.
    x = KzAtan2(s * m[2][0] - c * m[2][1], c * m[1][1] - s * m[1][0]);
  } else {
    x = KzAtan2(m[1][2], m[2][2]);
  }
  return {SignExtend16(x), y, SignExtend16(z)};
}

Angle16 AngleBetweenVectors(const Vec3& u, const Vec3& v) {
  const float dot = KzVec3Dot(u, v);
  float cross_squared = KzVec3Dot(u, u) * KzVec3Dot(v, v) - dot * dot;
  // Rounding can leave parallel vectors a hair below zero; the square root of
  // that would be NaN and read as a half turn.
  if (cross_squared < 0.0f) cross_squared = 0.0f;
  return KzAtan2(FloatSqrt(cross_squared), dot);
}

float SignedCosSquared(const Vec3& u, const Vec3& v) {
  const float dot = KzVec3Dot(u, v);
  const float ratio = dot * dot / (KzVec3Dot(u, u) * KzVec3Dot(v, v));
  return dot < 0.0f ? -ratio : ratio;
}

void RotateZYX(Angle16 x, Angle16 y, Angle16 z) {
  KzRotateZ(z);
  KzRotateY(y);
  KzRotateX(x);
}

void LoadRotationZYX(Angle16 x, Angle16 y, Angle16 z) {
  KzMathTable.load_identity();
  RotateZYX(x, y, z);
}

}  // namespace kwal
