#pragma once
// The fourteen cloth kinds: which solver each uses, its model, damping and
// shape tables (rest positions in the bone's space, polygons, stiffness,
// the map from mesh vertices to cloth vertices, and which polygons touch
// each vertex), and the body colliders of the collision kinds. The demo
// data's cloth models are written from these same tables, so a model and
// its tables agree; the cloth still checks its model when it is made.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math_types.h"

namespace kwal {

inline constexpr std::int32_t kClothKindCount = 14;
inline constexpr std::int32_t kClothPolygonTriangle = 3;
inline constexpr std::int32_t kClothPolygonQuadrangle = 4;

enum class ClothSolver { kVertexColour, kCollision, kTwoMeshes };

struct ClothKind {
  ClothSolver solver;
  std::int32_t model;
  float damping;
};

struct ClothShape {
  std::vector<Vec4> rest;                  // w = 1
  std::vector<std::int32_t> polygon_kinds;  // 3, 4, or anything else for no polygon
  std::vector<std::int32_t> polygon_indices;
  std::vector<std::int32_t> stiffness_index;  // 0: pinned to its anchor
  std::vector<float> stiffness;               // entry 0 is 0
  std::array<std::vector<std::int32_t>, 2> mesh_maps;  // the second only for two meshes
  std::vector<std::int32_t> adjacency_counts;
  std::vector<std::int32_t> adjacency;
  // Where each cloth vertex takes the texture: only the model writer reads
  // it; the running cloth keeps what the model was loaded with.
  std::vector<std::array<float, 2>> texture_uv;
};

// Null outside kinds 0 to 13.
const ClothKind* GetClothKind(std::int32_t kind);
const ClothShape* GetClothShape(std::int32_t kind);
// The mesh count of a kind's model (2 for the two-mesh kinds, else 1).
int ClothMeshCount(const ClothKind& kind);

inline constexpr int kClothColliderVertexCount = 21;
inline constexpr int kClothColliderListLength = 38;

// The colliders of the collision kinds, in the bone's space: a list of
// entries, each a kind byte (3 a triangle, 4 a quadrangle, any other n skips
// the next n bytes) and that many vertex-index bytes.
struct ClothColliderTable {
  std::array<Vec4, kClothColliderVertexCount> rest;
  std::array<std::uint8_t, kClothColliderListLength> polygons;
};
const ClothColliderTable& GetClothColliderTable();

// The triangles that draw mesh `mesh` of a kind's model, as indices of its
// mesh vertices (a quadrangle as two); polygons whose vertices the mesh
// does not show are left out.
std::vector<std::uint16_t> ClothMeshTriangles(const ClothShape& shape, int mesh);

}  // namespace kwal
