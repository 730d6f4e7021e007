#include "render3d/compact_vertices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kwal {

namespace {

// Code 3: x y z, packed normal, u v (24 bytes) -> 0x112: x y z, nx ny nz, u v.
// Code 4: x y z, packed normal, diffuse, specular, u v (32 bytes) -> 0x1D2:
// x y z, nx ny nz, diffuse, specular, u v.
constexpr CompactLayout kCompactLayouts[] = {
    {3, 24, 0x112, 32},
    {4, 32, 0x1D2, 40},
};

uint32_t PackComponent(float value, float steps, uint32_t bits) {
  const float clamped = std::clamp(value, -1.0f, 1.0f);
  const auto step = static_cast<int32_t>(std::lround(clamped * steps));
  return static_cast<uint32_t>(step) & ((1u << bits) - 1);
}

float UnpackComponent(uint32_t field, uint32_t bits, float steps) {
  const uint32_t sign = 1u << (bits - 1);
  const int32_t value = static_cast<int32_t>(field ^ sign) - static_cast<int32_t>(sign);
  return std::max(static_cast<float>(value) / steps, -1.0f);
}

}  // namespace

uint32_t PackCompactNormal(const Vec3& normal) {
  return PackComponent(normal.x, 1023.0f, 11) | (PackComponent(normal.y, 1023.0f, 11) << 11) |
         (PackComponent(normal.z, 511.0f, 10) << 22);
}

Vec3 UnpackCompactNormal(uint32_t packed) {
  return {UnpackComponent(packed & 0x7FF, 11, 1023.0f), UnpackComponent((packed >> 11) & 0x7FF, 11, 1023.0f),
          UnpackComponent(packed >> 22, 10, 511.0f)};
}

const CompactLayout* FindCompactLayout(uint32_t vertex_code) {
  for (const CompactLayout& layout : kCompactLayouts) {
    if (layout.vertex_code == vertex_code) return &layout;
  }
  return nullptr;
}

bool ExpandCompactVertices(const CompactLayout& layout, const uint8_t* source, uint32_t source_stride,
                           uint32_t count, uint8_t* out) {
  if (source_stride < layout.packed_size) return false;
  // Everything after the packed normal keeps its order: the texture
  // coordinates, and the two colours of code 4.
  const uint32_t tail = layout.packed_size - 16;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* in = source + static_cast<size_t>(i) * source_stride;
    uint8_t* vertex = out + static_cast<size_t>(i) * layout.device_stride;
    uint32_t packed = 0;
    std::memcpy(vertex, in, 12);
    std::memcpy(&packed, in + 12, 4);
    const Vec3 normal = UnpackCompactNormal(packed);
    std::memcpy(vertex + 12, &normal, 12);
    std::memcpy(vertex + 24, in + 16, tail);
  }
  return true;
}

}  // namespace kwal
