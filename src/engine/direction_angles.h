#pragma once
// Angles of directions and of the current matrix, and the Z-Y-X rotation
// helpers. Every angle is written out as a sign-extended 16-bit value
// (0xC000 reads -0x4000).

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct YawPitch {
  std::int32_t yaw;
  std::int32_t pitch;  // positive when the direction points down (-Y)
};

struct AnglePair {
  std::int32_t first;
  std::int32_t second;
};

struct EulerAngles {
  std::int32_t x, y, z;
};

// yaw = KzAtan2(x, z): 0 along +Z, 0x4000 along +X.
YawPitch VecToYawPitch(float x, float y, float z);
// first = KzAtan2(-y, z), second = elevation toward +X.
AnglePair VecToAnglesXFromZ(float x, float y, float z);
// first = KzAtan2(-z, x), second = elevation toward +Y.
AnglePair VecToAnglesYFromX(float x, float y, float z);
// first = KzAtan2(z, y), second = elevation toward -X.
AnglePair VecToAnglesXFromY(float x, float y, float z);

// Angles of the current matrix built as KzRotateY(y), KzRotateX(x),
// KzRotateZ(z) from the identity.
EulerAngles MatrixToAnglesYXZ();
// Angles of the current matrix built as LoadRotationZYX(x, y, z).
EulerAngles MatrixToAnglesZYX();

// The angle between two vectors, 0..0x8000.
Angle16 AngleBetweenVectors(const Vec3& u, const Vec3& v);
// (u.v)^2 / (|u|^2 |v|^2), negated when u.v < 0.
float SignedCosSquared(const Vec3& u, const Vec3& v);

// Rotates the current matrix by z, then y, then x (KzRotateZ, KzRotateY,
// KzRotateX); the Load form starts from the identity.
void RotateZYX(Angle16 x, Angle16 y, Angle16 z);
void LoadRotationZYX(Angle16 x, Angle16 y, Angle16 z);

}  // namespace kwal
