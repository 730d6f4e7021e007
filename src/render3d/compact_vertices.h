#pragma once
// The two compact vertex layouts of the packed models (vertex codes 3 and 4):
// the normal is packed into 32 bits, which no flexible vertex format can
// describe. They are drawn by expanding the vertices on the CPU into the full
// layouts 0x112 and 0x1D2.
//
// Packed normal: x in bits 0-10 and y in bits 11-21 as signed 11-bit values
// of 1/1023, z in bits 22-31 as a signed 10-bit value of 1/511.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// Each component clamped to -1 .. 1 and rounded to the nearest step.
uint32_t PackCompactNormal(const Vec3& normal);
Vec3 UnpackCompactNormal(uint32_t packed);

struct CompactLayout {
  uint32_t vertex_code;    // 3 or 4
  uint32_t packed_size;    // bytes of a compact vertex
  uint32_t device_fvf;     // the full layout drawn
  uint32_t device_stride;  // bytes of a full vertex
};

// The layout of vertex code 3 or 4; null for every other code.
const CompactLayout* FindCompactLayout(uint32_t vertex_code);

// Expands `count` vertices `source_stride` bytes apart into the full layout,
// packed one after another at `out`. False when the stride is too short for
// the compact vertex.
bool ExpandCompactVertices(const CompactLayout& layout, const uint8_t* source, uint32_t source_stride,
                           uint32_t count, uint8_t* out);

}  // namespace kwal
