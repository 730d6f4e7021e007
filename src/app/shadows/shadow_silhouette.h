#pragma once
// The silhouette of a shadow piece seen from a light: the edges of lit
// triangles that no other lit triangle shares, and the lit triangles for the
// volume's caps. Each piece's edge adjacency (which edge runs the other way
// along each triangle edge) is found once, when its block is read, so that a
// frame only marks the lit triangles and reads it.

#include <cstdint>
#include <vector>

#include "app/shadows/svi_shape.h"
#include "engine/math_types.h"

namespace kwal {

struct ShadowSilhouette {
  std::vector<std::uint32_t> edges;  // (a << 16) | b
  std::vector<std::int32_t> caps;
};

// The piece's `opposite_edges`: for edge k of triangle t (from its vertex k to
// the next), at 3t + k, the edge running the other way, or -1. Left empty
// when an edge runs the same way twice or joins a vertex to itself: such a
// piece is searched edge by edge at every build.
void BuildShadowEdgeAdjacency(ShadowPiece* piece);

// The silhouette of `piece` seen from `light` (in the piece's space), edges
// in the order their triangles come; `out` is cleared first and keeps its
// storage.
void FindShadowSilhouette(const ShadowPiece& piece, const Vec3& light, ShadowSilhouette* out);
ShadowSilhouette FindShadowSilhouette(const ShadowPiece& piece, const Vec3& light);

}  // namespace kwal
