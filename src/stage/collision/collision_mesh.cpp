/*
 * Finds where a segment or a sphere touches a mesh stored as raw bytes. Both tests clear the
 * shared result, build a box around the query, let GroupWalker step through the groups, skip those
 * whose box misses, and hand each contact they find to Keep, which holds on to the nearest. They
 * share FailingEdge for the inside test, and the sphere test also uses ClosestPointOnLine, which
 * leaves its point in a second shared variable. A later query may overwrite either one, so a
 * caller has to read or copy what it needs first.
 */
#include "stage/collision/collision_mesh.h"

#include <cstring>

namespace kwal {
namespace {

MeshHitResult g_result;
float g_closest_point[3] = {};

struct Box {
  float min[3];
  float max[3];
};

// Walks the groups of a mesh as far as they fit in its bytes.
class GroupWalker {
 public:
  explicit GroupWalker(CollisionMesh mesh) : mesh_(mesh) {
    // A mesh too short for its count leaves groups_left_ at 0, so Next fails its first check and
    // the walk is empty.
    if (mesh.data == nullptr || mesh.bytes < 4) return;
    std::memcpy(&groups_left_, mesh.data, 4);
    at_ = 4;
  }

  // The next group's box and polygon span; false at the end (or where the
  // next group does not fit).
  bool Next(Box& box, const std::uint8_t*& polygons, std::int32_t& count) {
    // at_ only moves past a group that was found to fit, so it never exceeds the mesh's size and
    // this unsigned subtraction cannot wrap.
    if (groups_left_ <= 0 || mesh_.bytes - at_ < kCollisionGroupHeaderBytes) return false;
    const std::uint8_t* group = mesh_.data + at_;
    std::memcpy(&count, group, 4);
    // Dividing the room left, instead of multiplying the count, avoids overflow on a huge count.
    // In a mesh of 104 bytes the first group has (104 - 4 - 28) / 72 = 1 polygon of room, so a
    // count of 2 ends the walk.
    const std::size_t room = (mesh_.bytes - at_ - kCollisionGroupHeaderBytes) / sizeof(CollisionPolygon);
    if (count < 0 || static_cast<std::size_t>(count) > room) return false;
    std::memcpy(box.max, group + 4, sizeof(box.max));
    std::memcpy(box.min, group + 16, sizeof(box.min));
    polygons = group + kCollisionGroupHeaderBytes;
    at_ += kCollisionGroupHeaderBytes + static_cast<std::size_t>(count) * sizeof(CollisionPolygon);
    --groups_left_;
    return true;
  }

  std::int32_t groups_left() const { return groups_left_; }
  std::size_t at() const { return at_; }

 private:
  CollisionMesh mesh_;
  std::int32_t groups_left_ = 0;
  std::size_t at_ = 0;
};

CollisionPolygon ReadPolygon(const std::uint8_t* polygons, std::int32_t index) {
  CollisionPolygon polygon;
  // Copied out because a polygon's bytes need not be aligned for direct access. The index must be
  // below the count that Next gave.
  std::memcpy(&polygon, polygons + static_cast<std::size_t>(index) * sizeof(CollisionPolygon),
              sizeof(polygon));
  return polygon;
}

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float DistanceSq(const float* a, const float* b) {
  const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return Dot(d, d);
}

bool SamePoint(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Bounds included on all three axes.
bool Overlaps(const Box& group, const Box& query) {
  for (int axis = 0; axis < 3; ++axis) {
    if (!(group.max[axis] >= query.min[axis] && group.min[axis] <= query.max[axis])) return false;
  }
  return true;
}

// The first edge whose value is negative, or -1 when X is inside (an edge
// value of 0 counts as inside). Only for axis codes 0, 1 and 2.
int FailingEdge(const CollisionPolygon& polygon, const float* x) {
  static constexpr int kU[3] = {1, 2, 0};
  static constexpr int kW[3] = {2, 0, 1};
  const int axis = polygon.axis_code;
  const int u = kU[axis];
  const int w = kW[axis];
  // The sign of the normal along the dropped axis cancels the winding seen in the projection, so
  // inside gives values of 0 or more whichever way the polygon faces.
  const float a = polygon.normal[axis];
  for (int k = 0; k < 4; ++k) {
    const float* c = polygon.corners[k];
    const float* next = polygon.corners[(k + 1) % 4];
    // With axis 2, normal z of 1 and corners (0,0), (2,0), (2,2), (0,2), the point (1,1) gives 2
    // on the first edge, while (1,-1) gives -2 and answers edge 0. Two equal corners give 0 and so
    // never fail.
    const float edge = a * ((c[u] - x[u]) * (next[w] - c[w]) - (c[w] - x[w]) * (next[u] - c[u]));
    if (edge < 0.0f) return k;
  }
  return -1;
}

bool HasInsideTest(const CollisionPolygon& polygon) {
  return polygon.axis_code >= 0 && polygon.axis_code <= 2;
}

void Keep(std::int32_t attribute, const float* point, const float* direction, float distance_sq) {
  // An attribute of 0 marks the record as empty, so the next contact is taken at any distance.
  // After that only a strictly nearer one replaces it, and of two equal distances the first found
  // stays.
  if (g_result.attribute != 0 && !(distance_sq < g_result.distance_sq)) return;
  g_result.attribute = attribute;
  std::memcpy(g_result.point, point, sizeof(g_result.point));
  std::memcpy(g_result.normal, direction, sizeof(g_result.normal));
  g_result.distance_sq = distance_sq;
}

// Point and normal keep their old values, so after a miss they still describe an earlier contact;
// check the attribute before reading them.
void StartQuery() {
  g_result.attribute = 0;
  g_result.distance_sq = 0.0f;
}

}  // namespace

MeshHitResult& GetMeshHitResult() { return g_result; }

const float* GetClosestLinePoint() { return g_closest_point; }

std::int32_t MeshSegmentQuery(const float* far_end, const float* origin, CollisionMesh mesh) {
  if (SamePoint(far_end, origin)) {
    g_result.attribute = 0;
    return 0;
  }
  return MeshSegmentTest(far_end, origin, mesh);
}

std::int32_t MeshSegmentTest(const float* far_end, const float* origin, CollisionMesh mesh) {
  StartQuery();
  Box query;
  for (int axis = 0; axis < 3; ++axis) {
    query.min[axis] = origin[axis] < far_end[axis] ? origin[axis] : far_end[axis];
    query.max[axis] = origin[axis] < far_end[axis] ? far_end[axis] : origin[axis];
  }
  GroupWalker walker(mesh);
  Box box;
  const std::uint8_t* polygons = nullptr;
  std::int32_t count = 0;
  while (walker.Next(box, polygons, count)) {
    if (!Overlaps(box, query)) continue;
    for (std::int32_t i = 0; i < count; ++i) {
      const CollisionPolygon polygon = ReadPolygon(polygons, i);
      // These are plane distances scaled by the normal's length. That is harmless here, because
      // only their signs and their ratio are used.
      const float s_origin = Dot(polygon.normal, origin) + polygon.plane_constant;
      const float s_far = Dot(polygon.normal, far_end) + polygon.plane_constant;
      // One-sided: crossed only from the front to behind (or onto) the plane.
      if (!(s_origin > 0.0f && s_far <= 0.0f)) continue;
      const float weight_origin = s_far < 0.0f ? -s_far : s_far;
      const float weight_far = s_origin;
      // The sum is above 0 because s_origin is. With s_origin 3 and s_far -1 the point is (1 *
      // origin + 3 * far_end) / 4, three quarters of the way along.
      const float sum = weight_origin + weight_far;
      float x[3];
      for (int axis = 0; axis < 3; ++axis) {
        x[axis] = (weight_origin * origin[axis] + weight_far * far_end[axis]) / sum;
      }
      // A polygon with another axis code has no inside test, so its whole plane counts as crossed.
      if (HasInsideTest(polygon) && FailingEdge(polygon, x) >= 0) continue;
      Keep(polygon.attribute, x, polygon.normal, DistanceSq(x, origin));
    }
  }
  return g_result.attribute;
}

std::int32_t MeshSphereTest(const float* centre, float radius, CollisionMesh mesh) {
  StartQuery();
  const float radius_sq = radius * radius;
  Box query;
  for (int axis = 0; axis < 3; ++axis) {
    query.min[axis] = centre[axis] - radius;
    query.max[axis] = centre[axis] + radius;
  }
  GroupWalker walker(mesh);
  Box box;
  const std::uint8_t* polygons = nullptr;
  std::int32_t count = 0;
  while (walker.Next(box, polygons, count)) {
    if (!Overlaps(box, query)) continue;
    for (std::int32_t i = 0; i < count; ++i) {
      const CollisionPolygon polygon = ReadPolygon(polygons, i);
      const float normal_sq = Dot(polygon.normal, polygon.normal);
      // A polygon without a plane has no distance to measure.
      if (!(normal_sq > 0.0f)) continue;
      const float s = Dot(polygon.normal, centre) + polygon.plane_constant;
      // Dividing by the squared length allows normals of any length. For normal (0,0,2), constant
      // 0 and a centre at z = 3, s is 6 and 36 / 4 = 9, the square of 3; squaring also makes both
      // sides of the plane count.
      const float plane_sq = s * s / normal_sq;
      if (plane_sq > radius_sq) continue;
      const float t = -s / normal_sq;
      const float x[3] = {centre[0] + t * polygon.normal[0], centre[1] + t * polygon.normal[1],
                          centre[2] + t * polygon.normal[2]};
      // Without an inside test the polygon is treated as missed at edge 0, so only that edge and
      // its corners can touch.
      const int failing = HasInsideTest(polygon) ? FailingEdge(polygon, x) : 0;
      if (failing < 0) {
        Keep(polygon.attribute, x, polygon.normal, plane_sq);
        continue;
      }
      const float* corner = polygon.corners[failing];
      const float* next = polygon.corners[(failing + 1) % 4];
      // A degenerate edge (two equal corners) has no line to measure against.
      if (SamePoint(corner, next)) continue;
      const float line_sq = ClosestPointOnLine(corner, next, centre);
      if (line_sq > radius_sq) continue;
      const float* l = g_closest_point;
      const float to_corner[3] = {l[0] - corner[0], l[1] - corner[1], l[2] - corner[2]};
      const float to_next[3] = {l[0] - next[0], l[1] - next[1], l[2] - next[2]};
      // The vectors to the two corners point in opposite directions only when the point lies
      // between them. For corners at 0 and 4, a point at 1 gives 1 * -3 = -3, and one at 6 gives 6
      // * 2 = 12.
      if (Dot(to_corner, to_next) < 0.0f) {
        // The push runs from the contact to the centre and is not normalised; its length is the
        // contact distance.
        const float push[3] = {centre[0] - l[0], centre[1] - l[1], centre[2] - l[2]};
        const float contact[3] = {l[0], l[1], l[2]};
        Keep(polygon.attribute, contact, push, line_sq);
        continue;
      }
      // Corner contacts need a strictly smaller distance.
      for (const float* end : {corner, next}) {
        const float end_sq = DistanceSq(centre, end);
        if (end_sq < radius_sq) {
          const float push[3] = {centre[0] - end[0], centre[1] - end[1], centre[2] - end[2]};
          Keep(polygon.attribute, end, push, end_sq);
          break;
        }
      }
    }
  }
  return g_result.attribute;
}

float ClosestPointOnLine(const float* a, const float* b, const float* p) {
  const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  const float length_sq = Dot(d, d);
  const float b_to_p[3] = {b[0] - p[0], b[1] - p[1], b[2] - p[2]};
  // For a = (4,0,0), b = (0,0,0) and p = (1,2,0), t is -4 / 16 = -0.25, which puts the point at
  // (1,0,0) with a squared distance of 4.
  const float t = length_sq > 0.0f ? Dot(b_to_p, d) / length_sq : 0.0f;
  for (int axis = 0; axis < 3; ++axis) g_closest_point[axis] = b[axis] - t * d[axis];
  return DistanceSq(g_closest_point, p);
}

bool CheckCollisionMesh(CollisionMesh mesh, std::string* problem) {
  if (mesh.data == nullptr || mesh.bytes < 4) {
    if (problem != nullptr) *problem = "it is shorter than its group count";
    return false;
  }
  std::int32_t groups = 0;
  std::memcpy(&groups, mesh.data, 4);
  // Tested before the walk, since a walker with a negative count stops at once with no groups left
  // over and would look complete.
  if (groups < 0) {
    if (problem != nullptr) *problem = "its group count is " + std::to_string(groups);
    return false;
  }
  GroupWalker walker(mesh);
  Box box;
  const std::uint8_t* polygons = nullptr;
  std::int32_t count = 0;
  while (walker.Next(box, polygons, count)) {
  }
  // A group that does not fit leaves the walker's count and offset untouched, so they name it,
  // counting from 0: with 3 groups and 1 left, it is group 2. Bytes after the last group are
  // accepted.
  if (walker.groups_left() > 0) {
    if (problem != nullptr) {
      *problem = "group " + std::to_string(groups - walker.groups_left()) + " of " + std::to_string(groups) +
                 " runs past its " + std::to_string(mesh.bytes) + " bytes (at byte " +
                 std::to_string(walker.at()) + ")";
    }
    return false;
  }
  return true;
}

}  // namespace kwal
