/*
 * Builds model records by hand over plain memory: AddMesh appends a mesh with its one group, and
 * model() then points the model at the meshes.
 */
#include "render3d/model_fixture.h"

namespace kwal::testing {

Kz3DMesh& TestModel::AddMesh(uint32_t mesh_flags, int32_t tag, uint32_t group_flags) {
  // Groups are kept in a deque, which leaves earlier elements in place as it grows, so the
  // pointers in mesh.groups stay good.
  Kz3DGroup& group = groups_.emplace_back();
  group.flags = group_flags;
  group.vertex_count = 3;
  group.vertex_class = 0;
  group.class_vertices = vertices_.data();
  group.indices = indices_;
  group.fvf = 0x112;
  group.stride = 32;
  group.triangle_count = 1;
  group.class_vertex_count = tag;
  group.index_count = 3;
  Kz3DMesh& mesh = meshes_.emplace_back();
  mesh.flags = mesh_flags;
  mesh.group_count = 1;
  mesh.groups = &group;
  mesh.material.Diffuse = {1, 1, 1, 1};
  return mesh;
}

const Kz3DModel* TestModel::model() {
  model_.mesh_count = static_cast<int32_t>(meshes_.size());
  model_.meshes = meshes_.data();
  return &model_;
}

}  // namespace kwal::testing
