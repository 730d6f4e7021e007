/*
 * Makes model copies in two ways. The structure copy assigns whole records and then replaces each
 * pointer that must not stay the source's, working down from model to mesh to group; a step that
 * fails stops the walk and the partial copy is freed. The packed copy goes through the image
 * writer and reader instead. Both finish their meshes with ShareTextures, because texture records
 * are shared and counted, not copied.
 */
#include "render3d/model_duplicate.h"

#include <vector>

#include "platform/log.h"
#include "render3d/group_vertices.h"
#include "render3d/model_alloc.h"
#include "render3d/model_buffer_sharing.h"
#include "render3d/model_error.h"
#include "render3d/model_image_reader.h"
#include "render3d/model_image_writer.h"
#include "render3d/model_lifetime.h"
#include "render3d/texture.h"

namespace kwal {

namespace {

// The counted texture stages of `source` become the copy's, with one more
// reference each.
void ShareTextures(const Kz3DMesh& source, Kz3DMesh* copy) {
  // Stages past the layer count are set to null, so an entry left there in the source is neither
  // shared nor counted.
  copy->layer_count = source.layer_count;
  for (int32_t i = 0; i < kMaxMaterialStages; ++i) {
    copy->layers[i].texture = i < source.layer_count ? source.layers[i].texture : nullptr;
    if (copy->layers[i].texture != nullptr) ++copy->layers[i].texture->reference_count;
  }
}

// `CopyMeshFields`: everything but the texts, groups and textures.
void CopyMeshFields(const Kz3DMesh& source, Kz3DMesh* copy) {
  // The assignment below overwrites the whole record, so the group array already allocated for the
  // copy is put aside and restored after it.
  Kz3DGroup* groups = copy->groups;
  const int32_t group_count = copy->group_count;
  *copy = source;
  copy->name = nullptr;
  copy->groups = groups;
  copy->group_count = group_count;
  // Texts and textures are cleared here and filled in later by CopyTexts and ShareTextures. If the
  // copy is abandoned in between, it holds no pointer to the source's texts and no texture it has
  // not counted.
  copy->layer_count = 0;
  for (Kz3DMaterialStage& layer : copy->layers) {
    layer.source = nullptr;
    layer.texture = nullptr;
  }
  copy->flags |= kMeshCopied;
}

// A text missing in the source is no failure. After a failed copy the loop still goes on, and the
// result stays false.
bool CopyTexts(const Kz3DMesh& source, Kz3DMesh* copy) {
  bool copied = true;
  if (source.name != nullptr) copied &= (copy->name = KzModelCopyText(source.name)) != nullptr;
  for (int32_t i = 0; i < kMaxMaterialStages; ++i) {
    if (source.layers[i].source != nullptr) {
      copied &= (copy->layers[i].source = KzModelCopyText(source.layers[i].source)) != nullptr;
    }
  }
  return copied;
}

// The group's vertices and indices into buffers of its own; indices count
// from the group's first vertex there.
bool CopyIntoOwnBuffers(const Kz3DGroup& source, Kz3DGroup* copy) {
  // Empty groups are logged, not refused; the copy loops below are skipped for them.
  if (source.vertex_count <= 0) platform::LogError("0 vtx [%p]", static_cast<const void*>(&source));
  if (source.index_count <= 0) platform::LogError("0 idx [%p]", static_cast<const void*>(&source));
  // Locking takes a group it can change, so it is given this local record and the const source
  // stays untouched.
  Kz3DGroup reader = source;
  reader.vertex_data = nullptr;
  reader.index_data = nullptr;
  // The record was assigned from the source, so these still name the source's buffers; they are
  // cleared before new ones are made.
  copy->own_vertex_buffer = nullptr;
  copy->own_index_buffer = nullptr;
  if (!CreateGroupVertexBuffer(source.vertex_count, copy) ||
      !CreateGroupIndexBuffer(copy, source.index_count)) {
    return false;
  }
  // With buffers of its own the group starts at 0, and the class buffer pointers it inherited no
  // longer apply.
  copy->start_index = 0;
  copy->first_vertex = 0;
  copy->class_vertex_buffer = nullptr;
  copy->index_buffer = nullptr;
  copy->class_vertices = nullptr;
  copy->indices = nullptr;
  bool copied = true;
  if (source.vertex_count > 0) {
    copied = LockGroupVertices(&reader) && LockGroupVertices(copy);
    for (int32_t i = 0; i < source.vertex_count && copied; ++i) copied = CopyGroupVertex(copy, i, &reader, i);
    UnlockGroupVertices(&reader);
    UnlockGroupVertices(copy);
  }
  if (source.index_count > 0 && copied) {
    copied = LockGroupIndices(&reader) && LockGroupIndices(copy);
    // Undoes the offset that BuildModelBuffers adds: with a first vertex of 100, stored index 107
    // becomes 7. A group without a class has no such offset.
    const int32_t base = source.vertex_class >= 0 ? source.first_vertex : 0;
    for (int32_t i = 0; i < source.index_count && copied; ++i) {
      uint16_t index = 0;
      copied =
          GetGroupIndex(&index, i, &reader) && SetGroupIndex(i, copy, static_cast<uint16_t>(index - base));
    }
    UnlockGroupIndices(&reader);
    UnlockGroupIndices(copy);
  }
  return copied;
}

}  // namespace

Kz3DModel* DuplicateModelStructure(const Kz3DModel* model, uint32_t flags) {
  if (model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  Kz3DModel* copy = NewModelRecord();
  if (copy == nullptr) return nullptr;
  // `CopyModelFields`: the shared buffers stay the source's.
  *copy = *model;
  // The class buffers are marked as borrowed whichever way the groups are copied. The sharing flag
  // is dropped because the copy is not counted as a user of those blocks.
  copy->flags =
      (model->flags & ~(kModelPacked | kModelBlockNotOwned | kModelSharesVertices)) | kModelBuffersBorrowed;
  copy->name_cache_mode = 0;
  copy->reference_count = 0;
  copy->name_cache_entry = nullptr;
  copy->name = nullptr;
  // Cleared before the first allocation, so that a failure does not leave the source's meshes in
  // the record about to be freed.
  copy->meshes = nullptr;
  copy->mesh_count = 0;
  bool complete = model->name == nullptr || (copy->name = KzModelCopyText(model->name)) != nullptr;
  complete = complete && AllocMeshArray(model->mesh_count, copy);
  for (int32_t m = 0; m < copy->mesh_count && complete; ++m) {
    const Kz3DMesh& source = model->meshes[m];
    Kz3DMesh* mesh = &copy->meshes[m];
    complete = AllocGroupArray(source.group_count, mesh, copy);
    // Runs even when the group array could not be allocated, which leaves the mesh in a consistent
    // state for FreeModelRecord.
    CopyMeshFields(source, mesh);
    ShareTextures(source, mesh);
    complete = complete && CopyTexts(source, mesh);
    for (int32_t g = 0; g < mesh->group_count && complete; ++g) {
      // `CopyGroupFields`.
      const Kz3DGroup& group = source.groups[g];
      mesh->groups[g] = group;
      mesh->groups[g].vertex_data = nullptr;
      mesh->groups[g].index_data = nullptr;
      if ((flags & kDuplicateBorrowData) != 0) {
        mesh->groups[g].flags |= kGroupVerticesBorrowed | kGroupIndicesBorrowed;
      } else {
        mesh->groups[g].flags &= ~(kGroupVerticesBorrowed | kGroupIndicesBorrowed);
        complete = CopyIntoOwnBuffers(group, &mesh->groups[g]);
      }
    }
  }
  if (!complete) {
    // A more specific code recorded earlier is kept.
    if (Kz3DNoError()) Kz3DSetLastError(kModelErrorNoMemory);
    FreeModelRecord(copy);
    return nullptr;
  }
  return copy;
}

Kz3DModel* DuplicatePackedModel(const Kz3DModel* model) {
  if (model == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  // Written as a chunk and read back, every group lands in the copy's own
  // class buffers, whatever buffers the source's groups use.
  std::vector<uint8_t> chunk(GetModelImageSize(model, true));
  if (WriteModelImage(chunk, model) == 0) {
    platform::LogError("KZ_ERROR: a model that cannot be written as an image cannot be duplicated");
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  Kz3DModel* copy = nullptr;
  // The reader must consume exactly the bytes written; any other count is treated as failure.
  if (ReadModelChunkPacked(chunk, &copy) != chunk.size() || copy == nullptr) return nullptr;
  // Meshes are matched by position, which relies on the chunk keeping their order.
  for (int32_t m = 0; m < copy->mesh_count; ++m) ShareTextures(model->meshes[m], &copy->meshes[m]);
  return copy;
}

// The packed bit wins: with both bits set the borrow bit has no effect.
Kz3DModel* Kz3DModelDuplicate(const Kz3DModel* model, uint32_t flags) {
  return (flags & kDuplicatePacked) != 0 ? DuplicatePackedModel(model)
                                         : DuplicateModelStructure(model, flags);
}

}  // namespace kwal
