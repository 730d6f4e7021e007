#include "engine/quaternion.h"

#include "engine/angle_math.h"
#include "engine/matrix_stack.h"

namespace kwal {

void QuaternionFromMatrix(Quaternion* out, const Matrix4& matrix) {
  const auto& m = matrix.m;
  const float trace = m[0][0] + m[1][1] + m[2][2];
  // Divide by the largest of the four components, whichever the diagonal
  // shows it to be, so that the division stays well away from zero.
  if (trace > 0.0f) {
    const float s = FloatSqrt(trace + 1.0f) * 2.0f;  // 4w
    *out = {(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const float s = FloatSqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;  // 4x
    *out = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[2][0] + m[0][2]) / s, (m[1][2] - m[2][1]) / s};
  } else if (m[1][1] > m[2][2]) {
    const float s = FloatSqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;  // 4y
    *out = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s};
  } else {
    const float s = FloatSqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;  // 4z
    *out = {(m[2][0] + m[0][2]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s};
  }
}

void QuaternionFromCurrentMatrix(Quaternion* out) { QuaternionFromMatrix(out, *KzGetCurrentMatrix()); }

}  // namespace kwal
