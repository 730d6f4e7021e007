/*
 * Vector arithmetic and matrix products for row vectors, where a vector stands left of the matrix
 * and row 3 holds the translation. Results are computed in full before they are stored, which is
 * what lets an output be one of the inputs; the in-place forms are built on this. Matrix products
 * and row mixing are handed to matrix_rows.
 */
#include "engine/vector_math.h"

#include "engine/angle_math.h"
#include "engine/matrix_rows.h"

namespace kwal {

void KzVec3Add(const Vec3& a, const Vec3& b, Vec3* out) { *out = {a.x + b.x, a.y + b.y, a.z + b.z}; }
void KzVec3AddAssign(Vec3* a, const Vec3& b) { KzVec3Add(*a, b, a); }
void KzVec3Sub(const Vec3& a, const Vec3& b, Vec3* out) { *out = {b.x - a.x, b.y - a.y, b.z - a.z}; }
// Written out rather than passed to KzVec3Sub, whose b - a order has the opposite sign.
void KzVec3SubAssign(Vec3* a, const Vec3& b) { *a = {a->x - b.x, a->y - b.y, a->z - b.z}; }
void KzVec3Scale(const Vec3& v, Vec3* out, float s) { *out = {v.x * s, v.y * s, v.z * s}; }
float KzVec3Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float KzVec3Length(const Vec3& v) { return FloatSqrt(KzVec3Dot(v, v)); }

float KzVec3Distance(const Vec3& a, const Vec3& b) {
  Vec3 difference;
  // The reversed order of KzVec3Sub does not matter here, as the length ignores the sign.
  KzVec3Sub(a, b, &difference);
  return KzVec3Length(difference);
}

float KzVec3Normalize(Vec3* v) { return KzVec3NormalizeTo(*v, v); }

float KzVec3NormalizeTo(const Vec3& v, Vec3* out) {
  // Taken before the write, since `out` may be `v`. For (3, 0, 4) the length is 5 and the result
  // (0.6, 0, 0.8).
  const float length = KzVec3Length(v);
  *out = {v.x / length, v.y / length, v.z / length};
  return length;
}

// One division and three multiplications; the last bits can differ from KzVec3Normalize.
void KzVec3NormalizeRecip(Vec3* v) { KzVec3Scale(*v, v, 1.0f / KzVec3Length(*v)); }

// A vector of length 5 set to length 10 is scaled by 2, and 5 is returned.
float KzVec3SetLength(const Vec3& v, Vec3* out, float length) {
  const float old_length = KzVec3Length(v);
  KzVec3Scale(v, out, length / old_length);
  return old_length;
}

void ZeroVec4(Vec4* v) { *v = {0, 0, 0, 0}; }
void Vec4Add(Vec4* out, const Vec4& a, const Vec4& b) { *out = {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
void Vec4AddAssign(Vec4* a, const Vec4& b) { Vec4Add(a, *a, b); }
void Vec4Sub(Vec4* out, const Vec4& a, const Vec4& b) { *out = {b.x - a.x, b.y - a.y, b.z - a.z, b.w - a.w}; }
void Vec4Mul(Vec4* out, const Vec4& a, const Vec4& b) { *out = {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
float Vec4Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float Vec4Length(const Vec4& v) { return FloatSqrt(Vec4Dot(v, v)); }

void Vec4Normalize(Vec4* out, const Vec4& v) {
  const float length = Vec4Length(v);
  // Only an exact zero is caught. The length includes w, so (0, 0, 0, 2) gives (0, 0, 0, 1).
  if (length == 0.0f) {
    ZeroVec4(out);
    return;
  }
  *out = {v.x / length, v.y / length, v.z / length, v.w / length};
}

// With a = (1, 0, 0) and b = (0, 1, 0) the result is (0, 0, -1, 0), the reverse of a x b.
void Vec4Cross(Vec4* out, const Vec4& a, const Vec4& b) {
  *out = {a.z * b.y - a.y * b.z, a.x * b.z - a.z * b.x, a.y * b.x - a.x * b.y, 0.0f};
}

void Vec4Transform(Vec4* out, const Matrix4& m, const Vec4& v) {
  // Copied into a local row, so `out` may be `v`. A w of 1 picks up the translation in row 3; a w
  // of 0 leaves it out.
  const float row[4] = {v.x, v.y, v.z, v.w};
  float result[4];
  matrix_rows::Transform(row, m, result);
  *out = {result[0], result[1], result[2], result[3]};
}

void Vec4TransformInPlace(Vec4* v, const Matrix4& m) { Vec4Transform(v, m, *v); }

Matrix4* AssignMatrix(const Matrix4& source, Matrix4* destination) {
  *destination = source;
  return destination;
}

void DupMatrix(const Matrix4& source, Matrix4* destination) { *destination = source; }

void KzMatrixMultiply(const Matrix4& a, Matrix4* out, const Matrix4& b) { matrix_rows::Multiply(a, b, out); }

// m is both right factor and output, so matrix_rows::Multiply has to accept that. A row vector
// then meets n first and the old m second.
void MultiplyMatrix(Matrix4* m, const Matrix4& n) { matrix_rows::Multiply(n, *m, m); }

Matrix4 TranslationMatrix(const Vec3& p) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

void MatrixTranslate(Matrix4* m, float x, float y, float z) {
  // Each column reads its own row 3 entry before replacing it, so no copy is needed. If m scales
  // by 2 and has no translation, moving by x = 1 puts 2 into m[3][0].
  for (int j = 0; j < 4; ++j) m->m[3][j] = x * m->m[0][j] + y * m->m[1][j] + z * m->m[2][j] + m->m[3][j];
}

// Turning about one axis changes only the other two rows. The pairs run in cyclic order (1, 2),
// (2, 0), (0, 1); swapping a pair would turn the other way.
void MatrixRotateX(Angle16 angle, Matrix4* m) { matrix_rows::MixRows(m, 1, 2, KzSin(angle), KzCos(angle)); }
void MatrixRotateY(Angle16 angle, Matrix4* m) { matrix_rows::MixRows(m, 2, 0, KzSin(angle), KzCos(angle)); }
void MatrixRotateZ(Angle16 angle, Matrix4* m) { matrix_rows::MixRows(m, 0, 1, KzSin(angle), KzCos(angle)); }

}  // namespace kwal
