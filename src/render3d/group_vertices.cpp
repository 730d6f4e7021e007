/*
 * Gives a vertex group device buffers of its own, and reads and writes single vertices and indices
 * there or in the model's shared storage. A lock puts an address in vertex_data or index_data; the
 * accessors work through that pointer and refuse while it is null, and the unlock clears it.
 * vertex_class picks the storage: negative for the group's own buffers, otherwise its range of the
 * shared ones. Vertices travel as VertexFields, loaded by one group's layout and stored by
 * another's, so a copy can cross formats.
 */
#include "render3d/group_vertices.h"

#include <cmath>
#include <cstring>

#include "platform/gfx/fvf_layout.h"
#include "platform/log.h"
#include "render3d/model_groups.h"
#include "render3d/render_core.h"
#include "render3d/vertex_layouts.h"

namespace kwal {

namespace {

// One pattern position per vertex code, not per group: two groups of the same code filled in turn
// share one run of colours.
uint32_t g_colour_step[5] = {};

// The code indexes a table of five, so it must be 0 to 4.
uint32_t NextPatternColour(uint32_t vertex_code) {
  constexpr uint32_t kPattern[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  uint32_t& step = g_colour_step[vertex_code];
  const uint32_t colour = kPattern[step];
  step = (step + 1) % 3;
  return colour;
}

// Unlocked vertices count as outside, which is how the vertex accessors come to refuse an unlocked
// group.
bool InGroup(int32_t i, const Kz3DGroup* group) {
  return group != nullptr && group->vertex_data != nullptr && i >= 0 && i < group->vertex_count;
}

}  // namespace

// Call it on an unlocked group: vertex_data is left alone, and a later unlock would go to the new
// buffer instead of the locked one.
bool CreateGroupVertexBuffer(int32_t count, Kz3DGroup* group) {
  const model_image::VertexCodeRow* code = model_image::FindVertexCode(GroupVertexCode(*group));
  platform::GfxDevice* device = KzGetDevice();
  if (code == nullptr || device == nullptr) {
    platform::LogDebug("outof memory");
    return false;
  }
  const uint32_t stride = platform::FvfVertexSize(code->device_format);
  // A count of 0 or less still makes a one-vertex buffer, but vertex_count becomes 0, so InGroup
  // admits no index into it.
  const uint32_t vertices = count > 1 ? static_cast<uint32_t>(count) : 1;
  platform::GfxVertexBuffer* buffer = nullptr;
  if (platform::Failed(device->CreateVertexBuffer(vertices * stride, 0, code->device_format,
                                                  platform::D3DPOOL_MANAGED, &buffer))) {
    platform::LogDebug("outof memory");
    return false;
  }
  // The old buffer goes only once the new one exists, so a failure above leaves the group
  // unchanged. A borrowed buffer is not the group's to release.
  if (group->own_vertex_buffer != nullptr && (group->flags & kGroupVerticesBorrowed) == 0) {
    group->own_vertex_buffer->Release();
  }
  group->flags &= ~kGroupVerticesBorrowed;
  group->own_vertex_buffer = buffer;
  // This sends later locks to the group's own buffers, for indices as well as vertices.
  group->vertex_class = -1;
  group->vertex_count = count > 0 ? count : 0;
  group->fvf = code->device_format;
  group->stride = stride;
  return true;
}

// Leaves vertex_class alone, so LockGroupIndices reaches this buffer only in a group of class -1,
// which CreateGroupVertexBuffer makes it.
bool CreateGroupIndexBuffer(Kz3DGroup* group, int32_t count) {
  platform::GfxDevice* device = KzGetDevice();
  platform::GfxIndexBuffer* buffer = nullptr;
  const uint32_t indices = count > 1 ? static_cast<uint32_t>(count) : 1;
  if (device == nullptr ||
      platform::Failed(device->CreateIndexBuffer(indices * 2, 0, platform::D3DFMT_INDEX16,
                                                 platform::D3DPOOL_MANAGED, &buffer))) {
    platform::LogDebug("outof memory");
    return false;
  }
  if (group->own_index_buffer != nullptr && (group->flags & kGroupIndicesBorrowed) == 0) {
    group->own_index_buffer->Release();
  }
  group->flags &= ~kGroupIndicesBorrowed;
  // With this bit left set, SetGroupIndex would refuse to fill the new buffer.
  group->flags2 &= ~kGroupIndices8Bit;
  group->own_index_buffer = buffer;
  group->index_count = count > 0 ? count : 0;
  group->triangle_count = GroupTriangleCount(group->flags, group->index_count);
  return true;
}

bool LockGroupVertices(Kz3DGroup* group) {
  if (group == nullptr) return false;
  const VertexLayout* layout = GroupVertexLayout(*group);
  if (layout == nullptr) return false;
  if (group->vertex_class < 0) {
    return group->own_vertex_buffer != nullptr &&
           platform::Succeeded(group->own_vertex_buffer->Lock(0, 0, &group->vertex_data, 0));
  }
  // Range in bytes: with first_vertex 100, 50 vertices and a stride of 32, the lock starts at 3200
  // and covers 1600.
  const uint32_t offset = static_cast<uint32_t>(group->first_vertex) * group->stride;
  if (group->class_vertex_buffer != nullptr) {
    const uint32_t size = static_cast<uint32_t>(group->vertex_count) * group->stride;
    // Direct3D takes a lock size of 0 as the whole buffer, so an empty range must stop here.
    if (size == 0) return false;
    return platform::Succeeded(group->class_vertex_buffer->Lock(offset, size, &group->vertex_data, 0));
  }
  if (group->class_vertices == nullptr) return false;
  group->vertex_data = group->class_vertices + offset;
  return true;
}

// A non-null vertex_data stands for a lock that succeeded, so the buffer is used without a check.
// Shared vertices in plain memory need only the pointer cleared. vertex_class must not change
// between lock and unlock, or the wrong branch runs.
void UnlockGroupVertices(Kz3DGroup* group) {
  if (group == nullptr || group->vertex_data == nullptr) return;
  if (group->vertex_class < 0) {
    group->own_vertex_buffer->Unlock();
  } else if (group->class_vertex_buffer != nullptr) {
    group->class_vertex_buffer->Unlock();
  }
  group->vertex_data = nullptr;
}

bool LockGroupIndices(Kz3DGroup* group) {
  if (group == nullptr) return false;
  if (group->vertex_class < 0) {
    return group->own_index_buffer != nullptr &&
           platform::Succeeded(group->own_index_buffer->Lock(0, 0, &group->index_data, 0));
  }
  // Two bytes an index: a start_index of 30 begins at byte 60.
  const uint32_t offset = static_cast<uint32_t>(group->start_index) * 2;
  if (group->index_buffer != nullptr) {
    const uint32_t size = static_cast<uint32_t>(group->index_count) * 2;
    if (size == 0) return false;
    return platform::Succeeded(group->index_buffer->Lock(offset, size, &group->index_data, 0));
  }
  if (group->indices == nullptr) return false;
  group->index_data = reinterpret_cast<uint8_t*>(group->indices) + offset;
  return true;
}

void UnlockGroupIndices(Kz3DGroup* group) {
  if (group == nullptr || group->index_data == nullptr) return;
  if (group->vertex_class < 0) {
    group->own_index_buffer->Unlock();
  } else if (group->index_buffer != nullptr) {
    group->index_buffer->Unlock();
  }
  group->index_data = nullptr;
}

// The address holds only until the group is unlocked.
uint8_t* GetGroupVertex(int32_t i, const Kz3DGroup* group) {
  if (!InGroup(i, group)) return nullptr;
  const VertexLayout* layout = GroupVertexLayout(*group);
  if (layout == nullptr) return nullptr;
  return group->vertex_data + static_cast<size_t>(i) * layout->size;
}

bool ReadGroupVertex(int32_t i, const Kz3DGroup* group, VertexFields* fields) {
  const uint8_t* vertex = GetGroupVertex(i, group);
  if (vertex == nullptr) return false;
  // A non-null address means GetGroupVertex already found the layout, so it is dereferenced
  // unchecked here and in the setters.
  LoadVertex(*GroupVertexLayout(*group), vertex, fields);
  return true;
}

bool SetGroupVertexFields(int32_t i, Kz3DGroup* group, const VertexFields& fields) {
  uint8_t* vertex = GetGroupVertex(i, group);
  if (vertex == nullptr) return false;
  StoreVertex(*GroupVertexLayout(*group), vertex, fields);
  return true;
}

bool SetGroupVertex(int32_t i, Kz3DGroup* group, const Vec3& position, const Vec3& normal, float u, float v) {
  // Checked before a colour is taken, so a refused call does not move the pattern on.
  if (GetGroupVertex(i, group) == nullptr) return false;
  const VertexLayout& layout = *GroupVertexLayout(*group);
  VertexFields fields;
  fields.position = position;
  fields.normal = normal;
  fields.u = u;
  fields.v = v;
  if (layout.diffuse >= 0) fields.diffuse = NextPatternColour(GroupVertexCode(*group));
  return SetGroupVertexFields(i, group, fields);
}

bool SetGroupIndex(int32_t i, Kz3DGroup* group, uint16_t value) {
  if (group == nullptr || group->index_data == nullptr || i < 0 || i >= group->index_count ||
      (group->flags2 & kGroupIndices8Bit) != 0) {
    return false;
  }
  std::memcpy(group->index_data + 2 * static_cast<size_t>(i), &value, 2);
  return true;
}

bool GetGroupIndex(uint16_t* out, int32_t i, const Kz3DGroup* group) {
  if (group == nullptr || group->index_data == nullptr || i < 0 || i >= group->index_count) return false;
  std::memcpy(out, group->index_data + 2 * static_cast<size_t>(i), 2);
  return true;
}

bool CopyGroupVertex(Kz3DGroup* destination, int32_t destination_index, const Kz3DGroup* source,
                     int32_t source_index) {
  VertexFields fields;
  // The whole vertex is read before anything is written, so both indices may lie in the same
  // group. Each group must be locked.
  return ReadGroupVertex(source_index, source, &fields) &&
         SetGroupVertexFields(destination_index, destination, fields);
}

bool CopyGroupIndex(Kz3DGroup* destination, int32_t destination_index, const Kz3DGroup* source,
                    int32_t source_index) {
  uint16_t index = 0;
  return GetGroupIndex(&index, source_index, source) && SetGroupIndex(destination_index, destination, index);
}

bool CompareGroupVertex(int32_t i, const float reference[6], const Kz3DGroup* group) {
  VertexFields fields;
  if (!ReadGroupVertex(i, group, &fields)) return false;
  const float values[6] = {fields.position.x, fields.position.y, fields.position.z,
                           fields.normal.x,   fields.normal.y,   fields.normal.z};
  for (int k = 0; k < 6; ++k) {
    // An absolute tolerance per value: 1.000005 matches 1.0, 1.00002 does not. A vertex that
    // cannot be read also answers false.
    if (std::fabs(values[k] - reference[k]) > 0.00001f) return false;
  }
  return true;
}

void ResetVertexColourPatterns() {
  for (uint32_t& step : g_colour_step) step = 0;
}

}  // namespace kwal
