/*
 * Lets models with equal memory blocks read one set of them, with a table of user counts behind a
 * single mutex. ShareModelBuffers compares layout and bytes, counts the copy in, points it at the
 * source's block and gives up its own; OwnModelVertices goes the other way before a write. Both
 * end in ReleaseModelBlock, and a listed block must be given up through it, since a direct free
 * would take the memory from the other users. The mutex guards the table only, not the models or
 * the contents of the blocks.
 */
#include "render3d/model_buffer_sharing.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/aligned_alloc.h"

namespace kwal {

namespace {

// The users of each block that more than one model uses; a block that is
// not listed has one.
struct SharedBlocks {
  std::mutex mutex;
  std::unordered_map<const void*, int32_t> users;
};

SharedBlocks& Blocks() {
  static SharedBlocks blocks;
  return blocks;
}

// The first share finds no entry, so 1 goes in for the model that already had the block and the
// increment makes it 2; a third user makes it 3. An entry therefore stands for at least two users
// whenever the lock is free.
void Retain(const void* block) {
  SharedBlocks& blocks = Blocks();
  const std::lock_guard<std::mutex> lock(blocks.mutex);
  auto [it, added] = blocks.users.try_emplace(block, 1);
  ++it->second;
}

bool UsesDeviceBuffers(const Kz3DModel& model) {
  if (model.index_buffer != nullptr) return true;
  for (const platform::GfxVertexBuffer* buffer : model.class_vertex_buffers) {
    if (buffer != nullptr) return true;
  }
  return false;
}

// The two models' groups lie alike in their blocks: same classes, strides,
// first vertices, first indices and counts, every group reading its model's
// class block and index block.
bool ReadsItsModelsBlocks(const Kz3DModel& model, const Kz3DGroup& group) {
  // The class is range checked before it serves as an index. A group reading some other block
  // would not be moved by Repoint, so one such group rules out sharing for the whole model.
  return group.vertex_class >= 0 && group.vertex_class < kVertexClassCount &&
         group.class_vertices == model.class_vertices[group.vertex_class] && group.indices == model.indices;
}

// Equal layouts also let a byte count taken from the source serve for both models' blocks when
// they are compared.
bool SameLayout(const Kz3DModel& a, const Kz3DModel& b) {
  if (a.mesh_count != b.mesh_count || a.index_count[0] != b.index_count[0]) return false;
  for (int32_t c = 0; c < kVertexClassCount; ++c) {
    if (a.class_vertex_count[c] != b.class_vertex_count[c]) return false;
  }
  for (int32_t m = 0; m < a.mesh_count; ++m) {
    const Kz3DMesh& ma = a.meshes[m];
    const Kz3DMesh& mb = b.meshes[m];
    if (ma.group_count != mb.group_count) return false;
    for (int32_t g = 0; g < ma.group_count; ++g) {
      const Kz3DGroup& ga = ma.groups[g];
      const Kz3DGroup& gb = mb.groups[g];
      if (!ReadsItsModelsBlocks(a, ga) || !ReadsItsModelsBlocks(b, gb) ||
          ga.vertex_class != gb.vertex_class || ga.stride != gb.stride ||
          ga.first_vertex != gb.first_vertex || ga.vertex_count != gb.vertex_count ||
          ga.start_index != gb.start_index || ga.index_count != gb.index_count) {
        return false;
      }
    }
  }
  return true;
}

// The bytes of class `c`'s block: all its vertices, its groups' among them.
size_t ClassBytes(const Kz3DModel& model, int32_t c) {
  // The size comes from the groups' strides, so a class that no group uses gives 0.
  size_t end = 0;
  for (int32_t m = 0; m < model.mesh_count; ++m) {
    const Kz3DMesh& mesh = model.meshes[m];
    for (int32_t g = 0; g < mesh.group_count; ++g) {
      const Kz3DGroup& group = mesh.groups[g];
      if (group.vertex_class != c) continue;
      const size_t first = static_cast<size_t>(group.first_vertex);
      // With a stride of 32, a group of 5 vertices starting at vertex 10 ends at byte 480, while a
      // class of 20 vertices ends at byte 640; the larger end counts.
      const size_t group_end = (first + static_cast<size_t>(group.vertex_count)) * group.stride;
      const size_t class_end = static_cast<size_t>(model.class_vertex_count[c]) * group.stride;
      end = std::max({end, group_end, class_end});
    }
  }
  return end;
}

// Every group of `model` that reads `from` reads `to` instead.
template <class Field, class Block>
void Repoint(Kz3DModel* model, Field field, Block* from, Block* to) {
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    for (int32_t g = 0; g < mesh.group_count; ++g) {
      if (mesh.groups[g].*field == from) mesh.groups[g].*field = to;
    }
  }
}

}  // namespace

void ShareModelBuffers(Kz3DModel* source, Kz3DModel* copy) {
  // A model that borrows its buffers is refused because the blocks are not its own to count or
  // release.
  if (source == nullptr || copy == nullptr || source == copy || UsesDeviceBuffers(*source) ||
      UsesDeviceBuffers(*copy) || (source->flags & kModelBuffersBorrowed) != 0 ||
      (copy->flags & kModelBuffersBorrowed) != 0 || !SameLayout(*source, *copy)) {
    return;
  }
  const size_t index_bytes = static_cast<size_t>(source->index_count[0]) * 2;
  if (source->indices != nullptr && copy->indices != nullptr && source->indices != copy->indices &&
      std::memcmp(source->indices, copy->indices, index_bytes) == 0) {
    uint16_t* own = copy->indices;
    // The source's block is counted before the copy points at it, and the copy's own block is
    // released only after the groups have left it. If a third model uses that block too, the
    // release merely lowers its count.
    Retain(source->indices);
    copy->indices = source->indices;
    Repoint(copy, &Kz3DGroup::indices, own, source->indices);
    ReleaseModelBlock(own);
  }
  for (int32_t c = 0; c < kVertexClassCount; ++c) {
    uint8_t* shared = source->class_vertices[c];
    uint8_t* own = copy->class_vertices[c];
    if (shared == nullptr || own == nullptr || shared == own ||
        std::memcmp(shared, own, ClassBytes(*source, c)) != 0) {
      continue;
    }
    Retain(shared);
    copy->class_vertices[c] = shared;
    Repoint(copy, &Kz3DGroup::class_vertices, own, shared);
    ReleaseModelBlock(own);
    // The source is marked as well, because a write through it would now change the copy.
    source->flags |= kModelSharesVertices;
    copy->flags |= kModelSharesVertices;
  }
}

// Index blocks stay shared. When an allocation fails midway, the classes already copied remain the
// model's own and the flag stays set, so a later call takes up the rest.
bool OwnModelVertices(Kz3DModel* model) {
  if (model == nullptr || (model->flags & kModelSharesVertices) == 0) return true;
  for (int32_t c = 0; c < kVertexClassCount; ++c) {
    uint8_t* shared = model->class_vertices[c];
    // The flag can outlast the sharing: once the other users are gone the block is no longer
    // listed, and the model keeps it without copying.
    if (shared == nullptr || !ModelBlockIsShared(shared)) continue;
    const size_t bytes = ClassBytes(*model, c);
    // At least one byte is requested, so that null can only mean a failed allocation.
    auto* own = static_cast<uint8_t*>(MemAlloc(bytes > 0 ? bytes : 1));
    if (own == nullptr) return false;
    std::memcpy(own, shared, bytes);
    model->class_vertices[c] = own;
    Repoint(model, &Kz3DGroup::class_vertices, shared, own);
    // If the last other user let go after the check above, this finds no entry and frees the
    // block.
    ReleaseModelBlock(shared);
  }
  model->flags &= ~kModelSharesVertices;
  return true;
}

bool ModelBlockIsShared(const void* block) {
  SharedBlocks& blocks = Blocks();
  const std::lock_guard<std::mutex> lock(blocks.mutex);
  return blocks.users.contains(block);
}

// With two users, the first release brings the count to 1 and removes the entry without freeing;
// the second finds no entry and frees. The free itself runs after the lock is dropped.
void ReleaseModelBlock(void* block) {
  if (block == nullptr) return;
  {
    SharedBlocks& blocks = Blocks();
    const std::lock_guard<std::mutex> lock(blocks.mutex);
    if (auto it = blocks.users.find(block); it != blocks.users.end()) {
      if (--it->second <= 1) blocks.users.erase(it);
      return;
    }
  }
  MemFree(block);
}

}  // namespace kwal
