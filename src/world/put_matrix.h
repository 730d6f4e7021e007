#pragma once
// The three matrix steps that place every stage object: translation to its
// position, its rotation about Z, then Y, then X, and (for scaled puts) its
// scale. Each multiplies the given matrix so that the new step applies first.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// `MatrixTranslateVec`.
void MatrixTranslateVec(const Vec3& position, Matrix4* m);
// `MatrixRotateZYX`: a zero angle is skipped.
void MatrixRotateZYX(Angle16 angle_z, Angle16 angle_y, Matrix4* m, Angle16 angle_x);
// `MatrixRotateYXZ`: the turn about Y, then X, then Z (the rigid boxes'
// and the breakable props' order).
void MatrixRotateYXZ(std::int32_t y, std::int32_t x, std::int32_t z, Matrix4* m);
// `MatrixScale`: the rows of m times x, y and z.
void MatrixScale(Matrix4* m, float x, float y, float z);

}  // namespace kwal
