#pragma once
// The vertex layouts of model groups: where each element of a vertex lies.
// Layouts 0 to 4 are those of the vertex codes (codes 3 and 4 pack the normal
// into 32 bits); a group with buffers of its own always keeps the full layout
// of its device format, compact codes included (the device draws it as it is).
// Every element starts on a 4-byte boundary. The material and mesh iterators
// and the vertex accessors read this table.

#include <cstdint>

#include "engine/math_types.h"
#include "render3d/model_records.h"

namespace kwal {

struct VertexLayout {
  uint32_t size;
  int32_t normal;  // byte offset; -1 when the layout has none
  bool packed_normal;
  int32_t diffuse;   // -1 when none
  int32_t specular;  // -1 when none
  int32_t uv;
};

inline constexpr VertexLayout kVertexLayouts[] = {
    // clang-format off
    {32, 12, false, -1, -1, 24},  // code 0: 0x112
    {40, 12, false, 24, 28, 32},  // code 1: 0x1D2
    {28, -1, false, 12, 16, 20},  // code 2: 0x1C2
    {24, 12, true,  -1, -1, 16},  // code 3: 0x112 with a packed normal
    {32, 12, true,  16, 20, 24},  // code 4: 0x1D2 with a packed normal
    // clang-format on
};

// Everything a vertex may carry; what its layout lacks is read as 0 and not
// written.
struct VertexFields {
  Vec3 position = {0, 0, 0};
  Vec3 normal = {0, 0, 0};
  uint32_t diffuse = 0;
  uint32_t specular = 0;
  float u = 0.0f;
  float v = 0.0f;
};

// One vertex in a layout (normals packed or unpacked as the layout says).
void StoreVertex(const VertexLayout& layout, uint8_t* at, const VertexFields& fields);
void LoadVertex(const VertexLayout& layout, const uint8_t* at, VertexFields* fields);

// The layout a group's vertex data has: its code's, or for a group of class
// -1 the full layout of its device format. Null for codes 5 to 7.
const VertexLayout* GroupVertexLayout(const Kz3DGroup& group);

}  // namespace kwal
