/*
 * Walks a model mesh by mesh, with separate positions for the stages and groups of the current
 * mesh, and edits the material found there. Kz3DMeshIterNext or Kz3DMeshIterSeek comes first: it
 * sets the mesh that the stage and group calls work on. The iterator only points into the model,
 * so the model must outlive it and freeing the iterator leaves the model alone. Apart from the
 * iterator, Kz3DModelRefreshBuffers gives the groups addresses for their vertices and indices, the
 * vertex getters go through those addresses, and Kz3DModelCommitBuffers takes them back.
 */
#include "render3d/mesh_iterators.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "render3d/model_buffer_sharing.h"

namespace kwal {
namespace {

// Positions of -1 make the first stage or group step land on 0. The counts are copied from the
// mesh, so a later change to them is not seen until the mesh is made current again.
void MakeMeshCurrent(Kz3DMeshIter* iter, int32_t index) {
  iter->mesh_index = index;
  iter->mesh = &iter->model->meshes[index];
  iter->stage_index = -1;
  iter->group_index = -1;
  iter->stage_count = iter->mesh->layer_count;
  iter->group_count = iter->mesh->group_count;
  iter->texture = nullptr;
  iter->group = nullptr;
  iter->vertex_count = 0;
}

// The upper bound is kMaxMaterialStages, not the mesh's layer_count, so a stage sought past the
// count can still be read and set. Null before the first stage step.
Kz3DMaterialStage* CurrentStage(const Kz3DMeshIter* iter) {
  if (iter == nullptr || iter->mesh == nullptr || iter->stage_index < 0 ||
      iter->stage_index >= kMaxMaterialStages) {
    return nullptr;
  }
  return &iter->mesh->layers[iter->stage_index];
}

// The parts are added, not masked, so each must be 0 to 255: a green of 256 would add one to red.
// (255, 128, 0) gives 0xFFFF8000.
uint32_t PackColour(int32_t red, int32_t green, int32_t blue) {
  return 0xFF000000u + static_cast<uint32_t>(red) * 65536u + static_cast<uint32_t>(green) * 256u +
         static_cast<uint32_t>(blue);
}

// No clamping: 255 becomes 1.0, 128 about 0.502, and alpha is fixed at 1.
platform::D3DCOLORVALUE ColourValue(int32_t red, int32_t green, int32_t blue) {
  return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
          static_cast<float>(blue) / 255.0f, 1.0f};
}

// Which of the mesh's packed colours and material colours a setter writes.
enum class MaterialColour { kAmbient, kDiffuse, kSpecular, kEmissive };

// Writes the packed key and the float colour together, so that the two forms of one colour stay in
// step. The keys lie in the order ambient, diffuse, specular, emissive.
int32_t SetMaterialColour(Kz3DMeshIter* iter, MaterialColour which, int32_t red, int32_t green,
                          int32_t blue) {
  if (iter == nullptr || iter->mesh == nullptr) return 0;
  Kz3DMesh& mesh = *iter->mesh;
  const uint32_t packed = PackColour(red, green, blue);
  const platform::D3DCOLORVALUE value = ColourValue(red, green, blue);
  switch (which) {
    case MaterialColour::kAmbient:
      mesh.material_keys[0] = packed;
      mesh.material.Ambient = value;
      break;
    case MaterialColour::kDiffuse:
      mesh.material_keys[1] = packed;
      mesh.material.Diffuse = value;
      break;
    case MaterialColour::kSpecular:
      mesh.material_keys[2] = packed;
      mesh.material.Specular = value;
      break;
    case MaterialColour::kEmissive:
      mesh.material_keys[3] = packed;
      mesh.material.Emissive = value;
      break;
  }
  return 1;
}

// Every index is checked, negatives too, before it reaches an array.
Kz3DGroup* FindGroup(const Kz3DModel* model, int32_t mesh, int32_t group) {
  if (model == nullptr || mesh < 0 || mesh >= model->mesh_count) return nullptr;
  const Kz3DMesh& m = model->meshes[mesh];
  if (group < 0 || group >= m.group_count) return nullptr;
  return &m.groups[group];
}

// The vertex's address at the group's own stride: the position comes first in
// every layout, so position writers work on compact groups as well.
uint8_t* VertexAt(const Kz3DModel* model, int32_t mesh, int32_t group, int32_t vertex) {
  // Null until the group's vertices have been made reachable. With a stride of 32, vertex 3 lies
  // 96 bytes in.
  const Kz3DGroup* g = FindGroup(model, mesh, group);
  if (g == nullptr || g->vertex_data == nullptr || vertex < 0 || vertex >= g->vertex_count) return nullptr;
  return g->vertex_data + static_cast<size_t>(vertex) * g->stride;
}

}  // namespace

// Overwrites the whole iterator, so one can be used again for another model; iter itself must not
// be null.
bool Kz3DMeshIterInit(Kz3DMeshIter* iter, Kz3DModel* model) {
  *iter = Kz3DMeshIter{};
  iter->model = model;
  iter->mesh_count = model != nullptr ? model->mesh_count : 0;
  return true;
}

Kz3DMeshIter* Kz3DMeshIterCreate(Kz3DModel* model) {
  auto* iter = new (std::nothrow) Kz3DMeshIter;
  if (iter != nullptr) Kz3DMeshIterInit(iter, model);
  return iter;
}

int32_t Kz3DMeshIterFree(Kz3DMeshIter* iter) {
  delete iter;
  return 0;
}

Kz3DMesh* Kz3DMeshIterNext(Kz3DMeshIter* iter) {
  // At the end the index parks at mesh_count, so further calls keep answering null. The mesh
  // pointer stays on the last mesh visited, and the material calls still act on it.
  if (iter->mesh_index + 1 >= iter->mesh_count) {
    iter->mesh_index = iter->mesh_count;
    return nullptr;
  }
  MakeMeshCurrent(iter, iter->mesh_index + 1);
  return iter->mesh;
}

Kz3DMesh* Kz3DMeshIterSeek(int32_t index, Kz3DMeshIter* iter) {
  // Stage and group positions start over even if this mesh was already current; a following
  // Kz3DMeshIterNext goes on from index + 1.
  MakeMeshCurrent(iter, index);
  return iter->mesh;
}

int32_t Kz3DMeshIterIndex(const Kz3DMeshIter* iter) { return iter->mesh_index; }

LayerTexture* Kz3DMaterialIterNext(Kz3DMeshIter* iter) {
  // Past the end the position stays on the last stage. Null also comes back for a stage that has
  // no texture, but then stage_index has moved on.
  if (iter->mesh == nullptr || iter->stage_index + 1 >= iter->stage_count) return nullptr;
  ++iter->stage_index;
  iter->texture = iter->mesh->layers[iter->stage_index].texture;
  return iter->texture;
}

LayerTexture* Kz3DMaterialIterSeek(int32_t index, Kz3DMeshIter* iter) {
  // Needs a current mesh and an index within its layers, as neither is checked.
  iter->stage_index = index;
  iter->texture = iter->mesh->layers[index].texture;
  return iter->texture;
}

int32_t Kz3DMaterialIterIndex(const Kz3DMeshIter* iter) { return iter->stage_index; }

Kz3DGroup* Kz3DGroupIterNext(Kz3DMeshIter* iter) {
  // At the end, group and vertex_count keep the values of the last group.
  if (iter->mesh == nullptr || iter->group_index + 1 >= iter->group_count) return nullptr;
  ++iter->group_index;
  iter->group = &iter->mesh->groups[iter->group_index];
  iter->vertex_count = iter->group->vertex_count;
  return iter->group;
}

int32_t Kz3DGroupIterVertexCount(const Kz3DMeshIter* iter) { return iter->vertex_count; }

const char* Kz3DMaterialGetName(const Kz3DMeshIter* iter) {
  const Kz3DMaterialStage* stage = CurrentStage(iter);
  return stage != nullptr ? stage->source : nullptr;
}

LayerTexture* Kz3DMaterialSetTexture(Kz3DMeshIter* iter, LayerTexture* texture) {
  Kz3DMaterialStage* stage = CurrentStage(iter);
  if (stage == nullptr) return nullptr;
  LayerTexture* previous = stage->texture;
  // Returns before the store, so passing null reads the texture and cannot clear it.
  if (texture == nullptr) return previous;
  stage->texture = texture;
  // Keeps the iterator's copy equal to the stage's.
  iter->texture = texture;
  return previous;
}

int32_t Kz3DMaterialGetFlags(const Kz3DMeshIter* iter) {
  const Kz3DMaterialStage* stage = CurrentStage(iter);
  // The -1 for no stage is also what flags with all bits set would give.
  return stage != nullptr ? static_cast<int32_t>(stage->flags) : -1;
}

int32_t Kz3DMaterialSetFlags(Kz3DMeshIter* iter, int32_t value) {
  Kz3DMaterialStage* stage = CurrentStage(iter);
  if (stage == nullptr) return -1;
  stage->flags = static_cast<uint32_t>(value);
  return value;
}

int32_t Kz3DMaterialSetDiffuse(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue) {
  return SetMaterialColour(iter, MaterialColour::kDiffuse, red, green, blue);
}

int32_t Kz3DMaterialSetAmbient(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue) {
  return SetMaterialColour(iter, MaterialColour::kAmbient, red, green, blue);
}

int32_t Kz3DMaterialSetSpecular(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue) {
  return SetMaterialColour(iter, MaterialColour::kSpecular, red, green, blue);
}

int32_t Kz3DMaterialSetColor(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue) {
  return SetMaterialColour(iter, MaterialColour::kEmissive, red, green, blue);
}

namespace {

// Each shared device buffer is locked once however many groups lie in it;
// the groups then point into its memory.
template <class Buffer>
uint8_t* LockOnce(Buffer* buffer, std::vector<std::pair<Buffer*, uint8_t*>>& locked) {
  for (const auto& [b, data] : locked) {
    if (b == buffer) return data;
  }
  uint8_t* data = nullptr;
  // A failed lock is recorded as null as well, so the buffer is not tried again and each group in
  // it gets null.
  if (platform::Failed(buffer->Lock(0, 0, &data, 0))) data = nullptr;
  locked.emplace_back(buffer, data);
  return data;
}

template <class Buffer>
void UnlockEach(std::vector<Buffer*>& seen, Buffer* buffer) {
  // Counterpart of LockOnce: the first group to bring a buffer unlocks it and later ones find it
  // in the list, which keeps one unlock to one lock.
  if (buffer == nullptr || std::find(seen.begin(), seen.end(), buffer) != seen.end()) return;
  seen.push_back(buffer);
  buffer->Unlock();
}

}  // namespace

// Pair each call with one Kz3DModelCommitBuffers, since a second refresh would lock the same
// buffers again.
void Kz3DModelRefreshBuffers(Kz3DModel* model) {
  if (model == nullptr) return;
  // The caller may write the vertices.
  OwnModelVertices(model);
  std::vector<std::pair<platform::GfxVertexBuffer*, uint8_t*>> vertex_buffers;
  std::vector<std::pair<platform::GfxIndexBuffer*, uint8_t*>> index_buffers;
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    for (int32_t g = 0; g < mesh.group_count; ++g) {
      Kz3DGroup& group = mesh.groups[g];
      // A group's own buffers are locked directly, with no lookup, and its data starts at their
      // first byte.
      if (group.vertex_class < 0) {
        if (group.own_vertex_buffer != nullptr &&
            platform::Failed(group.own_vertex_buffer->Lock(0, 0, &group.vertex_data, 0))) {
          group.vertex_data = nullptr;
        }
        if (group.own_index_buffer != nullptr &&
            platform::Failed(group.own_index_buffer->Lock(0, 0, &group.index_data, 0))) {
          group.index_data = nullptr;
        }
        continue;
      }
      // Shared data comes from the device buffer if there is one, otherwise from plain memory,
      // which needs no lock.
      uint8_t* vertices = group.class_vertex_buffer != nullptr
                              ? LockOnce(group.class_vertex_buffer, vertex_buffers)
                              : group.class_vertices;
      uint8_t* indices = group.index_buffer != nullptr ? LockOnce(group.index_buffer, index_buffers)
                                                       : reinterpret_cast<uint8_t*>(group.indices);
      // The shared address is the start of the whole buffer, so each group adds its own offset:
      // first_vertex 10 at a stride of 24 is 240 bytes in. A null base stays null rather than
      // becoming a small bad address.
      group.vertex_data =
          vertices != nullptr ? vertices + static_cast<size_t>(group.first_vertex) * group.stride : nullptr;
      group.index_data = indices != nullptr ? indices + static_cast<size_t>(group.start_index) * 2 : nullptr;
    }
  }
}

void Kz3DModelCommitBuffers(Kz3DModel* model) {
  if (model == nullptr) return;
  std::vector<platform::GfxVertexBuffer*> vertex_buffers;
  std::vector<platform::GfxIndexBuffer*> index_buffers;
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    for (int32_t g = 0; g < mesh.group_count; ++g) {
      Kz3DGroup& group = mesh.groups[g];
      if (group.vertex_class < 0) {
        if (group.vertex_data != nullptr && group.own_vertex_buffer != nullptr)
          group.own_vertex_buffer->Unlock();
        if (group.index_data != nullptr && group.own_index_buffer != nullptr)
          group.own_index_buffer->Unlock();
      } else {
        // A null pointer here means this group's lock failed, so no unlock is sent for it. Groups
        // in plain memory pass a null buffer, which UnlockEach ignores.
        if (group.vertex_data != nullptr) UnlockEach(vertex_buffers, group.class_vertex_buffer);
        if (group.index_data != nullptr) UnlockEach(index_buffers, group.index_buffer);
      }
      // Clearing these makes a second commit do nothing and the vertex getters answer null until
      // the next refresh.
      group.vertex_data = nullptr;
      group.index_data = nullptr;
    }
  }
}

uint32_t Kz3DMeshGetGroupFormat(const Kz3DModel* model, int32_t mesh, int32_t group) {
  const Kz3DGroup* g = FindGroup(model, mesh, group);
  // A result of 0 can mean a group that was not found or one with no flags set.
  return g != nullptr ? g->flags : 0;
}

// Shares one lookup with the two getters below: all step by the group's own stride, so the caller
// must know the layout it gets.
uint8_t* Kz3DMeshGetVertex(const Kz3DModel* model, int32_t mesh, int32_t group, int32_t vertex) {
  return VertexAt(model, mesh, group, vertex);
}

uint8_t* Kz3DMeshGetBlendVertex(const Kz3DModel* model, int32_t mesh, int32_t group, int32_t vertex) {
  return VertexAt(model, mesh, group, vertex);
}

uint8_t* Kz3DMeshGetVertex28(const Kz3DModel* model, int32_t mesh, int32_t group, int32_t vertex) {
  return VertexAt(model, mesh, group, vertex);
}

}  // namespace kwal
