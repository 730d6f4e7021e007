#pragma once
// Small questions about the groups of a model, shared by the image reader,
// the writer, the copies and the bounds.

#include <cstdint>

#include "render3d/model_image_layout.h"
#include "render3d/model_records.h"

namespace kwal {

inline uint32_t GroupVertexCode(const Kz3DGroup& group) {
  return (group.flags & kGroupVertexCodeMask) >> kGroupVertexCodeShift;
}

inline bool IsTriangleList(uint32_t group_flags) { return (group_flags & kGroupPrimitiveMask) == 2; }

// Index count / 3 for lists, index count - 2 for strips and fans; never
// below 0, so a strip of fewer than three indices draws nothing.
inline int32_t GroupTriangleCount(uint32_t group_flags, int32_t index_count) {
  const int32_t triangles = IsTriangleList(group_flags) ? index_count / 3 : index_count - 2;
  return triangles > 0 ? triangles : 0;
}

// Codes 3 and 4 anywhere in the model switch its class buffers to the
// compact vertex sizes.
inline bool ModelUsesCompactSizes(const Kz3DModel& model) {
  for (int32_t m = 0; m < model.mesh_count; ++m) {
    const Kz3DMesh& mesh = model.meshes[m];
    for (int32_t g = 0; g < mesh.group_count; ++g) {
      const model_image::VertexCodeRow* code = model_image::FindVertexCode(GroupVertexCode(mesh.groups[g]));
      if (code != nullptr && code->compact) return true;
    }
  }
  return false;
}

// Bytes of a vertex in class buffer 0, 1 or 2: 32, 40, 28, or 24, 32, 28
// with the compact sizes.
inline uint32_t ClassVertexSize(int32_t vertex_class, bool compact) {
  constexpr uint32_t kFull[] = {32, 40, 28};
  constexpr uint32_t kCompact[] = {24, 32, 28};
  return compact ? kCompact[vertex_class] : kFull[vertex_class];
}

template <class Function>
void ForEachGroup(Kz3DModel* model, Function function) {
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    for (int32_t g = 0; g < mesh.group_count; ++g) function(mesh.groups[g]);
  }
}

template <class Function>
void ForEachGroup(const Kz3DModel* model, Function function) {
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    const Kz3DMesh& mesh = model->meshes[m];
    for (int32_t g = 0; g < mesh.group_count; ++g) function(mesh.groups[g]);
  }
}

}  // namespace kwal
