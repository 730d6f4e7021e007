/*
 * Turns a plain description of meshes and groups into a model record whose vertices lie in shared
 * buffers, one per vertex class, with one index buffer for the whole model. BuildModel checks the
 * source first, then fills the meshes and groups, adds up the buffer sizes, allocates, and only
 * then copies vertices and indices. The later steps rely on the early check and do not test codes
 * or index ranges again. Writing an image builds such a model, serialises it and releases it.
 */
#include "model_source.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/aligned_alloc.h"
#include "render3d/model_alloc.h"
#include "render3d/model_bounds.h"
#include "render3d/model_groups.h"
#include "render3d/model_image_layout.h"
#include "render3d/model_image_writer.h"
#include "render3d/model_lifetime.h"

namespace kwal::datagen {

namespace {

// In a group without vertices any index fails the range test, so such a group passes only when it
// has no indices either.
bool Consistent(const ModelSource& source) {
  uint64_t class_totals[kVertexClassCount] = {};
  bool compact = false;
  bool full = false;
  for (const MeshSource& mesh : source.meshes) {
    for (const GroupSource& group : mesh.groups) {
      const model_image::VertexCodeRow* code = model_image::FindVertexCode(group.vertex_code);
      if (code == nullptr) return false;
      // Vertex class 2 is left out here because only classes 0 and 1 have to agree on compact or
      // full vertices.
      if (code->vertex_class != 2) (code->compact ? compact : full) = true;
      class_totals[code->vertex_class] += group.vertices.size();
      for (uint16_t index : group.indices) {
        if (index >= group.vertices.size() || (group.eight_bit_indices && index > 255)) return false;
      }
    }
  }
  for (uint64_t total : class_totals) {
    // Exactly 65,536 vertices still pass: the last one has index 65,535, the largest a 16-bit
    // index can hold.
    if (total > 0x10000) return false;
  }
  // Classes 0 and 1 hold vertices of one size.
  return !(compact && full);
}

// A colour packed as the material keys hold it: alpha, red, green, blue.
uint32_t PackedColour(const platform::D3DCOLORVALUE& colour) {
  // Values outside 0 .. 1 are clamped so that no channel spills into its neighbour; 0.5 gives
  // 127.5, rounded to 128.
  const auto channel = [](float value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  return channel(colour.a) << 24 | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

void FillMesh(const MeshSource& source, Kz3DMesh* mesh) {
  mesh->name = source.name.empty() ? nullptr : KzModelCopyText(source.name.c_str());
  mesh->flags = source.flags;
  mesh->material = source.material;
  // The drawing sends a mesh's material only when its keys differ from the
  // mesh drawn before it: meshes of one model in different colours need
  // keys of their own.
  mesh->material_keys[0] = PackedColour(source.material.Ambient);
  mesh->material_keys[1] = PackedColour(source.material.Diffuse);
  mesh->material_keys[2] = PackedColour(source.material.Specular);
  mesh->material_keys[3] = PackedColour(source.material.Emissive);
  // The power is kept as the bit pattern of the float, not rounded to an integer, so any change of
  // value changes the key.
  mesh->material_keys[4] = std::bit_cast<uint32_t>(source.material.Power);
  mesh->texture_factor = source.texture_factor;
  if (!source.texture.empty()) {
    mesh->layers[0].source = KzModelCopyText(source.texture.c_str());
    // The source bits of the caller's flags are dropped first, so they cannot mix with the entry
    // source set here.
    mesh->layers[0].flags = (source.stage_flags & ~kLayerSourceMask) | kLayerSourceIsEntry;
  }
}

}  // namespace

Kz3DModel* BuildModel(const ModelSource& source) {
  if (!Consistent(source)) return nullptr;
  Kz3DModel* model = NewModelRecord();
  if (model == nullptr) return nullptr;
  model->name = source.name.empty() ? nullptr : KzModelCopyText(source.name.c_str());
  model->radius = source.radius;
  if (!AllocMeshArray(static_cast<int32_t>(source.meshes.size()), model)) {
    Kz3DModelRelease(model);
    return nullptr;
  }
  for (size_t m = 0; m < source.meshes.size(); ++m) {
    const MeshSource& mesh_source = source.meshes[m];
    Kz3DMesh* mesh = &model->meshes[m];
    FillMesh(mesh_source, mesh);
    if (!AllocGroupArray(static_cast<int32_t>(mesh_source.groups.size()), mesh, model)) {
      Kz3DModelRelease(model);
      return nullptr;
    }
    for (size_t g = 0; g < mesh_source.groups.size(); ++g) {
      const GroupSource& group_source = mesh_source.groups[g];
      Kz3DGroup& group = mesh->groups[g];
      // The code replaces whatever the source flags hold in its bits: code 3 becomes 3 << 7 =
      // 0x180.
      group.flags =
          (group_source.flags & ~kGroupVertexCodeMask) | (group_source.vertex_code << kGroupVertexCodeShift);
      // This only marks the group; the indices in memory below are 16-bit either way.
      group.flags2 = group_source.eight_bit_indices ? kGroupIndices8Bit : 0;
      group.vertex_count = static_cast<int32_t>(group_source.vertices.size());
      group.index_count = static_cast<int32_t>(group_source.indices.size());
    }
  }

  // The class buffers, as a packed model read without device buffers has them.
  const bool compact = ModelUsesCompactSizes(*model);
  int32_t index_total = 0;
  // Hands each group its range by running totals. Two groups of one class with 24 and 4 vertices
  // start at vertices 0 and 24; with 36 and 6 indices they start at indices 0 and 36. The lookup
  // is dereferenced unchecked because Consistent has already refused unknown codes.
  ForEachGroup(model, [&](Kz3DGroup& group) {
    const model_image::VertexCodeRow& code = *model_image::FindVertexCode(GroupVertexCode(group));
    group.vertex_class = code.vertex_class;
    group.fvf = code.device_format;
    group.stride = ClassVertexSize(code.vertex_class, compact);
    group.triangle_count = GroupTriangleCount(group.flags, group.index_count);
    group.first_vertex = model->class_vertex_count[code.vertex_class];
    group.start_index = index_total;
    model->class_vertex_count[code.vertex_class] += group.vertex_count;
    index_total += group.index_count;
  });
  model->index_count[0] = index_total;
  // The totals are final only after the pass above, so the buffers are allocated here; a class
  // without vertices gets none.
  for (int32_t c = 0; c < kVertexClassCount; ++c) {
    const size_t bytes = size_t(model->class_vertex_count[c]) * ClassVertexSize(c, compact);
    if (bytes > 0) model->class_vertices[c] = static_cast<uint8_t*>(MemAlloc(bytes));
  }
  if (index_total > 0) model->indices = static_cast<uint16_t*>(MemAlloc(size_t(index_total) * 2));
  for (size_t m = 0; m < source.meshes.size(); ++m) {
    for (size_t g = 0; g < source.meshes[m].groups.size(); ++g) {
      const GroupSource& group_source = source.meshes[m].groups[g];
      Kz3DGroup& group = model->meshes[m].groups[g];
      group.class_vertices = model->class_vertices[group.vertex_class];
      group.indices = model->indices;
      group.class_vertex_count = model->class_vertex_count[group.vertex_class];
      // The layout of the code: class buffers of compact models use it too.
      const VertexLayout& layout = kVertexLayouts[group_source.vertex_code];
      for (size_t v = 0; v < group_source.vertices.size(); ++v) {
        // The slot is found with the layout's size, which must equal the class vertex size the
        // buffer was allocated with.
        StoreVertex(layout, group.class_vertices + (size_t(group.first_vertex) + v) * layout.size,
                    group_source.vertices[v]);
      }
      for (size_t i = 0; i < group_source.indices.size(); ++i) {
        // Indices change from group-relative to class-relative: index 3 of a group starting at
        // vertex 24 becomes 27. The sum fits 16 bits because a class holds at most 65,536
        // vertices.
        model->indices[group.start_index + i] =
            static_cast<uint16_t>(group_source.indices[i] + group.first_vertex);
      }
    }
  }
  // The bounds come last because they need the stored vertices.
  ComputeModelBounds(model);
  ComputeMeshBounds(model);
  return model;
}

std::vector<uint8_t> WriteModelSourceImage(const ModelSource& source) {
  Kz3DModel* model = BuildModel(source);
  if (model == nullptr) return {};
  std::vector<uint8_t> image = WriteModelImageFile(model);
  Kz3DModelRelease(model);
  return image;
}

}  // namespace kwal::datagen
