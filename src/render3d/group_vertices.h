#pragma once
// The vertices and indices of one group: buffers of its own, locking, and
// reading and writing single vertices and indices. A group of class 0 to 2
// reads and writes its range of its model's shared buffers; a group of class
// -1 its own device buffers. Reads and writes need the group locked.

#include <cstdint>

#include "engine/math_types.h"
#include "render3d/model_records.h"
#include "render3d/vertex_layouts.h"

namespace kwal {

// `CreateGroupVertexBuffer`: a device buffer of max(n, 1) vertices in the
// device format of the group's code, usage 0, managed pool; the group's
// vertex count, format and stride follow. False ("outof memory" in the
// debug log) when the device refuses or there is none.
bool CreateGroupVertexBuffer(int32_t count, Kz3DGroup* group);
// `CreateGroupIndexBuffer`: n 16-bit indices; index count n, triangle count
// from the primitive.
bool CreateGroupIndexBuffer(Kz3DGroup* group, int32_t count);

// `LockGroupVertices` / `UnlockGroupVertices`: the group's vertices (its own
// buffer, or its range of the class buffer) at group->vertex_data.
bool LockGroupVertices(Kz3DGroup* group);
void UnlockGroupVertices(Kz3DGroup* group);
// `LockGroupIndices` / `UnlockGroupIndices`: the same for indices, at
// group->index_data. Indices of a class group count from its class buffer's
// first vertex.
bool LockGroupIndices(Kz3DGroup* group);
void UnlockGroupIndices(Kz3DGroup* group);

// `SetGroupVertex`: position, normal and texture coordinates of vertex i;
// compact layouts clamp and pack the normal; a layout with a diffuse colour
// takes the next colour of its rolling pattern (blue, green, red, again, all
// opaque). False for an index outside the group or an unlocked group.
bool SetGroupVertex(int32_t i, Kz3DGroup* group, const Vec3& position, const Vec3& normal, float u, float v);
// The typed setter: every field of vertex i in the group's layout.
bool SetGroupVertexFields(int32_t i, Kz3DGroup* group, const VertexFields& fields);
// `GetGroupVertex`: the address of vertex i; null outside the group.
uint8_t* GetGroupVertex(int32_t i, const Kz3DGroup* group);
// The fields of vertex i (normals unpacked); false outside the group.
bool ReadGroupVertex(int32_t i, const Kz3DGroup* group, VertexFields* fields);

// Index buffers always hold 16-bit indices; the second flags word's bit 11
// only tells that an image stores the group's indices in 8 bits.
// `SetGroupIndex`: a 16-bit index; refused for groups written with 8-bit indices.
bool SetGroupIndex(int32_t i, Kz3DGroup* group, uint16_t value);
// `GetGroupIndex`.
bool GetGroupIndex(uint16_t* out, int32_t i, const Kz3DGroup* group);

// `CopyGroupVertex` (through the typed setter) and `CopyGroupIndex`.
bool CopyGroupVertex(Kz3DGroup* destination, int32_t destination_index, const Kz3DGroup* source,
                     int32_t source_index);
bool CopyGroupIndex(Kz3DGroup* destination, int32_t destination_index, const Kz3DGroup* source,
                    int32_t source_index);

// `CompareGroupVertex`: whether vertex i's position and normal equal the six
// reference values within 0.00001 each.
bool CompareGroupVertex(int32_t i, const float reference[6], const Kz3DGroup* group);

// The rolling colour patterns start again at blue (tests).
void ResetVertexColourPatterns();

}  // namespace kwal
