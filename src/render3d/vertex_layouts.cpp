/*
 * Picks the byte layout of a group's vertices and copies single vertices between that layout and
 * VertexFields. StoreVertex and LoadVertex mirror each other, so a change to one needs the same
 * change in the other.
 */
#include "render3d/vertex_layouts.h"

#include <cstring>

#include "render3d/compact_vertices.h"
#include "render3d/model_groups.h"

namespace kwal {

// Code 4 with a negative class gets layout 1, so the stride is 40 bytes instead of 32. Callers
// must expect null.
const VertexLayout* GroupVertexLayout(const Kz3DGroup& group) {
  const uint32_t code = GroupVertexCode(group);
  if (code > 4) return nullptr;
  // Own buffers hold the device format whole.
  if (group.vertex_class < 0 && kVertexLayouts[code].packed_normal) return &kVertexLayouts[code - 3];
  return &kVertexLayouts[code];
}

void StoreVertex(const VertexLayout& layout, uint8_t* at, const VertexFields& fields) {
  // Position has no offset in VertexLayout because it fills the first 12 bytes of each layout.
  std::memcpy(at, &fields.position, 12);
  if (layout.normal >= 0) {
    if (layout.packed_normal) {
      const uint32_t packed = PackCompactNormal(fields.normal);
      std::memcpy(at + layout.normal, &packed, 4);
    } else {
      std::memcpy(at + layout.normal, &fields.normal, 12);
    }
  }
  if (layout.diffuse >= 0) std::memcpy(at + layout.diffuse, &fields.diffuse, 4);
  if (layout.specular >= 0) std::memcpy(at + layout.specular, &fields.specular, 4);
  // No test for -1 here: each layout in the table has texture coordinates.
  std::memcpy(at + layout.uv, &fields.u, 4);
  std::memcpy(at + layout.uv + 4, &fields.v, 4);
}

void LoadVertex(const VertexLayout& layout, const uint8_t* at, VertexFields* fields) {
  *fields = VertexFields{};
  std::memcpy(&fields->position, at, 12);
  if (layout.normal >= 0) {
    // The flag must match how the bytes were written, as it decides whether 4 or 12 are read.
    if (layout.packed_normal) {
      uint32_t packed;
      std::memcpy(&packed, at + layout.normal, 4);
      fields->normal = UnpackCompactNormal(packed);
    } else {
      std::memcpy(&fields->normal, at + layout.normal, 12);
    }
  }
  if (layout.diffuse >= 0) std::memcpy(&fields->diffuse, at + layout.diffuse, 4);
  if (layout.specular >= 0) std::memcpy(&fields->specular, at + layout.specular, 4);
  std::memcpy(&fields->u, at + layout.uv, 4);
  std::memcpy(&fields->v, at + layout.uv + 4, 4);
}

}  // namespace kwal
