// The shared buffers of a packed model: three class vertex buffers and one
// index buffer filled from the groups' data in the image.
#include <algorithm>
#include <cstring>

#include "engine/aligned_alloc.h"
#include "platform/log.h"
#include "render3d/image_bytes.h"
#include "render3d/model_groups.h"
#include "render3d/model_image_layout.h"
#include "render3d/model_image_reader.h"
#include "render3d/render_core.h"
#include "render3d/render_core_switches.h"

namespace kwal {

using namespace model_image;

namespace {

// Where the fill writes: the mapped address of a locked device buffer, or the model's memory block
// itself. The fill loop is thus the same for both kinds.
struct LockedBuffers {
  uint8_t* vertices[kVertexClassCount] = {};
  uint16_t* indices = nullptr;
};

// A model without indices succeeds with no buffer at all, leaving the index pointers null.
bool MakeIndexBuffer(Kz3DModel* model, uint32_t total, bool device_buffers, LockedBuffers* locked) {
  if (total == 0) return true;
  if (device_buffers) {
    platform::GfxIndexBuffer* buffer = nullptr;
    if (platform::Failed(KzGetDevice()->CreateIndexBuffer(total * 2, platform::D3DUSAGE_WRITEONLY,
                                                          platform::D3DFMT_INDEX16, platform::D3DPOOL_MANAGED,
                                                          &buffer))) {
      platform::LogDebug("outof memory");
      return false;
    }
    // Stored before the lock, so the model holds the buffer even when locking fails.
    model->index_buffer = buffer;
    uint8_t* data = nullptr;
    if (platform::Failed(buffer->Lock(0, 0, &data, 0))) return false;
    locked->indices = reinterpret_cast<uint16_t*>(data);
    return true;
  }
  model->indices = static_cast<uint16_t*>(MemAlloc(size_t{total} * 2));
  locked->indices = model->indices;
  return model->indices != nullptr;
}

bool MakeClassBuffer(Kz3DModel* model, int32_t vertex_class, uint32_t size, uint32_t fvf, bool device_buffers,
                     LockedBuffers* locked) {
  if (device_buffers) {
    platform::GfxVertexBuffer* buffer = nullptr;
    if (platform::Failed(KzGetDevice()->CreateVertexBuffer(size, platform::D3DUSAGE_WRITEONLY, fvf,
                                                           platform::D3DPOOL_MANAGED, &buffer))) {
      platform::LogDebug("outof memory");
      return false;
    }
    model->class_vertex_buffers[vertex_class] = buffer;
    return platform::Succeeded(buffer->Lock(0, 0, &locked->vertices[vertex_class], 0));
  }
  model->class_vertices[vertex_class] = static_cast<uint8_t*>(MemAlloc(size));
  locked->vertices[vertex_class] = model->class_vertices[vertex_class];
  return model->class_vertices[vertex_class] != nullptr;
}

// Models built in plain memory have null device buffers, so this does nothing for them.
void UnlockAll(Kz3DModel* model) {
  for (platform::GfxVertexBuffer* buffer : model->class_vertex_buffers) {
    if (buffer != nullptr) buffer->Unlock();
  }
  if (model->index_buffer != nullptr) model->index_buffer->Unlock();
}

}  // namespace

// Works in two passes over the groups, in the same order. The first assigns classes and adds up
// totals, from which the buffers are sized; the second gives each group its place and copies its
// data. Device buffers stay locked from their creation until the fill is done.
bool BuildModelBuffers(Kz3DModel* model, std::span<const uint8_t> chunk) {
  model->flags &= ~kModelBuffersBorrowed;
  const bool device_buffers = KzUseDeviceBuffers != 0;
  // Checked before anything is created, so this failure leaves no buffers behind.
  if (device_buffers && KzGetDevice() == nullptr) return false;

  // One group with a compact code changes the sizes for the whole model: a class 0 vertex then
  // takes 24 bytes instead of 32.
  const bool compact = ModelUsesCompactSizes(*model);
  uint32_t class_totals[kVertexClassCount] = {};
  uint32_t index_total = 0;
  ForEachGroup(model, [&](Kz3DGroup& group) {
    // The row is used without a null check, so every group's vertex code must already be known to
    // the table.
    const VertexCodeRow& code = *FindVertexCode(GroupVertexCode(group));
    group.vertex_class = code.vertex_class;
    group.triangle_count = GroupTriangleCount(group.flags, group.index_count);
    class_totals[code.vertex_class] += static_cast<uint32_t>(group.vertex_count);
    index_total += static_cast<uint32_t>(group.index_count);
  });

  LockedBuffers locked;
  bool made = MakeIndexBuffer(model, index_total, device_buffers, &locked);
  model->index_count[0] = static_cast<int32_t>(index_total);
  for (int32_t c = 0; c < kVertexClassCount && made; ++c) {
    model->class_vertex_count[c] = static_cast<int32_t>(class_totals[c]);
    // A class without vertices gets no buffer, and its pointers stay null.
    if (class_totals[c] == 0) continue;
    // 150 vertices of class 0 take 4800 bytes, or 3600 with the compact sizes.
    made = MakeClassBuffer(model, c, class_totals[c] * ClassVertexSize(c, compact),
                           kVertexCodes[c].device_format, device_buffers, &locked);
  }
  if (!made) {
    // Buffers made so far are only unlocked here; they remain in the model's fields.
    UnlockAll(model);
    return false;
  }

  uint32_t running_vertices[kVertexClassCount] = {};
  uint32_t running_indices = 0;
  ForEachGroup(model, [&](Kz3DGroup& group) {
    const int32_t c = group.vertex_class;
    // Groups of one class lie one after another. If two groups of class 0 have 100 and 50
    // vertices, the second starts at vertex 100.
    const uint32_t first = running_vertices[c];
    group.first_vertex = static_cast<int32_t>(first);
    group.start_index = static_cast<int32_t>(running_indices);
    group.class_vertices = model->class_vertices[c];
    group.indices = model->indices;
    group.class_vertex_buffer = model->class_vertex_buffers[c];
    group.index_buffer = model->index_buffer;
    group.class_vertex_count = model->class_vertex_count[c];
    const uint32_t bytes = static_cast<uint32_t>(group.vertex_count) * group.stride;
    // The offset uses the group's own stride while the buffer was sized by class, so the two sizes
    // must agree. An empty group is skipped, as its class may have no buffer to write to.
    if (bytes > 0) kzpack_memcpy(bytes, group.vertex_data, locked.vertices[c] + size_t{first} * group.stride);
    const bool eight_bit = (group.flags2 & kGroupIndices8Bit) != 0;
    for (int32_t i = 0; i < group.index_count; ++i) {
      // Image indices count from the group's first vertex, buffer indices from the start of the
      // class: index 7 of a group at vertex 100 becomes 107. The sum has to fit in 16 bits.
      const uint32_t index = eight_bit ? group.index_data[i] : ReadLe16(group.index_data + 2 * i);
      locked.indices[running_indices + i] = static_cast<uint16_t>(index + first);
    }
    // The buffers hold 16-bit indices whatever the image stored.
    group.flags2 &= ~kGroupIndices8Bit;
    // From here on the group reads the buffers and no longer points into the image.
    group.vertex_data = nullptr;
    group.index_data = nullptr;
    running_vertices[c] += static_cast<uint32_t>(group.vertex_count);
    running_indices += static_cast<uint32_t>(group.index_count);
  });
  UnlockAll(model);
  return true;
}

}  // namespace kwal
