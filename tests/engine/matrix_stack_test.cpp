/*
 * Exercises the matrix stacks and the operations on the current matrix. That matrix lives apart
 * from the stack slots: loads and multiplications change only it, a push saves it in a slot, and a
 * pop loads it back. Vectors are rows, with the translation in row 3, and a new turn, move or
 * scale is multiplied from the left, so it acts in the frame built so far. The fixture collects
 * warnings, since refused pushes and selections show up in the log. Matrices are compared by bits
 * where they are copied or the arithmetic is exact, otherwise within a tolerance.
 */
#include "engine/matrix_stack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/math_table.h"
#include "engine/math_test_helpers.h"
#include "engine/matrix_inverse.h"
#include "platform/log.h"

namespace kwal {
namespace {

using testing::MatrixNear;
using testing::Rows;
using testing::SameBits;

// A matrix that tells the levels apart.
Matrix4 LevelMatrix(int level) {
  Matrix4 m = kIdentityMatrix;
  // Small whole numbers and halves are exact in a float, so these matrices can be compared by
  // bits. Level 0 is the identity.
  m.m[3][0] = static_cast<float>(level);
  m.m[0][1] = 0.5f * static_cast<float>(level);
  return m;
}

class MatrixStack : public ::testing::Test {
 protected:
  void SetUp() override {
    InitMathTable();
    KzInitMatrixStacks();
    platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
      if (level >= platform::LogLevel::kWarning) warnings_.emplace_back(message);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, which is destroyed after the test. The table is
    // filled again because some tests replace its entries.
    platform::SetLogSink({});
    InitMathTable();
    KzInitMatrixStacks();
  }
  std::vector<std::string> warnings_;
};

TEST_F(MatrixStack, SixtyThreePushesAreUndoneExactlyByPops) {
  for (int level = 0; level < 63; ++level) {
    KzLoadMatrixFrom(LevelMatrix(level));
    ASSERT_TRUE(KzPushMatrix(nullptr)) << level;
  }
  for (int level = 62; level >= 0; --level) {
    ASSERT_TRUE(KzPopMatrix()) << level;
    ASSERT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(level))) << level;
  }
  EXPECT_FALSE(KzPopMatrix());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(MatrixStack, TheSixtyFourthPushIsRefusedAndItsLevelIsLost) {
  for (int level = 0; level < 64; ++level) {
    KzLoadMatrixFrom(LevelMatrix(level));
    // Pushes 1 to 63 succeed; the one made with level 63 loaded is refused, yet it still counts as
    // a level.
    ASSERT_EQ(KzPushMatrix(nullptr), level < 63) << level;
  }
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("matrix stack 1 is full"), std::string::npos);
  // The pops still count 64 levels, but only 63 matrices were kept: the
  // first pop already returns to the matrix from before the 63rd push.
  for (int level = 62; level >= 0; --level) {
    ASSERT_TRUE(KzPopMatrix()) << level;
    ASSERT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(level))) << level;
  }
  EXPECT_TRUE(KzPopMatrix());  // the 64th pop stays on the base slot
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(0)));
  EXPECT_FALSE(KzPopMatrix());
}

TEST_F(MatrixStack, PushLoadsTheGivenMatrixAndPopRestores) {
  KzLoadMatrixFrom(LevelMatrix(7));
  const Matrix4 pushed = LevelMatrix(9);
  EXPECT_TRUE(KzPushMatrix(&pushed));
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), pushed));
  EXPECT_EQ(KzPushCurrent(), 2);
  EXPECT_TRUE(KzPushIdentity());
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), kIdentityMatrix));
  KzPopToCurrent();
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), pushed));
  EXPECT_TRUE(KzPopMatrix());
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), pushed));
  EXPECT_TRUE(KzPopMatrix());
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(7)));
}

TEST_F(MatrixStack, PopOnAnEmptyStackAnswersFalseAndReloadsTheBaseSlot) {
  KzLoadMatrixFrom(LevelMatrix(3));
  // The loaded matrix was never pushed, so the pop overwrites it with the slot's identity.
  EXPECT_FALSE(KzPopMatrix());
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), kIdentityMatrix));  // the base slot after init
  EXPECT_FALSE(KzDropMatrix());
}

TEST_F(MatrixStack, PushesBeyondTheRefusalStayInsideTheStorage) {
  // Outside the contract, but it must not write or read past the slots.
  for (int i = 0; i < 200; ++i) KzPushMatrix(nullptr);
  // Of the 200 pushes 63 are kept and 137 refused, but the refusal is reported only once.
  EXPECT_EQ(warnings_.size(), 1u);
  int pops = 0;
  while (KzPopMatrix()) ++pops;
  // Refused pushes are counted too, so it takes as many pops to empty the stack, after which a
  // push has room again.
  EXPECT_EQ(pops, 200);
  EXPECT_TRUE(KzPushMatrix(nullptr));
}

TEST_F(MatrixStack, TheSmallStacksHoldOneLevel) {
  KzSelectMatrixStack(kProjectionStack);
  EXPECT_TRUE(KzPushMatrix(nullptr));
  EXPECT_FALSE(KzPushMatrix(nullptr));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("matrix stack 3"), std::string::npos);
}

TEST_F(MatrixStack, SelectingAnotherStackAndBackRestoresTheModelView) {
  const Matrix4 model_view = Rows({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {4, 5, 6, 1}});
  KzLoadMatrixFrom(LevelMatrix(1));
  KzPushMatrix(&model_view);

  KzSelectMatrixStack(kProjectionStack);
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), kIdentityMatrix));
  const Matrix4 projection = LevelMatrix(42);
  // Not pushed: it survives the switch only if selecting another stack first stores the current
  // matrix of the old one.
  KzLoadMatrixFrom(projection);
  KzSelectMatrixStack(kModelViewStack);
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), model_view));
  EXPECT_TRUE(KzPopMatrix());  // the model-view stack kept its level
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(1)));

  KzSelectMatrixStack(kProjectionStack);  // and the projection stack its matrix
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), projection));
}

TEST_F(MatrixStack, UnknownStackNumbersAreRefused) {
  KzLoadMatrixFrom(LevelMatrix(5));
  KzSelectMatrixStack(0);
  KzSelectMatrixStack(4);
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(5)));
  EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(MatrixStack, LoadParentMatrixReadsTheLastPushedLevel) {
  KzLoadParentMatrix();  // nothing below the base slot: nothing happens
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), kIdentityMatrix));
  const Matrix4 parent = LevelMatrix(8);
  KzPushMatrix(&parent);
  // Saves parent in a slot; the load after it changes only the current matrix, so the parent can
  // still be read without a pop.
  KzPushMatrix(nullptr);
  KzLoadMatrixFrom(LevelMatrix(2));
  KzLoadParentMatrix();
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), parent));
}

TEST_F(MatrixStack, GetAndLoadWithNullUseTheTopSlot) {
  KzLoadMatrixFrom(LevelMatrix(6));
  // Null stores the current matrix in the top slot and returns that slot. The identity loaded next
  // leaves the slot alone, so KzLoadMatrix(nullptr) can bring level 6 back.
  Matrix4* slot = KzGetMatrix(nullptr);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(SameBits(*slot, LevelMatrix(6)));
  KzLoadIdentity();
  KzLoadMatrix(nullptr);
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(6)));
  Matrix4 out = {};
  EXPECT_EQ(KzGetMatrix(&out), &out);
  EXPECT_TRUE(SameBits(out, LevelMatrix(6)));
}

TEST_F(MatrixStack, CopyMatrixOrCurrent) {
  const Matrix4 source = LevelMatrix(11);
  Matrix4 destination = {};
  KzLoadMatrixFrom(LevelMatrix(12));
  KzCopyMatrixOrCurrent(&destination, &source);  // both: a plain copy
  EXPECT_TRUE(SameBits(destination, source));
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), LevelMatrix(12)));
  KzCopyMatrixOrCurrent(&destination, nullptr);  // destination only: store current
  EXPECT_TRUE(SameBits(destination, LevelMatrix(12)));
  KzCopyMatrixOrCurrent(nullptr, &source);  // source only: load it
  EXPECT_TRUE(SameBits(*KzGetCurrentMatrix(), source));
}

TEST_F(MatrixStack, MultMatrixPremultipliesTheCurrentMatrix) {
  const Matrix4 a = Rows({{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, 0}, {1, 0, 0, 1}});
  const Matrix4 b = Rows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 3, 0, 1}});
  KzLoadMatrixFrom(b);
  // Row 0 of the product is 1 x (0, 1) + 2 x (1, 0) = (2, 1) in its first two columns; b x a would
  // give (0, 1).
  KzMultMatrix(a);  // current := a x b
  EXPECT_TRUE(
      SameBits(*KzGetCurrentMatrix(), Rows({{2, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}, {0, 4, 0, 1}})));
  KzLoadMatrixFrom(a);
  // The argument aliases the matrix being replaced, so its old rows must stay readable until the
  // product is complete.
  KzMultMatrix(*KzGetCurrentMatrix());  // the current matrix as its own factor
  EXPECT_TRUE(
      SameBits(*KzGetCurrentMatrix(), Rows({{1, 4, 0, 0}, {0, 1, 0, 0}, {0, 0, 4, 0}, {2, 2, 0, 1}})));
}

TEST_F(MatrixStack, TranslateAfterRotateYMovesAlongTheRotatedXAxis) {
  KzRotateY(0x4000);
  const Matrix4 rotated = *KzGetCurrentMatrix();
  EXPECT_TRUE(MatrixNear(rotated, Rows({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}), 1e-7f));
  // The move multiplies from the left: row 3 gains 1 x row 0 of the rotated matrix, about (0, 0,
  // -1). With zeros for the other terms the sum is exact.
  KzTranslate(1, 0, 0);
  Vec3 translation;
  KzGetTranslation(&translation);
  EXPECT_EQ(translation.x, rotated.m[0][0]);
  EXPECT_EQ(translation.y, rotated.m[0][1]);
  EXPECT_EQ(translation.z, rotated.m[0][2]);
}

struct RotationCase {
  void (*rotate)(Angle16);
  Matrix4 expected;  // of a turn by 0x2000 (45 degrees): c = s = r
};

TEST_F(MatrixStack, RotationsHaveTheDocumentedRows) {
  const float r = 0.70710678f;
  const RotationCase cases[] = {
      {KzRotateX, Rows({{1, 0, 0, 0}, {0, r, r, 0}, {0, -r, r, 0}, {0, 0, 0, 1}})},
      {KzRotateY, Rows({{r, 0, -r, 0}, {0, 1, 0, 0}, {r, 0, r, 0}, {0, 0, 0, 1}})},
      {KzRotateZ, Rows({{r, r, 0, 0}, {-r, r, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
  };
  for (const RotationCase& c : cases) {
    KzLoadIdentity();
    c.rotate(0x2000);
    EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(), c.expected, 1e-7f));
  }
}

TEST_F(MatrixStack, RotationsPremultiply) {
  // Turning after a translation leaves the translation row alone.
  KzTranslate(1, 2, 3);
  KzRotateZ(0x4000);
  EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(),
                         Rows({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}), 1e-7f));
  // Radian forms and the inverse forms in the table agree with the 16-bit ones.
  KzRotateZRad(static_cast<float>(-std::numbers::pi / 2));
  KzMathTable.rotate_x_sin_cos(0.6f, 0.8f);
  KzMathTable.rotate_x_sin_cos_inverse(0.6f, 0.8f);
  Matrix4 expected = kIdentityMatrix;
  expected.m[3][0] = 1, expected.m[3][1] = 2, expected.m[3][2] = 3;
  EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(), expected, 1e-6f));
}

TEST_F(MatrixStack, AxisRotationMatchesTheAxisTurns) {
  const struct {
    Vec3 axis;
    void (*rotate)(Angle16);
  } cases[] = {{{1, 0, 0}, KzRotateX}, {{0, 1, 0}, KzRotateY}, {{0, 0, 1}, KzRotateZ}};
  for (const auto& c : cases) {
    // Starting from a matrix with a shear and a move, not the identity, also checks the
    // multiplication order.
    KzLoadMatrixFrom(LevelMatrix(3));
    c.rotate(0x1555);
    const Matrix4 expected = *KzGetCurrentMatrix();
    KzLoadMatrixFrom(LevelMatrix(3));
    KzRotateAxis(0x1555, c.axis);
    EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(), expected, 1e-6f));
  }
}

TEST_F(MatrixStack, ScaleTransformAndTranslationAccess) {
  KzScale(2, 3, 4);
  // Writes row 3 directly, so the earlier scale does not act on it: x becomes 1 x 2 + 10 = 12.
  KzSetTranslation({10, 20, 30});
  Vec3 point;
  KzTransformPoint({1, 1, 1}, &point);
  EXPECT_EQ(point.x, 12.0f);
  EXPECT_EQ(point.y, 23.0f);
  EXPECT_EQ(point.z, 34.0f);
  Vec3 normal = {1, 1, 1};
  // A normal leaves out the translation row. Input and output are the same vector here, so x, y
  // and z must all be read before the result is written.
  KzTransformNormal(normal, &normal);
  EXPECT_EQ(normal.x, 2.0f);
  EXPECT_EQ(normal.y, 3.0f);
  EXPECT_EQ(normal.z, 4.0f);
  KzScaleByVector({0.5f, 1, 1});
  EXPECT_EQ(KzGetCurrentMatrix()->m[0][0], 1.0f);
}

TEST_F(MatrixStack, RotationRowsAndResetRotation) {
  const Matrix4 source = Rows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
  KzLoadMatrixFrom(Rows({{0, 0, 0, 9}, {0, 0, 0, 9}, {0, 0, 0, 9}, {7, 7, 7, 1}}));
  // Takes the upper 3 x 3 of the source, clears column 3 of those rows (9 becomes 0) and keeps row
  // 3.
  KzLoadRotationRows(source);
  EXPECT_TRUE(
      SameBits(*KzGetCurrentMatrix(), Rows({{1, 2, 3, 0}, {5, 6, 7, 0}, {9, 10, 11, 0}, {7, 7, 7, 1}})));
  KzLoadMatrixFrom(source);
  KzResetRotation();
  EXPECT_TRUE(
      SameBits(*KzGetCurrentMatrix(), Rows({{1, 0, 0, 4}, {0, 1, 0, 8}, {0, 0, 1, 12}, {13, 14, 15, 16}})));
}

TEST_F(MatrixStack, RigidInverseUndoesTurnAndMove) {
  KzTranslate(3, -2, 5);
  KzRotateY(0x1234);
  KzRotateX(0x0F00);
  const Matrix4 forward = *KzGetCurrentMatrix();
  KzInvertRigid();
  KzMultMatrix(forward);  // forward x inverse
  EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(), kIdentityMatrix, 1e-6f));
}

TEST_F(MatrixStack, OrthonormalInverseNormalisesTheAxesFirst) {
  KzRotateZ(0x2000);
  KzTranslate(0, 0, 4);  // translation (0, 0, 4) in the turned frame
  KzScale(2, 2, 2);
  // The axes have length 2 here. They are brought to length 1 first, so the scale drops out and
  // the translation becomes -4; a true inverse of the scaled matrix would hold -2 there.
  KzInvertOrthonormal();
  const float r = 0.70710678f;
  EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(),
                         Rows({{r, -r, 0, 0}, {r, r, 0, 0}, {0, 0, 1, 0}, {0, 0, -4, 1}}), 1e-6f));
}

TEST_F(MatrixStack, MathTableHoldsThePrimitivesAndCallersGoThroughIt) {
  EXPECT_EQ(KzMathTable.load_identity, &KzLoadIdentity);
  EXPECT_EQ(KzMathTable.translate, &KzTranslate);
  EXPECT_EQ(KzMathTable.lu_decompose, &KzLUDecompose);
  EXPECT_EQ(KzMathTable.rotate_z_sin_cos_inverse, &KzRotateZSinCosInverse);

  // The table takes a plain function pointer, so the lambda cannot capture and the counter is
  // static. It is zeroed in case the test runs again in one process.
  static int swaps = 0;
  swaps = 0;
  KzMathTable.swap_scratch_matrix = [] {
    ++swaps;
    KzSwapScratchMatrix();
  };
  KzMultMatrix(kIdentityMatrix);
  EXPECT_EQ(swaps, 1);
  InitMathTable();
  EXPECT_EQ(KzMathTable.swap_scratch_matrix, &KzSwapScratchMatrix);
}

// The product made in place with the table's own primitives is bit for bit
// the one made row by row through the table, also of the current matrix by
// itself.
TEST_F(MatrixStack, TheInPlaceProductIsTheTablesRowByRowProduct) {
  const Matrix4 start = Rows(
      {{0.3f, -1.7f, 2.1f, 0}, {1.1f, 0.9f, -0.4f, 0}, {-2.3f, 0.6f, 1.3f, 0}, {5.5f, -7.25f, 3.125f, 1}});
  const Matrix4 other = Rows(
      {{0.7f, 0.2f, -0.1f, 0}, {-0.3f, 1.9f, 0.8f, 0}, {0.45f, -0.6f, 1.05f, 0}, {-1.5f, 2.75f, 9.0f, 1}});
  const auto product = [&](bool through_the_table, bool by_itself) {
    if (through_the_table) {
      // Does the same work as the default entry but has another address, so the product no longer
      // finds the table's own primitive and goes row by row.
      KzMathTable.transform_scratch_row = [](int row, const Vec4& v) { KzTransformScratchRow(row, v); };
    }
    KzLoadMatrixFrom(start);
    KzMultMatrix(by_itself ? *KzGetCurrentMatrix() : other);
    KzMultMatrix(other);
    // Puts the default entry back, so that the next run starts from the table's own primitives.
    InitMathTable();
    return *KzGetCurrentMatrix();
  };
  for (const bool by_itself : {false, true}) {
    const Matrix4 in_place = product(false, by_itself);
    const Matrix4 row_by_row = product(true, by_itself);
    EXPECT_EQ(std::memcmp(&in_place, &row_by_row, sizeof in_place), 0) << by_itself;
  }
}

}  // namespace
}  // namespace kwal
