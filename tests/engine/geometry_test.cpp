/*
 * Checks the vector, triangle and constraint helpers against values worked out by hand. The
 * segment tests share one right triangle in the z = 0 plane with its +z normal, and the quad test
 * adds the fourth corner of the unit square. Table-driven tests name the row through SCOPED_TRACE,
 * so a failure tells which case broke.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kwal {
namespace {

void ExpectVec4Near(const Vec4& v, const Vec4& expected, float tolerance) {
  EXPECT_NEAR(v.x, expected.x, tolerance);
  EXPECT_NEAR(v.y, expected.y, tolerance);
  EXPECT_NEAR(v.z, expected.z, tolerance);
  EXPECT_NEAR(v.w, expected.w, tolerance);
}

TEST(Geometry, HermiteMeetsItsEndsAndBlendsTheTangents) {
  const Vec4 p0 = {1, 2, 3, 4}, p1 = {5, 6, 7, 8}, m0 = {8, 0, 0, 0}, m1 = {0, 8, 0, 0};
  Vec4 out;
  Vec4Hermite(p0, p1, m0, m1, 0.0f, &out);
  ExpectVec4Near(out, p0, 0.0f);
  Vec4Hermite(p0, p1, m0, m1, 1.0f, &out);
  ExpectVec4Near(out, p1, 0.0f);
  Vec4Hermite(p0, p1, m0, m1, 0.5f, &out);  // basis 0.5, 0.5, 0.125, -0.125
  // The two ends average to (3, 4, 5, 6); the tangents then add 0.125 x 8 = 1 to x and take 1 from
  // y.
  ExpectVec4Near(out, {4, 3, 5, 6}, 1e-6f);
}

// The unit square's lower-left triangle, clockwise seen from +z (its front).
const Vec4 kQ0 = {0, 0, 0, 0}, kQ1 = {0, 1, 0, 0}, kQ2 = {1, 0, 0, 0}, kQ3 = {1, 1, 0, 0};
const Vec4 kUp = {0, 0, 1, 0};

struct SegmentCase {
  const char* name;
  Vec4 start, end;
  bool hits;
  Vec4 hit;  // checked when the segment crosses the plane
};

// The reported hit lies 0.01 before the plane, measured along the segment. The oblique row crosses
// at (0.25, 0.25, 0) with direction (0.5, 0, -2) of length 2.06, so backing up gives x = 0.25 -
// 0.0024 and z = 0.0097.
TEST(Geometry, SegmentAgainstTriangle) {
  const SegmentCase cases[] = {
      {"straight through", {0.2f, 0.2f, 1, 0}, {0.2f, 0.2f, -1, 0}, true, {0.2f, 0.2f, 0.01f, 0}},
      {"oblique, stops 0.01 short",
       {0, 0.25f, 1, 0},
       {0.5f, 0.25f, -1, 0},
       true,
       {0.2476f, 0.25f, 0.0097f, 0}},
      {"through the plane beside it", {0.8f, 0.8f, 1, 0}, {0.8f, 0.8f, -1, 0}, false, {0.8f, 0.8f, 0.01f, 0}},
      {"from behind", {0.2f, 0.2f, -1, 0}, {0.2f, 0.2f, 1, 0}, false, {}},
      {"ends in front", {0.2f, 0.2f, 1, 0}, {0.2f, 0.2f, 0.5f, 0}, false, {}},
      {"starts behind", {0.2f, 0.2f, -0.5f, 0}, {0.2f, 0.2f, -1, 0}, false, {}},
      {"lies in the plane", {0.1f, 0.1f, 0, 0}, {0.3f, 0.3f, 0, 0}, false, {}},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec4 hit = {-9, -9, -9, -9};
    EXPECT_EQ(SegmentHitsTriangle(c.end, kQ0, kQ1, kQ2, kUp, c.start, &hit), c.hits);
    // An all-zero hit in the table means the output is not compared. The segment passing beside
    // the triangle is compared although the call answers false, because the crossing is written
    // before the inside test decides.
    if (c.hit.x != 0 || c.hit.y != 0 || c.hit.z != 0) ExpectVec4Near(hit, c.hit, 1e-3f);
  }
}

// The same segment and normal hit when the vertices run kQ0, kQ1, kQ2; swapping the last two turns
// the winding round and makes the inside test fail.
TEST(Geometry, SegmentAgainstTriangleNeedsClockwiseVertices) {
  Vec4 hit;
  EXPECT_FALSE(SegmentHitsTriangle({0.2f, 0.2f, -1, 0}, kQ0, kQ2, kQ1, kUp, {0.2f, 0.2f, 1, 0}, &hit));
}

TEST(Geometry, GrazingSegmentGetsAFiniteCrossing) {
  // So shallow that the cosine taken through the 16-bit angle unit rounds to 0.
  const Vec4 far_corner = {20, 0, 0, 0};
  // The segment drops 0.0002 over 10 units of x, so it meets the plane at x = 5 and is reported
  // 0.01 earlier, at 4.99. The far corner at x = 20 keeps that point inside the triangle.
  Vec4 hit;
  EXPECT_TRUE(
      SegmentHitsTriangle({10, 0.25f, -0.0001f, 0}, kQ0, kQ1, far_corner, kUp, {0, 0.25f, 0.0001f, 0}, &hit));
  EXPECT_TRUE(std::isfinite(hit.x) && std::isfinite(hit.z));
  EXPECT_NEAR(hit.x, 4.99f, 1e-3f);
  EXPECT_NEAR(hit.y, 0.25f, 1e-6f);
}

TEST(Geometry, SegmentAgainstQuad) {
  Vec4 hit;
  // The corners go round the edge of the square, not row by row. The point (0.8, 0.8) lies outside
  // the lower-left triangle, so this hit depends on the other half being tested too.
  EXPECT_TRUE(SegmentHitsQuad({0.8f, 0.8f, -1, 0}, kQ0, kQ1, kQ3, kQ2, kUp, {0.8f, 0.8f, 1, 0}, &hit));
  ExpectVec4Near(hit, {0.8f, 0.8f, 0.01f, 0}, 1e-6f);
  EXPECT_FALSE(SegmentHitsQuad({1.5f, 0.5f, -1, 0}, kQ0, kQ1, kQ3, kQ2, kUp, {1.5f, 0.5f, 1, 0}, &hit));
}

// With a, b, c as given, (-2, 2, 0) x (-2, 0, 0) is (0, 0, 4), scaled to length 1. Clockwise
// vertices yield -z, the opposite of the normal that the segment tests pass for their clockwise
// triangle.
TEST(Geometry, TriangleNormal) {
  Vec4 normal;
  TriangleNormal({0, 0, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}, &normal);  // (c - b) x (a - b)
  ExpectVec4Near(normal, {0, 0, 1, 0}, 0.0f);
  TriangleNormal({0, 0, 0, 0}, {0, 2, 0, 0}, {2, 0, 0, 0}, &normal);
  ExpectVec4Near(normal, {0, 0, -1, 0}, 0.0f);
}

// The weights share out the length error. At distance 4 and rest 2 the error is 2, so each end
// moves 1; with weights 1 and 0 the first point takes the whole correction. Coincident points give
// no direction to move along.
TEST(Geometry, RelaxDistanceMovesTowardTheRestLength) {
  const struct {
    const char* name;
    Vec4 p0, p1;
    float rest, w0, w1;
    Vec4 expected0, expected1;
  } cases[] = {
      {"pulled together", {0, 0, 0, 0}, {4, 0, 0, 0}, 2, 0.5f, 0.5f, {1, 0, 0, 0}, {3, 0, 0, 0}},
      {"pushed apart, one end fixed", {0, 0, 0, 0}, {0, 1, 0, 0}, 3, 1, 0, {0, -2, 0, 0}, {0, 1, 0, 0}},
      {"coincident points stay", {1, 1, 1, 0}, {1, 1, 1, 0}, 3, 0.5f, 0.5f, {1, 1, 1, 0}, {1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec4 p0 = c.p0, p1 = c.p1;
    EXPECT_EQ(RelaxDistance(&p0, &p1, c.rest, c.w0, c.w1), &p0);
    ExpectVec4Near(p0, c.expected0, 1e-6f);
    ExpectVec4Near(p1, c.expected1, 1e-6f);
  }
}

// A refused bounce has two outcomes: moving away clears the accumulator, w included, while zero
// velocity leaves it untouched. Motion along the surface still counts as a bounce and adds only
// the scaled tangential part.
TEST(Geometry, BounceVelocity) {
  const Vec4 up = {0, 1, 0, 0};
  const struct {
    const char* name;
    Vec4 velocity;
    bool bounces;
    Vec4 accumulator;  // starting from (1, 1, 1, 1)
  } cases[] = {
      {"into the surface", {1, -1, 0, 0}, true, {1.5f, 2, 1, 1}},  // + 0.5 x (1, 0, 0, 0) + (0, 1, 0, 0)
      {"along the surface", {1, 0, 0, 0}, true, {1.5f, 1, 1, 1}},
      {"moving away", {1, 1, 0, 0}, false, {0, 0, 0, 0}},
      {"at rest", {0, 0, 0, 0}, false, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec4 accumulator = {1, 1, 1, 1};
    EXPECT_EQ(Vec4BounceVelocity(&accumulator, up, c.velocity, 0.5f), c.bounces);
    ExpectVec4Near(accumulator, c.accumulator, 1e-6f);
  }
}

// Mirroring the second vector in x flips the answer, and the comparison is strict, so parallel
// vectors answer false.
TEST(Geometry, SideTest) {
  EXPECT_TRUE(Vec4SideTest({0, 0, 1, 0}, {-1, 0, 0, 0}));
  EXPECT_FALSE(Vec4SideTest({0, 0, 1, 0}, {1, 0, 0, 0}));
  EXPECT_FALSE(Vec4SideTest({0, 0, 1, 0}, {0, 0, 1, 0}));  // parallel: no side
}

}  // namespace
}  // namespace kwal
