#pragma once
// The current matrix and its three matrix stacks. Every operation here acts
// on the one global current matrix; "current := X x current" means that X is
// applied before the existing transform (row vectors, Matrix4).
//
// Stacks: 1 the model-view stack (capacity 64, active by default), 2 unused,
// 3 the camera's projection (capacity 2 each). A stack of capacity n restores
// n - 1 levels: the push that brings the depth to n answers false and logs a
// warning, and callers stop pushing there.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

inline constexpr int kModelViewStack = 1;
inline constexpr int kSpareStack = 2;
inline constexpr int kProjectionStack = 3;

// Sets up stacks 2, 3 and 1 in that order, each empty with the identity, and
// makes stack 1 active. Called by the game-wide initialisation.
void KzInitMatrixStacks();
// n = 1, 2 or 3. The current matrix is parked in the old stack's top slot and
// the new stack's top slot becomes current. Other numbers are refused.
void KzSelectMatrixStack(int n);

Matrix4* KzGetCurrentMatrix();
void KzLoadIdentity();
// current := m, or the top slot's matrix when m is null.
void KzLoadMatrix(const Matrix4* m);
void KzLoadMatrixFrom(const Matrix4& m);
// Copies current into out, or into the top slot when out is null; returns
// where it stored.
Matrix4* KzGetMatrix(Matrix4* out);
void KzStoreMatrix(Matrix4* out);
void KzCopyMatrix(Matrix4* destination, const Matrix4& source);
// Both given: copies source into destination; only destination: stores the
// current matrix there; only source: loads it.
void KzCopyMatrixOrCurrent(Matrix4* destination, const Matrix4* source);
// Rows 0 to 2 := the first three elements of m's rows 0 to 2 with a 0 fourth;
// the translation row stays.
void KzLoadRotationRows(const Matrix4& m);

// Saves current in the top slot, then loads m when it is given.
bool KzPushMatrix(const Matrix4* m);
// Push without a new matrix; answers the new depth.
std::int32_t KzPushCurrent();
bool KzPushIdentity();
// Drops a level and loads the top slot. On an empty stack it answers false
// and reloads the base slot.
bool KzPopMatrix();
void KzPopToCurrent();
// Drops a level without loading; false on an empty stack.
bool KzDropMatrix();
// current := the matrix one slot below the top (the last one pushed). Nothing
// happens on an empty stack.
void KzLoadParentMatrix();

// current := m x current, built row by row in the scratch matrix.
void KzMultMatrix(const Matrix4& m);
// scratch row `row` := v x current.
void KzTransformScratchRow(int row, const Vec4& v);
// Exchanges the contents of the scratch and the current matrix.
void KzSwapScratchMatrix();

// current := T x current: row 3 := x row0 + y row1 + z row2 + row3.
void KzTranslate(float x, float y, float z);
// Multiplies rows 0, 1 and 2 (all four elements) by x, y and z.
void KzScale(float x, float y, float z);
void KzScaleByVector(const Vec3& v);

// current := R x current. The 16-bit and radian forms take sine and cosine at
// full precision, not the continued fractions of KzSin and KzCos.
void KzRotateX(Angle16 angle);
void KzRotateY(Angle16 angle);
void KzRotateZ(Angle16 angle);
void KzRotateXRad(float radians);
void KzRotateYRad(float radians);
void KzRotateZRad(float radians);
void KzRotateXSinCos(float s, float c);
void KzRotateYSinCos(float s, float c);
void KzRotateZSinCos(float s, float c);
// The rotations by the opposite angle. Reached only through the math table.
void KzRotateXSinCosInverse(float s, float c);
void KzRotateYSinCosInverse(float s, float c);
void KzRotateZSinCosInverse(float s, float c);
// About a unit axis.
void KzRotateAxis(Angle16 angle, const Vec3& axis);
void KzRotateAxisSinCos(float s, float c, const Vec3& axis);

void KzGetTranslation(Vec3* out);
void KzSetTranslation(const Vec3& v);
// (x, y, z, 1) x current and (x, y, z, 0) x current, first three components.
void KzTransformPoint(const Vec3& v, Vec3* out);
void KzTransformNormal(const Vec3& v, Vec3* out);
// The upper-left 3x3 becomes the identity; column 3 and row 3 stay.
void KzResetRotation();
// Inverse of a rotation-and-translation matrix: the 3x3 part transposed, the
// translation -(t.row0, t.row1, t.row2) with the old rows.
void KzInvertRigid();
// The same after normalising the three axis rows.
void KzInvertOrthonormal();

}  // namespace kwal
