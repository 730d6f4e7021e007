/*
 * Walks a model's vertices through the group locks to find bounding spheres, and adds up group
 * counts for the statistics. A first pass grows a Box whose middle becomes the centre; where the
 * farthest vertex is wanted, a second pass measures from that centre, so the centre is stored
 * before it starts. GetModelBounds computes nothing and returns what the record holds at that
 * moment.
 */
#include "render3d/model_bounds.h"

#include <algorithm>
#include <cmath>

#include "render3d/group_vertices.h"
#include "render3d/model_error.h"
#include "render3d/model_groups.h"

namespace kwal {

namespace {

// The corners start inverted, low above high, so the first point within a million of the origin
// sets both. With no point added the corners cancel and Centre gives 0, 0, 0.
struct Box {
  Vec3 low = {1000000.0f, 1000000.0f, 1000000.0f};
  Vec3 high = {-1000000.0f, -1000000.0f, -1000000.0f};

  void Add(const Vec3& p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  Vec3 Centre() const { return {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2}; }
  float HalfDiagonal() const {
    const float dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
  }
};

// Calls `visit` with the position of every vertex of the mesh.
template <class Visit>
void ForEachPosition(Kz3DMesh& mesh, Visit visit) {
  for (int32_t g = 0; g < mesh.group_count; ++g) {
    Kz3DGroup& group = mesh.groups[g];
    // A group that cannot be locked is passed over without a report, as is a vertex that cannot be
    // read, so the bounds cover only what could be read.
    if (group.vertex_count <= 0 || !LockGroupVertices(&group)) continue;
    VertexFields fields;
    for (int32_t i = 0; i < group.vertex_count; ++i) {
      if (ReadGroupVertex(i, &group, &fields)) visit(fields.position);
    }
    UnlockGroupVertices(&group);
  }
}

float Distance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool ComputeModelBounds(Kz3DModel* model) {
  if (model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  Box box;
  for (int32_t m = 0; m < model->mesh_count; ++m)
    ForEachPosition(model->meshes[m], [&](const Vec3& p) { box.Add(p); });
  model->centre = box.Centre();
  // A box of 6 by 8 by 0 gives a radius of 5 here. The result replaces the negative value, so a
  // second call on the same model takes the farthest-vertex path below.
  if (model->radius < 0.0f) {
    model->radius = box.HalfDiagonal();
    return true;
  }
  float farthest = 0.0f;
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    ForEachPosition(model->meshes[m],
                    [&](const Vec3& p) { farthest = std::max(farthest, Distance(p, model->centre)); });
  }
  model->radius = farthest;
  return true;
}

bool ComputeMeshBounds(Kz3DModel* model) {
  if (model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    Box box;
    ForEachPosition(mesh, [&](const Vec3& p) { box.Add(p); });
    mesh.centre = box.Centre();
    float farthest = 0.0f;
    ForEachPosition(mesh, [&](const Vec3& p) { farthest = std::max(farthest, Distance(p, mesh.centre)); });
    mesh.radius = farthest;
  }
  return true;
}

bool GetModelBounds(const Kz3DModel* model, Vec3* centre, float* radius) {
  if (model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  if (centre != nullptr) *centre = model->centre;
  if (radius != nullptr) *radius = model->radius;
  return true;
}

int32_t GetModelTriangleCount(const Kz3DModel* model) {
  if (model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return -1;
  }
  int32_t triangles = 0;
  ForEachGroup(model, [&](const Kz3DGroup& group) {
    // A list of 12 indices adds 4 triangles; a strip of 12 with 2 joins adds 8.
    triangles +=
        IsTriangleList(group.flags) ? group.index_count / 3 : group.index_count - group.strip_joins - 2;
  });
  return triangles;
}

uint16_t GetModelVertexCount(const Kz3DModel* model) {
  if (model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return 0;
  }
  uint16_t vertices = 0;
  ForEachGroup(model, [&](const Kz3DGroup& group) {
    // The sum wraps at 65536: groups of 40000 and 30000 vertices give 4464.
    vertices = static_cast<uint16_t>(vertices + group.vertex_count);
  });
  return vertices;
}

}  // namespace kwal
