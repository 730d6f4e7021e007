// Silhouettes found through each piece's edge adjacency are the ones the
// search of a map of edges finds: the same edges in the same order, the
// same caps.
#include "app/shadows/shadow_silhouette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "app/shadows/shadow_device_fixture.h"

namespace kwal::testing {
namespace {

// The search by a map of edges, edge by edge, as every build once made it.
ShadowSilhouette EdgeMapSilhouette(const ShadowPiece& piece, const Vec3& light) {
  ShadowSilhouette result;
  std::unordered_map<std::uint32_t, std::size_t> places;
  // Keeps the edges that no second lit triangle runs back over. For triangles (0,1,2) and (2,1,3),
  // the first adds 0-1, 1-2 and 2-0; the second's 2-1 finds 1-2 and cancels it, leaving 0-1, 2-0,
  // 1-3 and 3-2. A cancelled edge is zeroed in its place, not erased, so the places held in the
  // map stay right.
  auto add_edge = [&](std::int32_t a, std::int32_t b) {
    // The start corner sits in the high half and the end corner in the low half, so both indices
    // must fit in 16 bits and the key keeps the edge's direction.
    const std::uint32_t key = (static_cast<std::uint32_t>(a) << 16) | static_cast<std::uint32_t>(b);
    const std::uint32_t reverse = (static_cast<std::uint32_t>(b) << 16) | static_cast<std::uint32_t>(a);
    if (auto found = places.find(reverse); found != places.end()) {
      result.edges[found->second] = 0;
      places.erase(found);
      return;
    }
    // If the same directed edge is already in the map, emplace keeps the earlier place, yet the
    // edge is still pushed below. A later reverse edge then cancels the earlier of the two.
    places.emplace(key, result.edges.size());
    result.edges.push_back(key);
  };
  for (std::int32_t t = 0; t < piece.triangle_count; ++t) {
    const ShadowTriangle triangle = ReadShadowTriangle(piece, t);
    float a[3];
    ReadShadowVertex(piece, triangle.v[0], a);
    const float facing = triangle.normal[0] * (light.x - a[0]) + triangle.normal[1] * (light.y - a[1]) +
                         triangle.normal[2] * (light.z - a[2]);
    // A light exactly in the triangle's plane gives 0 and counts as lit.
    if (facing < 0.0f) continue;
    add_edge(triangle.v[0], triangle.v[1]);
    add_edge(triangle.v[1], triangle.v[2]);
    add_edge(triangle.v[2], triangle.v[0]);
    result.caps.push_back(t);
  }
  // Removing the zeros last keeps the surviving edges in the order they were added, which the
  // comparison depends on.
  std::erase(result.edges, 0u);
  return result;
}

// A closed ball of `rings` bands of `segments` quads, each face's normal
// pointing out through its middle.
std::vector<std::uint8_t> BallBlock(int rings, int segments) {
  std::vector<float> vertices = {0.0f, 1.0f, 0.0f};
  for (int ring = 1; ring < rings; ++ring) {
    const float polar = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
    for (int segment = 0; segment < segments; ++segment) {
      const float around = 6.2831853f * static_cast<float>(segment) / static_cast<float>(segments);
      vertices.insert(vertices.end(), {std::sin(polar) * std::cos(around), std::cos(polar),
                                       std::sin(polar) * std::sin(around)});
    }
  }
  vertices.insert(vertices.end(), {0.0f, -1.0f, 0.0f});
  const auto south = static_cast<std::int32_t>(vertices.size() / 3 - 1);
  // Vertex 0 is the north pole, so ring 1 starts at index 1. The remainder closes each band on its
  // own first vertex: with 12 segments, at(2, 12) is 13, the same as at(2, 0). Without it the seam
  // would have no shared edges.
  auto at = [&](int ring, int segment) { return 1 + (ring - 1) * segments + segment % segments; };
  std::vector<std::int32_t> indices;
  for (int s = 0; s < segments; ++s) indices.insert(indices.end(), {0, at(1, s), at(1, s + 1)});
  for (int ring = 1; ring + 1 < rings; ++ring) {
    for (int s = 0; s < segments; ++s) {
      // The two halves of a quad run their shared diagonal in opposite directions, as do
      // neighbouring quads and the pole fans along their common edges. That consistent winding is
      // what lets each edge find its opposite.
      indices.insert(indices.end(), {at(ring, s), at(ring + 1, s), at(ring + 1, s + 1)});
      indices.insert(indices.end(), {at(ring, s), at(ring + 1, s + 1), at(ring, s + 1)});
    }
  }
  for (int s = 0; s < segments; ++s) indices.insert(indices.end(), {at(rings - 1, s), south, at(rings - 1, s + 1)});
  std::vector<float> normals;
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    float middle[3] = {};
    for (int k = 0; k < 3; ++k) {
      for (int c = 0; c < 3; ++c) middle[c] += vertices[3 * static_cast<std::size_t>(indices[t + k]) + c] / 3.0f;
    }
    const float length = std::sqrt(middle[0] * middle[0] + middle[1] * middle[1] + middle[2] * middle[2]);
    normals.insert(normals.end(), {middle[0] / length, middle[1] / length, middle[2] / length});
  }
  return PieceBlock(vertices, indices, normals);
}

// Two triangles over the same edge running the same way, and one whose
// first two corners are one vertex: no adjacency can be built for them.
std::vector<std::uint8_t> EdgeUsedTwiceBlock() {
  return PieceBlock({0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 2, 0, 1, 3},
                    {0, 1, 0, 0, 0, -1});
}
std::vector<std::uint8_t> PointEdgeBlock() {
  return PieceBlock({0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 1, 2, 1, 1, 2}, {0, 1, 0, 0, 1, 0});
}

TEST(ShadowSilhouetteAdjacencyTest, FindsWhatTheEdgeMapSearchFinds) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> block;
    bool adjacency;
  };
  const Case cases[] = {{"box", BoxBlock(1.0f), true},
                        {"ball", BallBlock(8, 12), true},
                        {"loose triangles", LooseTrianglesBlock(5), true},
                        {"an edge used twice", EdgeUsedTwiceBlock(), false},
                        {"a point edge", PointEdgeBlock(), false}};
  // Pieces without adjacency go through the same comparison, so their silhouettes must match the
  // edge map too.
  for (const Case& c : cases) {
    std::unique_ptr<ShadowShape> shape = ParseSviBlock(c.block);
    ASSERT_NE(shape, nullptr) << c.name;
    const ShadowPiece& piece = shape->pieces[0];
    EXPECT_EQ(!piece.opposite_edges.empty(), c.adjacency) << c.name;
    // One result is reused for all the lights of a piece, so anything left over from the light
    // before would show as a difference.
    ShadowSilhouette found;
    int silhouettes_with_edges = 0;
    for (int x = -2; x <= 2; ++x) {
      for (int y = -2; y <= 2; ++y) {
        for (int z = -2; z <= 2; ++z) {
          // The half added to y keeps the lights off the plane y = 0. Lights with z = 0 do lie in
          // the plane of the second triangle of the edge used twice, so the facing value of
          // exactly 0 is compared as well.
          const Vec3 light{5.0f * static_cast<float>(x), 5.0f * static_cast<float>(y) + 0.5f,
                           5.0f * static_cast<float>(z)};
          FindShadowSilhouette(piece, light, &found);
          const ShadowSilhouette expected = EdgeMapSilhouette(piece, light);
          ASSERT_EQ(found.edges, expected.edges) << c.name << " lit from " << x << "," << y << "," << z;
          ASSERT_EQ(found.caps, expected.caps) << c.name << " lit from " << x << "," << y << "," << z;
          if (!found.edges.empty()) ++silhouettes_with_edges;
        }
      }
    }
    // Two searches that both found nothing would agree everywhere; this shows that real edges were
    // compared.
    EXPECT_GT(silhouettes_with_edges, 0) << c.name;
  }
}

TEST(ShadowSilhouetteAdjacencyTest, EachEdgeOfAClosedPieceHasTheEdgeRunningBack) {
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(BallBlock(6, 8));
  ASSERT_NE(shape, nullptr);
  const ShadowPiece& piece = shape->pieces[0];
  // There is one entry per triangle edge: a ball of 6 rings and 8 segments has 8 + 64 + 8 = 80
  // triangles, so 240 entries.
  ASSERT_EQ(piece.opposite_edges.size(), static_cast<std::size_t>(piece.triangle_count) * 3);
  for (std::size_t edge = 0; edge < piece.opposite_edges.size(); ++edge) {
    const std::int32_t opposite = piece.opposite_edges[edge];
    // This has to stop the test before the value is used as an index: a negative entry would
    // become a huge one.
    ASSERT_GE(opposite, 0) << edge;
    EXPECT_EQ(piece.opposite_edges[static_cast<std::size_t>(opposite)], static_cast<std::int32_t>(edge));
  }
}

}  // namespace
}  // namespace kwal::testing
