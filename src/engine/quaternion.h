#pragma once
// The rotation quaternion of a matrix, in the convention of the device's
// helper library: the matrix of a turn by t about a unit axis a (row vectors,
// KzRotateAxis) gives (a sin(t/2), cos(t/2)).

#include "engine/math_types.h"

namespace kwal {

void QuaternionFromMatrix(Quaternion* out, const Matrix4& matrix);
void QuaternionFromCurrentMatrix(Quaternion* out);

}  // namespace kwal
