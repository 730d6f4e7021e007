#pragma once
// The two member formats of the shape archives, read into checked records:
// shape data (base vertices of a morphing model and its morph-target delta
// lists) and shape frames (one weight curve per target over a loop). Every
// offset, count and vertex index must lie inside the member, or the member
// is refused and its entry stays empty.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/spline_channel.h"

namespace kwal {

struct ShapeBaseVertex {
  std::uint8_t mesh;
  std::uint8_t group;
  std::uint16_t vertex;
  float position[3];
};

struct ShapeDelta {
  std::int32_t index;  // into the base vertices
  float delta[3];
};

struct ShapeData {
  std::int32_t table_count = 0;  // n: the base table and n - 1 delta lists
  std::vector<ShapeBaseVertex> base;
  // Delta list i + 1 at index i; nothing for an offset of 0.
  std::vector<std::optional<std::vector<ShapeDelta>>> lists;
};

struct ShapeFrame {
  std::int32_t curve_count = 0;
  std::int32_t loop_length = 0;
  std::vector<std::uint8_t> bytes;  // the member; the curves point into it
  std::vector<std::optional<SplineChannel>> curves;
};

// Null when the member does not hold a whole, consistent record.
std::unique_ptr<ShapeData> ParseShapeData(std::span<const std::uint8_t> member);
std::unique_ptr<ShapeFrame> ParseShapeFrame(std::vector<std::uint8_t> member);

}  // namespace kwal
