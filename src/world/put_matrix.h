#pragma once
// The three matrix steps that place every stage object: translation to its
// position, its rotation about Z, then Y, then X, and (for scaled puts) its
// scale. Each multiplies the given matrix so that the new step applies first.

#include "engine/math_types.h"

namespace kwal {

// `MatrixTranslateVec`.
void MatrixTranslateVec(const Vec3& position, Matrix4* m);
// `MatrixRotateZYX`: a zero angle is skipped.
void MatrixRotateZYX(Angle16 angle_z, Angle16 angle_y, Matrix4* m, Angle16 angle_x);
// `MatrixScale`: the rows of m times x, y and z.
void MatrixScale(Matrix4* m, float x, float y, float z);

}  // namespace kwal
