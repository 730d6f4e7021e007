/*
 * Turns groups of quads into the bytes of a collision mesh: a group count, then for each group its
 * polygon count, its box with the high corner before the low one, and its polygons. Each quad goes
 * through MakePolygon, which derives the plane and test axis and then tries its own centre against
 * InsideWithOrder to settle the corner order.
 */
#include "collision_mesh_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "stage/collision/collision_mesh.h"

namespace kwal::datagen {
namespace {

using Vec = std::array<float, 3>;

Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Drops the axis in axis_code and checks on the other two that the point lies on the inner side of
// each edge. The normal's sign on the dropped axis makes both facings use one turning direction. A
// product of zero passes, so the zero-length edge of a triangle's repeated corner rejects nothing.
bool InsideWithOrder(const CollisionPolygon& polygon, const Vec& point) {
  static constexpr int kU[3] = {1, 2, 0};
  static constexpr int kW[3] = {2, 0, 1};
  const int u = kU[polygon.axis_code];
  const int w = kW[polygon.axis_code];
  const float a = polygon.normal[polygon.axis_code];
  for (int k = 0; k < 4; ++k) {
    const float* c = polygon.corners[k];
    const float* next = polygon.corners[(k + 1) % 4];
    if (a * ((c[u] - point[u]) * (next[w] - c[w]) - (c[w] - point[w]) * (next[u] - c[u])) < 0.0f)
      return false;
  }
  return true;
}

// The first three corners give the normal, so they must not lie on one line, or the length to
// divide by is zero.
CollisionPolygon MakePolygon(const MeshQuad& quad) {
  CollisionPolygon polygon{};
  Vec normal = Cross(Sub(quad.corners[1], quad.corners[0]), Sub(quad.corners[2], quad.corners[0]));
  const float length = std::sqrt(Dot(normal, normal));
  for (float& value : normal) value /= length;
  if (Dot(normal, quad.front) < 0.0f) {
    for (float& value : normal) value = -value;
  }
  std::memcpy(polygon.normal, normal.data(), sizeof(polygon.normal));
  // Makes dot(normal, point) + plane_constant zero on the plane: a floor at y = 2 facing up gets
  // -2.
  polygon.plane_constant = -Dot(normal, quad.corners[0]);
  int axis = 0;
  for (int i = 1; i < 3; ++i) {
    // A tie keeps the earlier axis; a normal of (0.6, 0.8, 0) picks axis 1.
    if (std::fabs(normal[static_cast<std::size_t>(i)]) > std::fabs(normal[static_cast<std::size_t>(axis)])) {
      axis = i;
    }
  }
  polygon.axis_code = axis;
  polygon.attribute = quad.attribute;
  for (int k = 0; k < 4; ++k)
    std::memcpy(polygon.corners[k], quad.corners[static_cast<std::size_t>(k)].data(), 12);
  // The inside test takes the corners in one turning direction only.
  Vec centre{};
  for (const Vec& corner : quad.corners) {
    for (int i = 0; i < 3; ++i)
      centre[static_cast<std::size_t>(i)] += corner[static_cast<std::size_t>(i)] / 4.0f;
  }
  // The centre lies inside, so a failed test means the corners turn the wrong way. They are then
  // taken as 0, 3, 2, 1, which reverses the turn and keeps corner 0 first.
  if (!InsideWithOrder(polygon, centre)) {
    for (int k = 0; k < 4; ++k) {
      std::memcpy(polygon.corners[k], quad.corners[static_cast<std::size_t>((4 - k) % 4)].data(), 12);
    }
  }
  return polygon;
}

// Copies the value's bytes as they lie in memory, so the layout of CollisionPolygon is also the
// file's layout.
template <typename T>
void Append(std::vector<std::uint8_t>& bytes, const T& value) {
  const std::size_t at = bytes.size();
  bytes.resize(at + sizeof(T));
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

}  // namespace

std::vector<std::uint8_t> WriteCollisionMesh(const std::vector<std::vector<MeshQuad>>& groups) {
  std::vector<std::uint8_t> bytes;
  Append(bytes, static_cast<std::int32_t>(groups.size()));
  for (const std::vector<MeshQuad>& group : groups) {
    Vec low{}, high{};
    for (std::size_t i = 0; i < group.size(); ++i) {
      for (const Vec& corner : group[i].corners) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
          // The first corner starts the box; starting from zero would stretch it to the origin. An
          // empty group keeps a box of zeros.
          const bool first = i == 0 && &corner == &group[i].corners[0];
          low[axis] = first ? corner[axis] : std::min(low[axis], corner[axis]);
          high[axis] = first ? corner[axis] : std::max(high[axis], corner[axis]);
        }
      }
    }
    Append(bytes, static_cast<std::int32_t>(group.size()));
    Append(bytes, high);
    Append(bytes, low);
    for (const MeshQuad& quad : group) Append(bytes, MakePolygon(quad));
  }
  return bytes;
}

}  // namespace kwal::datagen
