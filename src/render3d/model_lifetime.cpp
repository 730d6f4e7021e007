/*
 * Builds model records and takes them apart again. A release first settles the name-cache
 * reference, then one of two paths runs DestroyModelRecord and gives back the record's memory
 * unless the caller owns it. The packed flag steers the work: names, stage sources and arrays are
 * freed one by one only when the model is not packed. Pointers and counts are reset as their
 * contents go, so later steps of the same teardown find nothing left to release.
 */
#include "render3d/model_lifetime.h"

#include "engine/aligned_alloc.h"
#include "render3d/model_alloc.h"
#include "render3d/model_buffer_sharing.h"
#include "render3d/model_error.h"
#include "render3d/texture.h"

namespace kwal {

namespace {

bool IsPacked(const Kz3DModel& model) { return (model.flags & kModelPacked) != 0; }

// Group buffers are released before the group array goes, because the array holds the only
// pointers this code has to them. With owns_texts false the texts and the array are merely
// forgotten, since they lie inside the packed block.
void DestroyMesh(Kz3DMesh* mesh, bool owns_texts) {
  // Caps the count at the array size: a layer_count of 6 still visits only stages 0 to 3.
  const int32_t counted = mesh->layer_count < kMaxMaterialStages ? mesh->layer_count : kMaxMaterialStages;
  for (int32_t i = 0; i < counted; ++i) {
    if (mesh->layers[i].texture != nullptr) KzTextureRelease(mesh->layers[i].texture);
    mesh->layers[i].texture = nullptr;
  }
  mesh->layer_count = 0;
  for (int32_t g = 0; g < mesh->group_count; ++g) ReleaseGroupOwnBuffers(&mesh->groups[g]);
  if (owns_texts) {
    for (Kz3DMaterialStage& layer : mesh->layers) KzModelFree(const_cast<char*>(layer.source));
    KzModelFree(const_cast<char*>(mesh->name));
    KzModelDeleteArray(mesh->groups);
  }
  for (Kz3DMaterialStage& layer : mesh->layers) layer.source = nullptr;
  mesh->name = nullptr;
  mesh->groups = nullptr;
  mesh->group_count = 0;
}

void ReleaseSharedBuffers(Kz3DModel* model) {
  for (int32_t c = 0; c < kVertexClassCount; ++c) {
    if (model->class_vertex_buffers[c] != nullptr) model->class_vertex_buffers[c]->Release();
    ReleaseModelBlock(model->class_vertices[c]);
    model->class_vertex_buffers[c] = nullptr;
    model->class_vertices[c] = nullptr;
  }
  if (model->index_buffer != nullptr) model->index_buffer->Release();
  ReleaseModelBlock(model->indices);
  model->index_buffer = nullptr;
  model->indices = nullptr;
}

}  // namespace

KzNameCache& ModelNameCache() {
  static KzNameCache cache;
  return cache;
}

// Overwrites the fields without releasing anything, so whatever the record owns must be released
// beforehand.
void ClearModelRecord(Kz3DModel* model) { *model = Kz3DModel{}; }

Kz3DModel* NewModelRecord() {
  Kz3DModel* model = KzModelNew<Kz3DModel>();
  if (model == nullptr) Kz3DSetLastError(kModelErrorNoMemory);
  return model;
}

bool AllocMeshArray(int32_t count, Kz3DModel* model) {
  if (model == nullptr || IsPacked(*model) || count < 0) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  // Passing true is right here because packed models were turned away above.
  for (int32_t m = 0; m < model->mesh_count; ++m) DestroyMesh(&model->meshes[m], true);
  KzModelDeleteArray(model->meshes);
  model->meshes = KzModelNewArray<Kz3DMesh>(count);
  // The count stays 0 when the allocation fails, so later loops over the meshes never touch a null
  // array.
  model->mesh_count = model->meshes != nullptr ? count : 0;
  if (count > 0 && model->meshes == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return false;
  }
  return true;
}

bool AllocGroupArray(int32_t count, Kz3DMesh* mesh, const Kz3DModel* model) {
  // A null model is accepted and skips the packed check, so the caller must then know that the
  // mesh's groups are a separate allocation.
  if (mesh == nullptr || count < 0 || (model != nullptr && IsPacked(*model))) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  for (int32_t g = 0; g < mesh->group_count; ++g) ReleaseGroupOwnBuffers(&mesh->groups[g]);
  KzModelDeleteArray(mesh->groups);
  mesh->groups = KzModelNewArray<Kz3DGroup>(count);
  mesh->group_count = mesh->groups != nullptr ? count : 0;
  if (count > 0 && mesh->groups == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return false;
  }
  return true;
}

// Borrowed buffers are only forgotten, as their release is left to the source. Clearing both
// pointers makes a second call harmless.
void ReleaseGroupOwnBuffers(Kz3DGroup* group) {
  if (group->own_vertex_buffer != nullptr && (group->flags & kGroupVerticesBorrowed) == 0) {
    group->own_vertex_buffer->Release();
  }
  if (group->own_index_buffer != nullptr && (group->flags & kGroupIndicesBorrowed) == 0) {
    group->own_index_buffer->Release();
  }
  group->own_vertex_buffer = nullptr;
  group->own_index_buffer = nullptr;
}

void DestroyModelRecord(Kz3DModel* model) {
  if (model == nullptr) return;
  const bool owns_texts = !IsPacked(*model);
  if (owns_texts) KzModelFree(const_cast<char*>(model->name));
  model->name = nullptr;
  // The entry is removed while the record still exists, and only if Kz3DModelRelease has not
  // already cleared it.
  if (model->name_cache_entry != nullptr) KzNameCacheRemove(model->name_cache_entry);
  model->name_cache_entry = nullptr;
  for (int32_t m = 0; m < model->mesh_count; ++m) DestroyMesh(&model->meshes[m], owns_texts);
  if (owns_texts) KzModelDeleteArray(model->meshes);
  model->meshes = nullptr;
  model->mesh_count = 0;
  // For a structure copy this is skipped, and the loop below just drops the pointers to the
  // source's buffers.
  if ((model->flags & kModelBuffersBorrowed) == 0) ReleaseSharedBuffers(model);
  for (int32_t c = 0; c < kVertexClassCount; ++c) {
    model->class_vertex_count[c] = 0;
    model->index_count[c] = 0;
    model->class_vertices[c] = nullptr;
    model->class_vertex_buffers[c] = nullptr;
  }
  model->indices = nullptr;
  model->index_buffer = nullptr;
}

void TeardownPackedModel(Kz3DModel* model) {
  if (model == nullptr) return;
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    mesh.name = nullptr;
    mesh.flags &= ~kMeshCopied;
    // DestroyModelRecord visits these groups again, but finds their buffer pointers already null.
    for (int32_t g = 0; g < mesh.group_count; ++g) ReleaseGroupOwnBuffers(&mesh.groups[g]);
  }
  DestroyModelRecord(model);
  // Either of the two bits is enough to leave the block with the caller. The flags can still be
  // read because DestroyModelRecord does not reset them.
  if ((model->flags & kModelBlockNotOwned) == 0) {
    // The whole block: the model record sits at its start.
    model->~Kz3DModel();
    KzModelFree(model);
  }
}

void FreeModelRecord(Kz3DModel* model) {
  if (model == nullptr) return;
  DestroyModelRecord(model);
  if ((model->flags & kModelBlockNotOwned) == 0) KzModelDelete(model);
}

bool Kz3DModelRelease(Kz3DModel* model) {
  if (model == nullptr) return false;
  if (model->name_cache_mode != 0) {
    // With a count of 2 the first call leaves 1 and returns; the second reaches 0 and goes on to
    // the teardown. In mode 0 the count is ignored and the first call tears the model down.
    if (--model->reference_count > 0) return true;
    if (model->name_cache_mode == 1 && model->name_cache_entry != nullptr) {
      KzNameCacheRemove(model->name_cache_entry);
      model->name_cache_entry = nullptr;
    }
  }
  if (IsPacked(*model)) {
    TeardownPackedModel(model);
  } else {
    FreeModelRecord(model);
  }
  return true;
}

}  // namespace kwal
