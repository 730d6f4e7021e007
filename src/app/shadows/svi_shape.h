#pragma once
// Shadow shapes ("SVI" blocks): one or more pieces, each a closed triangle
// mesh with face normals that is extruded away from the shadow light on its
// own. A block is checked whole when it is first attached: every offset,
// count and vertex index must lie inside the block, or no shape is made and
// the objects of that kind cast nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/gfx_device.h"

namespace kwal {

inline constexpr std::uint32_t kSviMagic = 0x00495653;  // "SVI\0"
inline constexpr std::uint32_t kSviVersion = 0x00010000;
inline constexpr std::uint32_t kSviShapeHeaderOffset = 40;
inline constexpr std::size_t kSviPieceBytes = 20;
inline constexpr std::size_t kSviTriangleBytes = 24;

// One per piece per attached shadow object, in a ring hung on the piece: the
// objects that share a block take turns with their records, and each record
// cycles through three vertex buffers, one per build.
struct ShadowVolumeRecord {
  std::uint16_t ring_index = 0;
  platform::GfxVertexBuffer* buffers[3] = {};
  std::int32_t vertex_count = 0;
  std::int32_t capacity[3] = {};
  // The queue round in which each slot's buffer was last queued (0: never),
  // so that a rebuild finds whether its buffer waits to be drawn.
  std::uint32_t queued_round[3] = {};
  ShadowVolumeRecord* next = nullptr;
  ShadowVolumeRecord* prev = nullptr;
};

struct ShadowPiece {
  std::int32_t triangle_count = 0;
  std::int32_t vertex_count = 0;            // one past the largest index the triangles use
  const std::uint8_t* vertices = nullptr;   // 3 floats each
  const std::uint8_t* triangles = nullptr;  // 3 indices and a face normal each
  ShadowVolumeRecord* ring = nullptr;       // the ring head
  // Per triangle edge, the edge running the other way (see
  // BuildShadowEdgeAdjacency); empty where the piece does not allow it.
  std::vector<std::int32_t> opposite_edges;
};

struct ShadowShape {
  std::vector<ShadowPiece> pieces;
};

// The shape of a block (it points into the block, which must outlive it);
// null when the magic, version, shape-header offset or
// any offset, count or index does not fit the block.
std::unique_ptr<ShadowShape> ParseSviBlock(std::span<const std::uint8_t> block);

// Vertex `i` and triangle `t` of a piece.
void ReadShadowVertex(const ShadowPiece& piece, std::int32_t i, float out[3]);
struct ShadowTriangle {
  std::int32_t v[3];
  float normal[3];
};
ShadowTriangle ReadShadowTriangle(const ShadowPiece& piece, std::int32_t t);

}  // namespace kwal
