#pragma once
// Row arithmetic shared by the matrix code of the engine. Internal to engine/.

#include "engine/math_types.h"

namespace kwal::matrix_rows {

// out = v x m for a 4-element row. out may be v itself or a row of m.
inline void Transform(const float* v, const Matrix4& m, float* out) {
  float result[4];
  for (int j = 0; j < 4; ++j) {
    result[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + v[3] * m.m[3][j];
  }
  for (int j = 0; j < 4; ++j) out[j] = result[j];
}

// out = a x b. out may be a or b.
inline void Multiply(const Matrix4& a, const Matrix4& b, Matrix4* out) {
  Matrix4 result;
  for (int i = 0; i < 4; ++i) Transform(a.m[i], b, result.m[i]);
  *out = result;
}

// The two rows of m that a rotation in their plane mixes: row p := c row p +
// s row q, row q := -s row p + c row q (all four columns).
inline void MixRows(Matrix4* m, int p, int q, float s, float c) {
  for (int j = 0; j < 4; ++j) {
    const float first = m->m[p][j];
    const float second = m->m[q][j];
    m->m[p][j] = c * first + s * second;
    m->m[q][j] = -s * first + c * second;
  }
}

}  // namespace kwal::matrix_rows
