#pragma once
// General 4x4 inverse by LU decomposition with scaled partial pivoting.

#include <array>

#include "engine/math_types.h"

namespace kwal {

// Decomposes m in place (null: the current matrix, worked on in the active
// stack's top slot and loaded back) and answers the determinant, 0 when m is
// singular. permutation[i] is the row of m that row i of the factors came
// from. The unit-diagonal L lies below the diagonal, U on and above it.
float KzLUDecompose(Matrix4* m, std::array<int, 4>* permutation);

// Writes the inverse over m (null: the current matrix) and answers the
// determinant. A singular matrix answers 0 and is left as it was.
float KzInvertMatrix(Matrix4* m);

}  // namespace kwal
