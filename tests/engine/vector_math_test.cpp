/*
 * Pins down the argument order, results and in-place behaviour of the vector and matrix helpers
 * with numbers small enough to check by hand. Vectors are rows multiplied from the left, so a
 * translation sits in row 3 and the left factor of a product acts first. The in-place matrix
 * functions put the new transform on the left of the existing matrix. Products of small whole
 * numbers are compared bit for bit, while results that involve division or angles get a tolerance.
 */
#include "engine/vector_math.h"

#include <gtest/gtest.h>

#include "engine/math_test_helpers.h"

namespace kwal {
namespace {

using testing::MatrixNear;
using testing::Rows;
using testing::SameBits;

// EXPECT_FLOAT_EQ accepts a difference of up to 4 units in the last place and does not stop the
// test, so one call can report several wrong components.
void ExpectVec3(const Vec3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

void ExpectVec4(const Vec4& v, float x, float y, float z, float w) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
  EXPECT_FLOAT_EQ(v.w, w);
}

TEST(VectorMath, Vec3ArithmeticKeepsTheGamesArgumentOrder) {
  const Vec3 a = {1, 2, 3};
  const Vec3 b = {10, 20, 30};
  Vec3 out;
  // The first argument is subtracted from the second: 10 - 1 = 9. KzVec3SubAssign below works the
  // other way round and subtracts its second argument from the first.
  KzVec3Sub(a, b, &out);  // b - a
  ExpectVec3(out, 9, 18, 27);
  Vec3 c = b;
  KzVec3SubAssign(&c, a);  // c -= a
  ExpectVec3(c, 9, 18, 27);
  KzVec3Add(a, b, &out);
  ExpectVec3(out, 11, 22, 33);
  KzVec3AddAssign(&c, a);
  ExpectVec3(c, 10, 20, 30);
  KzVec3Scale(a, &out, 2);
  ExpectVec3(out, 2, 4, 6);
  EXPECT_EQ(KzVec3Dot(a, b), 140.0f);
  // The points differ by (3, 4, 0), which gives a distance of 5.
  EXPECT_EQ(KzVec3Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(VectorMath, Vec3NormalisationsAnswerTheLength) {
  Vec3 v = {3, 0, 4};
  EXPECT_EQ(KzVec3Normalize(&v), 5.0f);
  ExpectVec3(v, 0.6f, 0, 0.8f);
  Vec3 out;
  EXPECT_EQ(KzVec3NormalizeTo({0, 10, 0}, &out), 10.0f);
  ExpectVec3(out, 0, 1, 0);
  v = {0, 0, -2};
  KzVec3NormalizeRecip(&v);
  ExpectVec3(v, 0, 0, -1);
  // Returns the length before scaling, not the one asked for: the input has length 5, so it is
  // scaled by 10 / 5 = 2 to (6, 0, 8).
  EXPECT_EQ(KzVec3SetLength({3, 0, 4}, &out, 10), 5.0f);
  ExpectVec3(out, 6, 0, 8);
}

TEST(VectorMath, Vec4Arithmetic) {
  const Vec4 a = {1, 2, 3, 4};
  const Vec4 b = {5, 6, 7, 8};
  Vec4 out;
  Vec4Sub(&out, a, b);  // b - a
  ExpectVec4(out, 4, 4, 4, 4);
  Vec4Add(&out, a, b);
  ExpectVec4(out, 6, 8, 10, 12);
  Vec4AddAssign(&out, a);
  ExpectVec4(out, 7, 10, 13, 16);
  Vec4Mul(&out, a, b);
  ExpectVec4(out, 5, 12, 21, 32);
  EXPECT_EQ(Vec4Dot(a, b), 70.0f);  // over all four components
  // The w component counts too: 1 + 4 + 4 + 16 = 25, whose root is 5.
  EXPECT_EQ(Vec4Length({1, 2, 2, 4}), 5.0f);
  ZeroVec4(&out);
  ExpectVec4(out, 0, 0, 0, 0);
}

TEST(VectorMath, Vec4NormaliseOfZeroIsZero) {
  // Filled with nines so that a zero result proves the output was written. Dividing by the zero
  // length would give NaN instead.
  Vec4 out = {9, 9, 9, 9};
  Vec4Normalize(&out, {0, 0, 0, 0});
  ExpectVec4(out, 0, 0, 0, 0);
  Vec4Normalize(&out, {0, 3, 0, 4});
  ExpectVec4(out, 0, 0.6f, 0, 0.8f);
}

TEST(VectorMath, Vec4CrossIsTheSecondCrossTheFirst) {
  Vec4 out;
  // The w inputs of 7 have no influence, and the w of the result is 0.
  Vec4Cross(&out, {1, 0, 0, 7}, {0, 1, 0, 7});  // y x x = -z
  ExpectVec4(out, 0, 0, -1, 0);
  Vec4Cross(&out, {2, 3, 4, 0}, {5, 6, 7, 0});  // (5,6,7) x (2,3,4)
  ExpectVec4(out, 3, -6, 3, 0);
}

TEST(VectorMath, Vec4TransformIsRowVectorTimesMatrix) {
  const Matrix4 m = Rows({{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 20, 30, 1}});
  Vec4 v = {1, 1, 1, 1};
  Vec4TransformInPlace(&v, m);
  // x is 1 + 10 = 11, y is 2 + 1 + 20 = 23 and z is 1 + 30 = 31, where the last term comes from
  // row 3. With w = 0, as below, that row drops out and only the upper rows act.
  ExpectVec4(v, 11, 23, 31, 1);
  Vec4 out;
  Vec4Transform(&out, m, {1, 1, 1, 0});
  ExpectVec4(out, 1, 3, 1, 0);
}

TEST(VectorMath, MatrixProductsAndCopies) {
  const Matrix4 a = Rows({{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, 0}, {1, 0, 0, 1}});
  const Matrix4 b = Rows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 3, 0, 1}});
  // Row 0 of a is (1, 2, 0, 0), so row 0 of the product is row 0 of b plus twice row 1: (0, 1) +
  // (2, 0) = (2, 1).
  const Matrix4 a_times_b = Rows({{2, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}, {0, 4, 0, 1}});
  Matrix4 out;
  KzMatrixMultiply(a, &out, b);
  EXPECT_TRUE(SameBits(out, a_times_b));
  Matrix4 m = b;
  MultiplyMatrix(&m, a);  // m := a x m
  EXPECT_TRUE(SameBits(m, a_times_b));
  m = a;
  KzMatrixMultiply(m, &m, b);  // the output may be an input
  EXPECT_TRUE(SameBits(m, a_times_b));
  Matrix4 copy;
  EXPECT_EQ(AssignMatrix(a, &copy), &copy);
  EXPECT_TRUE(SameBits(copy, a));
  DupMatrix(b, &copy);
  EXPECT_TRUE(SameBits(copy, b));
}

TEST(VectorMath, PlainMatrixTranslateAndRotatePremultiply) {
  Matrix4 m = kIdentityMatrix;
  MatrixRotateY(0x4000, &m);
  // Adds row 0, which the quarter turn has made (0, 0, -1, 0), to row 3. Multiplying on the other
  // side would have put (1, 0, 0) there.
  MatrixTranslate(&m, 1, 0, 0);  // along the turned X axis, the old row 0
  EXPECT_TRUE(MatrixNear(m, Rows({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 1}}), 1e-7f));

  const float r = 0.70710678f;
  const struct {
    void (*rotate)(Angle16, Matrix4*);
    Matrix4 expected;
  } cases[] = {
      {MatrixRotateX, Rows({{1, 0, 0, 0}, {0, r, r, 0}, {0, -r, r, 0}, {5, 6, 7, 1}})},
      {MatrixRotateY, Rows({{r, 0, -r, 0}, {0, 1, 0, 0}, {r, 0, r, 0}, {5, 6, 7, 1}})},
      {MatrixRotateZ, Rows({{r, r, 0, 0}, {-r, r, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}})},
  };
  for (const auto& c : cases) {
    m = kIdentityMatrix;
    MatrixTranslate(&m, 5, 6, 7);
    // 0x2000 is an eighth of a turn, 45 degrees, so sine and cosine are both r. The rotation
    // multiplies from the left and mixes only the upper rows, so the translation 5, 6, 7 stays as
    // it was.
    c.rotate(0x2000, &m);
    EXPECT_TRUE(MatrixNear(m, c.expected, 1e-7f));
  }
}

}  // namespace
}  // namespace kwal
