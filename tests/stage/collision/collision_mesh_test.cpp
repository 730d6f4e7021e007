// The collision mesh queries on small hand-built meshes: the one-sided
// segment query, the two-sided sphere query, the closest point on a line,
// which hit is kept, and meshes whose counts do not fit their bytes.
#include "stage/collision/collision_mesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kwal {
namespace {

struct Group {
  std::vector<CollisionPolygon> polygons;
  float max[3] = {10, 10, 10};
  float min[3] = {-10, -10, -10};
};

std::vector<std::uint8_t> MeshBytes(const std::vector<Group>& groups) {
  std::vector<std::uint8_t> bytes;
  auto put = [&](const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
  };
  const auto count = static_cast<std::int32_t>(groups.size());
  put(&count, 4);
  for (const Group& group : groups) {
    const auto polygons = static_cast<std::int32_t>(group.polygons.size());
    put(&polygons, 4);
    put(group.max, 12);
    put(group.min, 12);
    put(group.polygons.data(), group.polygons.size() * sizeof(CollisionPolygon));
  }
  return bytes;
}

CollisionMesh View(const std::vector<std::uint8_t>& bytes) { return {bytes.data(), bytes.size()}; }

// The unit square x, z in [0, 1] at height y, facing up.
CollisionPolygon Floor(float y, std::int32_t attribute, std::int32_t axis_code = 1) {
  return CollisionPolygon{{0, 1, 0}, -y, axis_code, {{0, y, 0}, {0, y, 1}, {1, y, 1}, {1, y, 0}}, attribute};
}

struct Point {
  float x, y, z;
  const float* data() const { return &x; }
};

TEST(CollisionMeshTest, ASegmentHitsAPolygonOnlyWhenItCrossesFromTheFront) {
  const std::vector<std::uint8_t> mesh = MeshBytes({{{Floor(0, 7)}}});
  struct Case {
    const char* what;
    Point origin, far_end;
    std::int32_t attribute;
    Point hit;
  };
  const Case cases[] = {
      {"down through the middle", {0.5f, 2, 0.5f}, {0.5f, -2, 0.5f}, 7, {0.5f, 0, 0.5f}},
      {"slanting down", {0.2f, 1, 0.2f}, {0.6f, -1, 0.8f}, 7, {0.4f, 0, 0.5f}},
      {"ending on the plane", {0.5f, 3, 0.5f}, {0.5f, 0, 0.5f}, 7, {0.5f, 0, 0.5f}},
      {"through a point of an edge", {0, 1, 0.5f}, {0, -1, 0.5f}, 7, {0, 0, 0.5f}},
      {"starting on the plane", {0.5f, 0, 0.5f}, {0.5f, -3, 0.5f}, 0, {}},
      {"from behind", {0.5f, -2, 0.5f}, {0.5f, 2, 0.5f}, 0, {}},
      {"beside the polygon", {1.5f, 2, 0.5f}, {1.5f, -2, 0.5f}, 0, {}},
      {"above, not reaching it", {0.5f, 2, 0.5f}, {0.5f, 0.5f, 0.5f}, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeshSegmentQuery(c.far_end.data(), c.origin.data(), View(mesh)), c.attribute) << c.what;
    const MeshHitResult& result = GetMeshHitResult();
    EXPECT_EQ(result.attribute, c.attribute) << c.what;
    if (c.attribute == 0) continue;
    EXPECT_NEAR(result.point[0], c.hit.x, 1e-6f) << c.what;
    EXPECT_NEAR(result.point[1], c.hit.y, 1e-6f) << c.what;
    EXPECT_NEAR(result.point[2], c.hit.z, 1e-6f) << c.what;
    EXPECT_EQ(result.normal[1], 1.0f) << c.what;
    const float dx = c.hit.x - c.origin.x, dy = c.hit.y - c.origin.y, dz = c.hit.z - c.origin.z;
    EXPECT_NEAR(result.distance_sq, dx * dx + dy * dy + dz * dz, 1e-5f) << c.what;
  }
}

TEST(CollisionMeshTest, EqualEndsTestNothingAndClearTheResult) {
  const std::vector<std::uint8_t> mesh = MeshBytes({{{Floor(0, 7)}}});
  const Point above{0.5f, 1, 0.5f};
  const Point below{0.5f, -1, 0.5f};
  ASSERT_EQ(MeshSegmentQuery(below.data(), above.data(), View(mesh)), 7);
  EXPECT_EQ(MeshSegmentQuery(above.data(), above.data(), View(mesh)), 0);
  EXPECT_EQ(GetMeshHitResult().attribute, 0);
}

TEST(CollisionMeshTest, GroupBoxesCullAndAnUnknownAxisCodeLeavesThePlaneToDecide) {
  const Point origin{3, 1, 3};
  const Point far_end{3, -1, 3};
  // Outside the square, so only the plane can make it a hit.
  EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(MeshBytes({{{Floor(0, 4, 1)}}}))), 0);
  EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(MeshBytes({{{Floor(0, 4, 9)}}}))), 4);
  // A group whose box misses the segment is not looked at; a box that only
  // touches it, bounds included, is.
  Group culled{{Floor(0, 4, 9)}, {10, 10, 10}, {3.5f, -10, -10}};
  EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(MeshBytes({culled}))), 0);
  Group touching{{Floor(0, 4, 9)}, {3, 10, 10}, {-10, -10, -10}};
  EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(MeshBytes({touching}))), 4);
}

TEST(CollisionMeshTest, TheNearestSolidHitIsKeptInMeshOrder) {
  const Point origin{0.5f, 5, 0.5f};
  const Point far_end{0.5f, -5, 0.5f};
  struct Case {
    const char* what;
    std::vector<Group> groups;
    std::int32_t attribute;
  };
  const Case cases[] = {
      {"equal distances keep the earlier", {{{Floor(1, 3)}}, {{Floor(1, 8)}}}, 3},
      {"a nearer polygon later wins", {{{Floor(0, 3), Floor(2, 8)}}}, 8},
      {"a farther polygon later loses", {{{Floor(2, 8), Floor(0, 3)}}}, 8},
      {"attribute 0 does not hide a farther solid one", {{{Floor(2, 0), Floor(-1, 5)}}}, 5},
      {"attribute 0 alone is no hit", {{{Floor(2, 0)}}}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> mesh = MeshBytes(c.groups);
    EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(mesh)), c.attribute) << c.what;
  }
}

TEST(CollisionMeshTest, ASphereTouchesFacesEdgesAndCornersFromEitherSide) {
  const std::vector<std::uint8_t> mesh = MeshBytes({{{Floor(0, 6)}}});
  struct Case {
    const char* what;
    Point centre;
    float radius;
    std::int32_t attribute;
    Point contact;
    Point push;
  };
  const Case cases[] = {
      {"face at exactly the radius", {0.5f, 0.25f, 0.5f}, 0.25f, 6, {0.5f, 0, 0.5f}, {0, 1, 0}},
      {"face from behind", {0.5f, -0.25f, 0.5f}, 0.5f, 6, {0.5f, 0, 0.5f}, {0, 1, 0}},
      {"past the face", {0.5f, 0.5f, 0.5f}, 0.25f, 0, {}, {}},
      {"edge", {1.25f, 0, 0.5f}, 0.5f, 6, {1, 0, 0.5f}, {0.25f, 0, 0}},
      {"corner", {1.75f, 0, -1}, 1.5f, 6, {1, 0, 0}, {0.75f, 0, -1}},
      {"corner at exactly the radius", {1.75f, 0, -1}, 1.25f, 0, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeshSphereTest(c.centre.data(), c.radius, View(mesh)), c.attribute) << c.what;
    if (c.attribute == 0) continue;
    const MeshHitResult& result = GetMeshHitResult();
    EXPECT_NEAR(result.point[0], c.contact.x, 1e-6f) << c.what;
    EXPECT_NEAR(result.point[1], c.contact.y, 1e-6f) << c.what;
    EXPECT_NEAR(result.point[2], c.contact.z, 1e-6f) << c.what;
    EXPECT_NEAR(result.normal[0], c.push.x, 1e-6f) << c.what;
    EXPECT_NEAR(result.normal[1], c.push.y, 1e-6f) << c.what;
    EXPECT_NEAR(result.normal[2], c.push.z, 1e-6f) << c.what;
  }
}

TEST(CollisionMeshTest, AnUnknownAxisCodeJudgesASphereByTheFirstEdgeAndADegenerateEdgeIsSkipped) {
  // Over the middle of the face: the face answers for axis code 1; for an
  // unknown code only the edge c0-c1 (x = 0) counts, which is too far.
  const Point centre{0.5f, 0.1f, 0.5f};
  EXPECT_EQ(MeshSphereTest(centre.data(), 0.2f, View(MeshBytes({{{Floor(0, 6, 1)}}}))), 6);
  EXPECT_EQ(MeshSphereTest(centre.data(), 0.2f, View(MeshBytes({{{Floor(0, 6, 5)}}}))), 0);
  // Near that edge the unknown code does find it.
  const Point near_edge{0.1f, 0.1f, 0.5f};
  EXPECT_EQ(MeshSphereTest(near_edge.data(), 0.2f, View(MeshBytes({{{Floor(0, 6, 5)}}}))), 6);
  EXPECT_NEAR(GetMeshHitResult().point[0], 0.0f, 1e-6f);

  // The same with c1 moved onto c0: the edge has no line, so the polygon
  // gives no contact, even for a sphere round that corner.
  CollisionPolygon degenerate = Floor(0, 6, 5);
  std::memcpy(degenerate.corners[1], degenerate.corners[0], sizeof(degenerate.corners[0]));
  const Point at_corner{0.05f, 0.05f, 0.05f};
  EXPECT_EQ(MeshSphereTest(at_corner.data(), 0.5f, View(MeshBytes({{{degenerate}}}))), 0);
}

TEST(CollisionMeshTest, TheClosestPointOnALineIsNotHeldToTheSegment) {
  struct Case {
    Point a, b, p;
    Point closest;
    float distance_sq;
  };
  const Case cases[] = {
      {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 0, 0}, 1},
      {{0, 0, 0}, {2, 0, 0}, {5, 0, 2}, {5, 0, 0}, 4},
      {{1, 1, 1}, {1, 1, 3}, {0, 1, -1}, {1, 1, -1}, 1},
      // Two equal points: the line is that point.
      {{1, 2, 3}, {1, 2, 3}, {1, 2, 5}, {1, 2, 3}, 4},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ClosestPointOnLine(c.a.data(), c.b.data(), c.p.data()), c.distance_sq);
    EXPECT_FLOAT_EQ(GetClosestLinePoint()[0], c.closest.x);
    EXPECT_FLOAT_EQ(GetClosestLinePoint()[1], c.closest.y);
    EXPECT_FLOAT_EQ(GetClosestLinePoint()[2], c.closest.z);
  }
}

TEST(CollisionMeshTest, CountsThatDoNotFitTheBytesEndTheWalk) {
  std::vector<std::uint8_t> two_groups = MeshBytes({{{Floor(0, 1)}}, {{Floor(-1, 2)}}});
  std::string problem;
  EXPECT_TRUE(CheckCollisionMesh(View(two_groups), &problem));

  // The second group cut short: the first still answers, the second is not read.
  std::vector<std::uint8_t> cut(two_groups.begin(), two_groups.end() - 4);
  EXPECT_FALSE(CheckCollisionMesh(View(cut), &problem));
  EXPECT_NE(problem.find("group 1 of 2"), std::string::npos) << problem;
  const Point origin{0.5f, 5, 0.5f};
  const Point far_end{0.5f, -5, 0.5f};
  EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(cut)), 1);

  // A polygon count far beyond the bytes, a negative one, and a group count
  // beyond the groups there are.
  for (const std::int32_t count : {1000000, -3}) {
    std::vector<std::uint8_t> bad = two_groups;
    std::memcpy(bad.data() + 4, &count, 4);
    EXPECT_FALSE(CheckCollisionMesh(View(bad), &problem)) << count;
    EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(bad)), 0) << count;
  }
  std::vector<std::uint8_t> many = two_groups;
  const std::int32_t groups = 0x7FFFFFFF;
  std::memcpy(many.data(), &groups, 4);
  EXPECT_FALSE(CheckCollisionMesh(View(many), &problem));
  EXPECT_EQ(MeshSegmentQuery(far_end.data(), origin.data(), View(many)), 1);

  const std::vector<std::uint8_t> none = MeshBytes({});
  EXPECT_TRUE(CheckCollisionMesh(View(none), &problem));
  EXPECT_EQ(MeshSphereTest(origin.data(), 100.0f, View(none)), 0);
  EXPECT_EQ(MeshSphereTest(origin.data(), 100.0f, CollisionMesh{}), 0);
}

}  // namespace
}  // namespace kwal
