#include "app/shadows/shadow_silhouette.h"

#include <unordered_map>

namespace kwal {
namespace {

std::uint32_t EdgeKey(std::int32_t a, std::int32_t b) {
  return (static_cast<std::uint32_t>(a) << 16) | static_cast<std::uint32_t>(b);
}

// Whether a triangle faces the light; a facing that is not a number counts as
// lit, as it always has.
bool Lit(const ShadowPiece& piece, const ShadowTriangle& triangle, const Vec3& light) {
  float a[3];
  ReadShadowVertex(piece, triangle.v[0], a);
  const float facing = triangle.normal[0] * (light.x - a[0]) + triangle.normal[1] * (light.y - a[1]) +
                       triangle.normal[2] * (light.z - a[2]);
  return !(facing < 0.0f);
}

// The search without adjacency: each lit triangle's edges go into a map, and
// an edge whose reverse is there already takes both out. A removed edge keeps
// its place as 0 (no edge joins a vertex to itself) and is dropped at the
// end, so the order stays the order found.
void SearchSilhouette(const ShadowPiece& piece, const Vec3& light, ShadowSilhouette* out) {
  std::unordered_map<std::uint32_t, std::size_t> places;
  places.reserve(static_cast<std::size_t>(piece.triangle_count) * 3 / 2 + 1);
  auto add_edge = [&](std::int32_t a, std::int32_t b) {
    if (auto found = places.find(EdgeKey(b, a)); found != places.end()) {
      out->edges[found->second] = 0;
      places.erase(found);
      return;
    }
    places.emplace(EdgeKey(a, b), out->edges.size());
    out->edges.push_back(EdgeKey(a, b));
  };
  for (std::int32_t t = 0; t < piece.triangle_count; ++t) {
    const ShadowTriangle triangle = ReadShadowTriangle(piece, t);
    if (!Lit(piece, triangle, light)) continue;
    add_edge(triangle.v[0], triangle.v[1]);
    add_edge(triangle.v[1], triangle.v[2]);
    add_edge(triangle.v[2], triangle.v[0]);
    out->caps.push_back(t);
  }
  std::erase(out->edges, 0u);
}

}  // namespace

void BuildShadowEdgeAdjacency(ShadowPiece* piece) {
  piece->opposite_edges.clear();
  const auto edge_count = static_cast<std::size_t>(piece->triangle_count) * 3;
  std::unordered_map<std::uint32_t, std::int32_t> edge_of_key;
  edge_of_key.reserve(edge_count);
  std::vector<std::uint32_t> keys(edge_count);
  for (std::int32_t t = 0; t < piece->triangle_count; ++t) {
    const ShadowTriangle triangle = ReadShadowTriangle(*piece, t);
    for (int k = 0; k < 3; ++k) {
      const std::int32_t a = triangle.v[k];
      const std::int32_t b = triangle.v[(k + 1) % 3];
      const std::int32_t edge = 3 * t + k;
      if (a == b || !edge_of_key.emplace(EdgeKey(a, b), edge).second) return;
      keys[static_cast<std::size_t>(edge)] = EdgeKey(a, b);
    }
  }
  std::vector<std::int32_t> opposite(edge_count, -1);
  for (std::size_t edge = 0; edge < edge_count; ++edge) {
    const std::uint32_t key = keys[edge];
    if (auto found = edge_of_key.find((key << 16) | (key >> 16)); found != edge_of_key.end())
      opposite[edge] = found->second;
  }
  piece->opposite_edges = std::move(opposite);
}

void FindShadowSilhouette(const ShadowPiece& piece, const Vec3& light, ShadowSilhouette* out) {
  out->edges.clear();
  out->caps.clear();
  if (piece.triangle_count > 0 &&
      piece.opposite_edges.size() != static_cast<std::size_t>(piece.triangle_count) * 3) {
    SearchSilhouette(piece, light, out);
    return;
  }
  // With every edge running each way at most once, an edge of a lit triangle
  // stays exactly when the triangle across it is missing or unlit.
  thread_local std::vector<std::uint8_t> lit;
  lit.resize(static_cast<std::size_t>(piece.triangle_count));
  for (std::int32_t t = 0; t < piece.triangle_count; ++t) {
    lit[static_cast<std::size_t>(t)] = Lit(piece, ReadShadowTriangle(piece, t), light) ? 1 : 0;
  }
  for (std::int32_t t = 0; t < piece.triangle_count; ++t) {
    if (lit[static_cast<std::size_t>(t)] == 0) continue;
    const ShadowTriangle triangle = ReadShadowTriangle(piece, t);
    for (int k = 0; k < 3; ++k) {
      const std::int32_t opposite = piece.opposite_edges[static_cast<std::size_t>(3 * t + k)];
      if (opposite >= 0 && lit[static_cast<std::size_t>(opposite / 3)] != 0) continue;
      out->edges.push_back(EdgeKey(triangle.v[k], triangle.v[(k + 1) % 3]));
    }
    out->caps.push_back(t);
  }
}

ShadowSilhouette FindShadowSilhouette(const ShadowPiece& piece, const Vec3& light) {
  ShadowSilhouette silhouette;
  FindShadowSilhouette(piece, light, &silhouette);
  return silhouette;
}

}  // namespace kwal
