/*
 * Checks the 4 x 4 inverse and the LU decomposition, with its determinant and row order, against
 * results worked out by hand. The fixture fills the math table and resets the matrix stacks before
 * each test, so tests on the current matrix start from a known state. Both functions work in place
 * on the given matrix, or on the current matrix when given null, and return the determinant.
 */
#include "engine/matrix_inverse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math_table.h"
#include "engine/math_test_helpers.h"
#include "engine/matrix_stack.h"
#include "engine/vector_math.h"

namespace kwal {
namespace {

using testing::MatrixNear;
using testing::Rows;
using testing::SameBits;

class MatrixInverse : public ::testing::Test {
 protected:
  void SetUp() override {
    InitMathTable();
    KzInitMatrixStacks();
  }
};

struct InverseCase {
  const char* name;
  Matrix4 matrix;
  float determinant;
  Matrix4 inverse;
};

TEST_F(MatrixInverse, InvertsHandComputedMatrices) {
  const InverseCase cases[] = {
      {"identity", kIdentityMatrix, 1.0f, kIdentityMatrix},
      {"scale and move", Rows({{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 8, 0}, {1, 2, 3, 1}}), 64.0f,
       Rows({{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.125f, 0}, {-0.5f, -0.5f, -0.375f, 1}})},
      {"one row swap", Rows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}), -1.0f,
       Rows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
      {"two row swaps", Rows({{0, 2, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 5, 0}}), 30.0f,
       Rows({{0, 1.0f / 3, 0, 0}, {0.5f, 0, 0, 0}, {0, 0, 0, 0.2f}, {0, 0, 1, 0}})},
      {"dense", Rows({{4, 3, 0, 0}, {3, 4, 0, 0}, {0, 0, 1, 2}, {0, 0, 3, 4}}), -14.0f,
       Rows({{4.0f / 7, -3.0f / 7, 0, 0}, {-3.0f / 7, 4.0f / 7, 0, 0}, {0, 0, -2, 1}, {0, 0, 1.5f, -0.5f}})},
  };
  for (const InverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix4 m = c.matrix;
    // The call overwrites m with the inverse, so c.matrix keeps the original for the product
    // below. The determinant of "two row swaps" is the product of its two blocks, (-2 x 3) x (-1 x
    // 5) = 30.
    EXPECT_FLOAT_EQ(KzInvertMatrix(&m), c.determinant);
    EXPECT_TRUE(MatrixNear(m, c.inverse, 1e-6f));
    Matrix4 product;
    KzMatrixMultiply(c.matrix, &product, m);
    EXPECT_TRUE(MatrixNear(product, kIdentityMatrix, 1e-6f));
  }
}

TEST_F(MatrixInverse, SingularMatricesAnswerZeroAndStayUnchanged) {
  const struct {
    const char* name;
    Matrix4 matrix;
  } cases[] = {
      {"zero row", Rows({{1, 2, 3, 4}, {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}})},
      {"equal rows", Rows({{1, 2, 3, 4}, {1, 2, 3, 4}, {0, 1, 0, 0}, {0, 0, 1, 0}})},
      {"zero column", Rows({{1, 0, 3, 4}, {2, 0, 1, 0}, {0, 0, 5, 0}, {0, 0, 1, 1}})},
      {"all zero", Matrix4{}},
      // A row's scale looks past a NaN, so the row is still found empty.
      {"zero row but a NaN", Rows({{1, 2, 3, 4}, {NAN, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix4 m = c.matrix;
    EXPECT_EQ(KzInvertMatrix(&m), 0.0f);
    // Compared by bits because the NaN element would be unequal to itself in a float comparison.
    EXPECT_TRUE(SameBits(m, c.matrix));
  }
}

TEST_F(MatrixInverse, NullMeansTheCurrentMatrix) {
  KzLoadMatrixFrom(Rows({{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 8, 0}, {1, 2, 3, 1}}));
  EXPECT_EQ(KzInvertMatrix(nullptr), 64.0f);
  EXPECT_TRUE(MatrixNear(
      *KzGetCurrentMatrix(),
      Rows({{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.125f, 0}, {-0.5f, -0.5f, -0.375f, 1}}), 1e-7f));
  const Matrix4 singular = Rows({{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  KzLoadMatrixFrom(singular);
  EXPECT_EQ(KzInvertMatrix(nullptr), 0.0f);
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), singular));
}

TEST_F(MatrixInverse, PivotsByScaledMagnitude) {
  // Unscaled, row 0 (3 > 2) would be the first pivot; relative to its own
  // largest element (1000) it is the weaker one.
  Matrix4 m = Rows({{3, 1000, 0, 0}, {2, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  std::array<int, 4> permutation;
  // Row 0 scores 3 / 1000 and row 1 scores 2 / 2, so row 1 goes first. The multiplier is then 3 /
  // 2 = 1.5, the next pivot 1000 - 1.5 x 1 = 998.5, and the single swap makes the determinant -(2
  // x 998.5) = -1997.
  EXPECT_FLOAT_EQ(KzLUDecompose(&m, &permutation), -1997.0f);
  EXPECT_EQ(permutation, (std::array<int, 4>{1, 0, 2, 3}));
  EXPECT_EQ(m.m[0][0], 1.5f);    // the multiplier of row 0, below the pivot
  EXPECT_EQ(m.m[0][1], 998.5f);  // U's second pivot
}

TEST_F(MatrixInverse, DecomposingTheCurrentMatrixLoadsTheFactorsBack) {
  KzLoadMatrixFrom(Rows({{2, 0, 0, 0}, {4, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
  std::array<int, 4> permutation;
  // Both rows score 1 (2 / 2 and 4 / 4). Without a swap the multiplier 4 / 2 = 2 replaces m[1][0]
  // and the second pivot stays 1 - 2 x 0 = 1, so the determinant is 2 x 1.
  EXPECT_EQ(KzLUDecompose(nullptr, &permutation), 2.0f);
  EXPECT_EQ(permutation, (std::array<int, 4>{0, 1, 2, 3}));  // a tie keeps the first row
  EXPECT_TRUE(
      SameBits(*KzGetCurrentMatrix(), Rows({{2, 0, 0, 0}, {2, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})));
}

}  // namespace
}  // namespace kwal
