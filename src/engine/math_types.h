#pragma once
// The value types of the engine's math layer. Plain single-precision records
// with the layout the game's data and the device use: no padding, no
// alignment beyond float, so they can sit inside byte-exact records.

#include <cstdint>

namespace kwal {

// 65536 units to a full turn: 0x4000 a quarter turn, 0x8000 a half turn.
// Arithmetic on angles wraps modulo 65536.
using Angle16 = std::uint16_t;

struct Vec3 {
  float x, y, z;
};

struct Vec4 {
  float x, y, z, w;
};

// Row-major with row vectors: a point p transforms as p x M, row 3 holds the
// translation. m[i][j] is row i, column j.
struct Matrix4 {
  float m[4][4];
};

struct Quaternion {
  float x, y, z, w;
};

static_assert(sizeof(Vec3) == 12 && sizeof(Vec4) == 16 && sizeof(Matrix4) == 64 && sizeof(Quaternion) == 16);

inline constexpr Matrix4 kIdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

}  // namespace kwal
