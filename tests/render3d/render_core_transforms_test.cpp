// Transforms: the right- to left-handed conversion, the matrix list of the
// pass, depth values for distances and the texture matrices.
#include "render3d/render_core_transforms.h"

#include <cstring>

#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "render3d/render_core_fixture.h"

namespace kwal::testing {
namespace {

using namespace platform;

// The tests push matrices with recognisable entries through the render core's setters, then look
// at what reached the recorded device state and the pass's matrix list. A view or projection is
// converted, sent to the device and recorded in the list while there is room. The depth test
// depends on the projection set last, so it sets one before each group of distances. Texture
// matrices follow another path: a stage remembers what it was given, and the call counts show when
// a matrix is sent again.
class RenderCoreTransformsTest : public RenderCoreTest {};

constexpr Matrix4 kSample = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};

// Initialising the stacks and loading the identity first keeps the result free of whatever an
// earlier test left on the matrix stack.
Matrix4 EnginePerspective(float near_plane, float far_plane) {
  KzInitMatrixStacks();
  KzLoadIdentity();
  KzSetPerspective(0x4000, 4.0f / 3.0f, near_plane, far_plane);
  return *KzGetCurrentMatrix();
}

TEST_F(RenderCoreTransformsTest, ViewGoesOutWithItsThirdColumnNegated) {
  Matrix4 view = kSample;
  view.m[1][2] = -0.0f;  // bit-exact restore includes the sign of zero
  const Matrix4 before = view;
  ASSERT_TRUE(KzSetView(view));
  // Comparing bytes catches a zero that lost its sign, which a float comparison would accept since
  // -0.0f == 0.0f.
  EXPECT_EQ(std::memcmp(&view, &before, sizeof view), 0);
  const D3DMATRIX& sent = device()->state().view();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Row 0 is sent as 1, 2, -3, 4.
      const float expected = c == 2 ? -before.m[r][c] : before.m[r][c];
      EXPECT_EQ(sent.m[r][c], expected) << r << "," << c;
    }
  }
  // The converted matrix is what the list records.
  ASSERT_EQ(KzCurrentViewIndex(), 0);
  EXPECT_EQ(std::memcmp(KzMatrixListSlot(0), &sent, sizeof sent), 0);
}

TEST_F(RenderCoreTransformsTest, ProjectionGoesOutWithItsThirdRowNegatedAndComesBack) {
  ASSERT_TRUE(KzSetProjection(kSample));
  const D3DMATRIX& sent = device()->state().projection();
  EXPECT_EQ(sent.m[2][0], -9.0f);
  EXPECT_EQ(sent.m[2][3], -12.0f);
  EXPECT_EQ(sent.m[3][2], 15.0f);
  EXPECT_EQ(KzCurrentProjectionIndex(), 0);
  Matrix4 read{};
  // Reading back undoes the negation, so a caller sees the matrix it set and not the device's
  // form.
  ASSERT_TRUE(KzGetProjection(&read));
  EXPECT_EQ(std::memcmp(&read, &kSample, sizeof read), 0);
  // The world matrix goes out unchanged and is not recorded.
  ASSERT_TRUE(KzSetWorldMatrix(kSample));
  EXPECT_EQ(device()->state().world().m[2][2], 11.0f);
  EXPECT_EQ(KzMatrixListCount(), 1);
}

TEST_F(RenderCoreTransformsTest, DepthForDistance) {
  // Near 2 and far 4 are taken from this projection. Distance 3 gives 4 * 1 / (2 * 3) = 2/3, while
  // 1 gives -2 and 50 gives 1.92, which are clamped to 0 and 1.
  KzSetProjection(EnginePerspective(2.0f, 4.0f));
  struct Case {
    float distance;
    float depth;
  };
  // far (d - near) / ((far - near) d)
  const Case cases[] = {{1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 2.0f / 3.0f}, {4.0f, 1.0f}, {50.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(KzDepthForDistance(c.distance, nullptr), c.depth) << c.distance;
  // At the two planes the result must be exact, not merely within the loop's float tolerance.
  EXPECT_EQ(KzDepthForDistance(2.0f, nullptr), 0.0f);
  EXPECT_EQ(KzDepthForDistance(4.0f, nullptr), 1.0f);

  KzSetProjection(EnginePerspective(1.0f, 3000.0f));
  float reciprocal = -1.0f;
  EXPECT_NEAR(KzDepthForDistance(10.0f, &reciprocal), 3000.0f * 9.0f / (2999.0f * 10.0f), 1e-5);
  EXPECT_FLOAT_EQ(reciprocal, 0.1f);
  // Distance zero has no reciprocal, so 0 is stored instead of the infinity a division would give.
  KzDepthForDistance(0.0f, &reciprocal);
  EXPECT_EQ(reciprocal, 0.0f);
}

TEST_F(RenderCoreTransformsTest, FullMatrixListRefusesMoreButTheDeviceStillGetsThem) {
  WarningCount warnings;
  // Equal matrices are not merged: each call takes a new slot.
  for (int32_t i = 0; i < kMatrixListSlots; ++i) ASSERT_TRUE(KzSetView(kSample));
  EXPECT_EQ(KzMatrixListCount(), kMatrixListSlots);
  EXPECT_EQ(KzCurrentViewIndex(), kMatrixListSlots - 1);
  EXPECT_EQ(warnings.count(), 0);

  Matrix4 next = kSample;
  // Column 0 is untouched by the view conversion, so 99 arriving at the device tells this view
  // from the earlier ones, which have 13 there.
  next.m[3][0] = 99.0f;
  ASSERT_TRUE(KzSetView(next));
  ASSERT_TRUE(KzSetProjection(next));
  EXPECT_EQ(KzCaptureWorldMatrix(), -1);
  EXPECT_EQ(KzMatrixListCount(), kMatrixListSlots);
  EXPECT_EQ(device()->state().view().m[3][0], 99.0f);
  // The latest view is not in the list, so none is current.
  EXPECT_EQ(KzCurrentViewIndex(), -1);
  EXPECT_EQ(KzCurrentProjectionIndex(), -1);
  // The view, the projection and the world capture were all refused a slot, yet they share one
  // warning.
  EXPECT_EQ(warnings.count(), 1);  // once per pass

  KzResetMatrixList();
  EXPECT_EQ(KzMatrixListCount(), 0);
  EXPECT_EQ(KzCurrentViewIndex(), -1);
  ASSERT_TRUE(KzSetView(kSample));
  EXPECT_EQ(KzCurrentViewIndex(), 0);
}

TEST_F(RenderCoreTransformsTest, TextureMatrices) {
  const D3DMATRIX& reflection = KzGetTextureMatrix(TextureMatrixSet::kReflection2D, 1);
  // With row vectors this gives u = 0.5x + 0.5 and v = -0.5y + 0.5, so (-1, 1) lands on (0, 0) and
  // (1, -1) on (1, 1).
  EXPECT_EQ(reflection.m[0][0], 0.5f);
  EXPECT_EQ(reflection.m[1][1], -0.5f);
  EXPECT_EQ(reflection.m[3][0], 0.5f);
  EXPECT_EQ(reflection.m[3][1], 0.5f);
  EXPECT_EQ(KzGetTextureMatrix(TextureMatrixSet::kCubeReflection, 1).m[3][0], 0.0f);

  // Given once; again only after the matrix changed.
  KzApplyTextureMatrix(2, TextureMatrixSet::kCoordTransform);
  KzApplyTextureMatrix(2, TextureMatrixSet::kCoordTransform);
  // Direct3D numbers the texture transforms from 16, so stage 2 is 18.
  EXPECT_EQ(Count("SetTransform(18)"), 1u);
  KzSetUVMatrixStage2(kSample);
  const D3DMATRIX& uv = KzGetTextureMatrix(TextureMatrixSet::kCoordTransform, 2);
  // The first two entries of rows 2 and 3 trade places, while m[2][2] keeps its 11. Direct3D
  // extends a two-component coordinate with a 1 in third place, so the translation must stand in
  // row 2.
  EXPECT_EQ(uv.m[2][0], 13.0f);
  EXPECT_EQ(uv.m[2][1], 14.0f);
  EXPECT_EQ(uv.m[3][0], 9.0f);
  EXPECT_EQ(uv.m[3][1], 10.0f);
  EXPECT_EQ(uv.m[2][2], 11.0f);
  KzApplyTextureMatrix(2, TextureMatrixSet::kCoordTransform);
  EXPECT_EQ(Count("SetTransform(18)"), 2u);
  EXPECT_EQ(device()->state().texture_transform(2).m[2][0], 13.0f);

  KzApplyTextureMatrix(0, TextureMatrixSet::kReflection2D);
  KzSetReflectionMatrices2D(kSample);
  KzApplyTextureMatrix(0, TextureMatrixSet::kReflection2D);
  EXPECT_EQ(Count("SetTransform(16)"), 2u);
  EXPECT_EQ(device()->state().texture_transform(0).m[3][3], 16.0f);
  // A new model forgets what the stages were given.
  KzForgetTextureMatrices();
  KzApplyTextureMatrix(0, TextureMatrixSet::kReflection2D);
  EXPECT_EQ(Count("SetTransform(16)"), 3u);
}

}  // namespace
}  // namespace kwal::testing
