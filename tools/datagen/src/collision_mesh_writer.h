#pragma once
// Writes collision meshes in the format the mesh queries read: groups of
// polygons, each group with the box that holds its polygons, each polygon
// with its plane (normal of length 1 facing `front`), the axis its inside
// test drops (the normal's largest component) and its corners in the order
// that test needs.

#include <array>
#include <cstdint>
#include <vector>

namespace kwal::datagen {

struct MeshQuad {
  std::array<std::array<float, 3>, 4> corners;  // around the polygon; a triangle repeats its last corner
  std::array<float, 3> front;                   // roughly the side the polygon faces
  std::int32_t attribute = 1;
};

std::vector<std::uint8_t> WriteCollisionMesh(const std::vector<std::vector<MeshQuad>>& groups);

}  // namespace kwal::datagen
