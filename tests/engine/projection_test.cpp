/*
 * Checks the two perspective functions against matrices worked out by hand. KzSetPerspective
 * multiplies the current matrix from the left, so its cases load the identity first. It takes the
 * far plane as an argument, while KzSetPerspectiveGL reads the global CameraFarClip, which the
 * fixture sets back to 3000 after each test.
 */
#include "engine/projection.h"

#include <gtest/gtest.h>

#include "engine/math_table.h"
#include "engine/math_test_helpers.h"
#include "engine/matrix_stack.h"

namespace kwal {
namespace {

using testing::MatrixNear;
using testing::Rows;

class Projection : public ::testing::Test {
 protected:
  void SetUp() override {
    InitMathTable();
    KzInitMatrixStacks();
  }
  void TearDown() override { CameraFarClip = 3000.0f; }
};

struct PerspectiveCase {
  std::int32_t fov;
  float aspect, near_plane, far_plane;
  Matrix4 expected;
};

TEST_F(Projection, PerspectiveMatchesHandComputedMatrices) {
  const PerspectiveCase cases[] = {
      // 90 degrees: e = 1 / tan 45 = 1.
      {0x4000, 4.0f / 3.0f, 0.1f, 1000.0f,
       Rows({{0.75f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1.0001f, -1}, {0, 0, -0.10001f, 0}})},
      // The camera's projection: 45 degrees, e = 1 / tan 22.5 = 2.4142136.
      {0x2000, 1.3333334f, 0.1f, 3000.0f,
       Rows(
           {{1.8106602f, 0, 0, 0}, {0, 2.4142136f, 0, 0}, {0, 0, -1.0000334f, -1}, {0, 0, -0.10000333f, 0}})},
      // The field of view is halved by an arithmetic shift: the odd unit is dropped.
      {0x4001, 1.0f, 1.0f, 3.0f, Rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1.5f, -1}, {0, 0, -1.5f, 0}})},
  };
  for (const PerspectiveCase& c : cases) {
    SCOPED_TRACE(c.fov);
    KzLoadIdentity();
    // With near n and far f, m22 = f / (n - f) and m32 = n x f / (n - f): for 1 and 3 both are 3 /
    // -2 = -1.5.
    KzSetPerspective(c.fov, c.aspect, c.near_plane, c.far_plane);
    EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(), c.expected, 2e-6f));
  }
}

TEST_F(Projection, PerspectivePremultipliesTheCurrentMatrix) {
  KzTranslate(0, 0, -5);
  // Row 2 of P is (0, 0, -1.5, -1), so m22 becomes -1.5 + 5 = 3.5.
  KzSetPerspective(0x4000, 1.0f, 1.0f, 3.0f);  // current := P x T
  EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(),
                         Rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 3.5f, -1}, {0, 0, -1.5f, 0}}), 2e-6f));
}

TEST_F(Projection, GlPerspectiveUsesTheCameraFarClip) {
  CameraFarClip = 9.0f;
  // Here e = 1 stays in m00 and m11 is e times the aspect, 2, whereas KzSetPerspective divides m00
  // by the aspect.
  KzSetPerspectiveGL(0x4000, 2.0f, 1.0f);
  // m22 = (1 + 9) / (1 - 9), m32 = 2 x 1 x 9 / (1 - 9).
  EXPECT_TRUE(MatrixNear(*KzGetCurrentMatrix(),
                         Rows({{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, -1.25f, -1}, {0, 0, -2.25f, 0}}), 2e-6f));
}

}  // namespace
}  // namespace kwal
