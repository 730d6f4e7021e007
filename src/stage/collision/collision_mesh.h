#pragma once
// Collision meshes: the invisible geometry of a stage and of some large
// objects (walls, floors, shootable shells), as loaded from the collision
// pack (COLLI.AFS). A mesh is one block of little-endian 32-bit words:
//
//   +0   i32 group count G, then G groups one after another
//   group: +0 i32 polygon count N, +4 box maximum (3 floats), +16 box minimum
//          (3 floats), +28 N polygons of 72 bytes
//   polygon (`CollisionPolygon`): plane normal n (3 floats, any length),
//          plane constant d (n.p + d = 0 on the plane, > 0 in front), i32 axis
//          code (0, 1 or 2: the axis the inside test drops), corners c0..c3
//          (3 floats each, in order around the polygon), i32 attribute
//          (0 never counts as a hit; 50 lets shots through)
//
// The queries walk a mesh only as far as its counts fit in its bytes: a
// group whose polygons run past the end ends the walk there.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kwal {

struct CollisionPolygon {
  float normal[3];
  float plane_constant;
  std::int32_t axis_code;
  float corners[4][3];
  std::int32_t attribute;
};
static_assert(sizeof(CollisionPolygon) == 72);

inline constexpr std::size_t kCollisionGroupHeaderBytes = 28;
inline constexpr std::int32_t kShotThroughAttribute = 50;

// A mesh's bytes (null and 0: no mesh).
struct CollisionMesh {
  const std::uint8_t* data = nullptr;
  std::size_t bytes = 0;
};

// `MeshHitResult`: the one record every query overwrites.
struct MeshHitResult {
  std::int32_t attribute = 0;
  float point[3] = {};
  float normal[3] = {};  // the plane normal, or the push direction of a sphere
  float depth = 0.0f;    // written by the sphere queries of the hit judgement
  float distance_sq = 0.0f;
};
MeshHitResult& GetMeshHitResult();

// `MeshSegmentQuery`: the nearest polygon that the segment from `origin` to
// `far_end` crosses front to back; its attribute, 0 for none. Two equal ends
// clear the attribute and test nothing.
std::int32_t MeshSegmentQuery(const float* far_end, const float* origin, CollisionMesh mesh);
// `MeshSegmentTest`: the same without the equal-ends check. The result gets
// the attribute, crossing point, plane normal and squared distance from the
// origin.
std::int32_t MeshSegmentTest(const float* far_end, const float* origin, CollisionMesh mesh);
// `MeshSphereTest`: the nearest contact of the sphere with the mesh (either
// side of a polygon); the result gets the attribute, contact point, push
// direction and squared distance from the centre.
std::int32_t MeshSphereTest(const float* centre, float radius, CollisionMesh mesh);

// `ClosestPointOnLine`: the squared distance from p to the infinite line
// through a and b; the closest point is kept (GetClosestLinePoint). For two
// equal points the line is that point.
float ClosestPointOnLine(const float* a, const float* b, const float* p);
const float* GetClosestLinePoint();

// Whether the mesh's counts fit its bytes; `problem` says where they do not.
bool CheckCollisionMesh(CollisionMesh mesh, std::string* problem);

}  // namespace kwal
