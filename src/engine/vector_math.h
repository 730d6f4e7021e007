#pragma once
// Three- and four-float vectors and products of plain matrices (not the
// matrix stack). Outputs may be the same object as an input.
//
// Mind the argument orders, kept as game code calls them: KzVec3Sub and
// Vec4Sub answer b - a, and Vec4Cross(out, a, b) is the cross product b x a.

#include "engine/math_types.h"

namespace kwal {

void KzVec3Add(const Vec3& a, const Vec3& b, Vec3* out);
void KzVec3AddAssign(Vec3* a, const Vec3& b);
// out = b - a.
void KzVec3Sub(const Vec3& a, const Vec3& b, Vec3* out);
// a -= b.
void KzVec3SubAssign(Vec3* a, const Vec3& b);
void KzVec3Scale(const Vec3& v, Vec3* out, float s);
float KzVec3Dot(const Vec3& a, const Vec3& b);
float KzVec3Length(const Vec3& v);
// Length of b - a.
float KzVec3Distance(const Vec3& a, const Vec3& b);

// The normalisations have no zero test: callers never pass a zero vector.
// In place by division; returns the length.
float KzVec3Normalize(Vec3* v);
// out = v / |v|; returns the length.
float KzVec3NormalizeTo(const Vec3& v, Vec3* out);
// In place by multiplying with 1 / |v|.
void KzVec3NormalizeRecip(Vec3* v);
// out = v x length / |v|; returns the old length.
float KzVec3SetLength(const Vec3& v, Vec3* out, float length);

void ZeroVec4(Vec4* v);
void Vec4Add(Vec4* out, const Vec4& a, const Vec4& b);
void Vec4AddAssign(Vec4* a, const Vec4& b);
// out = b - a.
void Vec4Sub(Vec4* out, const Vec4& a, const Vec4& b);
// Component-wise product.
void Vec4Mul(Vec4* out, const Vec4& a, const Vec4& b);
// Dot product and length over all four components.
float Vec4Dot(const Vec4& a, const Vec4& b);
float Vec4Length(const Vec4& v);
// out = v / |v|, or all zero when |v| is 0.
void Vec4Normalize(Vec4* out, const Vec4& v);
// out = (a.z b.y - a.y b.z, a.x b.z - a.z b.x, a.y b.x - a.x b.y, 0) = b x a.
void Vec4Cross(Vec4* out, const Vec4& a, const Vec4& b);
// out = v x m.
void Vec4Transform(Vec4* out, const Matrix4& m, const Vec4& v);
void Vec4TransformInPlace(Vec4* v, const Matrix4& m);

// Copies source into destination and returns destination.
Matrix4* AssignMatrix(const Matrix4& source, Matrix4* destination);
void DupMatrix(const Matrix4& source, Matrix4* destination);
// out = a x b.
void KzMatrixMultiply(const Matrix4& a, Matrix4* out, const Matrix4& b);
// m := n x m.
void MultiplyMatrix(Matrix4* m, const Matrix4& n);
// The identity moved to p.
Matrix4 TranslationMatrix(const Vec3& p);
// m := T x m: the translation is applied before m.
void MatrixTranslate(Matrix4* m, float x, float y, float z);
// m := R x m, R from KzCos and KzSin of the angle.
void MatrixRotateX(Angle16 angle, Matrix4* m);
void MatrixRotateY(Angle16 angle, Matrix4* m);
void MatrixRotateZ(Angle16 angle, Matrix4* m);

}  // namespace kwal
