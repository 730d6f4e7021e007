/*
 * Reads an SVI block in place: header, piece records, indices and vertex extents are checked
 * against the block before a piece gets pointers into it. ReadShadowVertex and ReadShadowTriangle
 * then copy single entries out through those pointers with no checks of their own, so they rely on
 * a parse that passed and on the block still being alive. One piece that fails makes the whole
 * parse return null.
 */
#include "app/shadows/svi_shape.h"

#include <cstring>

#include "app/shadows/shadow_silhouette.h"

namespace kwal {
namespace {

// Copied with memcpy because an offset taken from the block need not be 4-byte aligned.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

// Subtracts rather than adding offset and bytes, so a huge value cannot wrap round: in a 100-byte
// block, 4 bytes fit at offset 96 but not at 97.
bool Fits(std::span<const std::uint8_t> block, std::uint64_t offset, std::uint64_t bytes) {
  return offset <= block.size() && bytes <= block.size() - offset;
}

}  // namespace

std::unique_ptr<ShadowShape> ParseSviBlock(std::span<const std::uint8_t> block) {
  constexpr std::size_t kHeaderEnd = kSviShapeHeaderOffset + 20;
  if (block.size() < kHeaderEnd) return nullptr;
  if (U32(block, 0) != kSviMagic || U32(block, 4) != kSviVersion) return nullptr;
  if (U32(block, 12) != kSviShapeHeaderOffset) return nullptr;
  const std::int32_t piece_count = I32(block, kSviShapeHeaderOffset + 12);
  const std::uint32_t table = U32(block, kSviShapeHeaderOffset + 16);
  if (piece_count < 0 ||
      !Fits(block, table, std::uint64_t{kSviPieceBytes} * static_cast<std::uint32_t>(piece_count)))
    return nullptr;
  auto shape = std::make_unique<ShadowShape>();
  shape->pieces.resize(static_cast<std::size_t>(piece_count));
  for (std::int32_t p = 0; p < piece_count; ++p) {
    const std::size_t record = table + kSviPieceBytes * static_cast<std::size_t>(p);
    const std::int32_t triangles = I32(block, record + 4);
    const std::uint32_t vertex_offset = U32(block, record + 8);
    const std::uint32_t triangle_offset = U32(block, record + 12);
    if (triangles < 0 || !Fits(block, triangle_offset,
                               std::uint64_t{kSviTriangleBytes} * static_cast<std::uint32_t>(triangles)))
      return nullptr;
    // The vertex count is derived from the indices: triangles 0,1,2 and 2,1,3 give 4, so 48 bytes
    // must fit at vertex_offset.
    std::int32_t vertex_count = 0;
    for (std::int32_t t = 0; t < triangles; ++t) {
      for (int k = 0; k < 3; ++k) {
        const std::int32_t index =
            I32(block, triangle_offset + kSviTriangleBytes * static_cast<std::size_t>(t) + 4 * k);
        if (index < 0 || index >= 65536) return nullptr;
        if (index + 1 > vertex_count) vertex_count = index + 1;
      }
    }
    if (!Fits(block, vertex_offset, std::uint64_t{12} * static_cast<std::uint32_t>(vertex_count)))
      return nullptr;
    ShadowPiece& piece = shape->pieces[static_cast<std::size_t>(p)];
    piece.triangle_count = triangles;
    piece.vertex_count = vertex_count;
    piece.vertices = block.data() + vertex_offset;
    piece.triangles = block.data() + triangle_offset;
    BuildShadowEdgeAdjacency(&piece);
  }
  return shape;
}

void ReadShadowVertex(const ShadowPiece& piece, std::int32_t i, float out[3]) {
  std::memcpy(out, piece.vertices + 12 * static_cast<std::size_t>(i), 12);
}

ShadowTriangle ReadShadowTriangle(const ShadowPiece& piece, std::int32_t t) {
  ShadowTriangle triangle{};
  // The struct's three ints and three floats match the 24-byte record; t must be below
  // triangle_count.
  std::memcpy(&triangle, piece.triangles + kSviTriangleBytes * static_cast<std::size_t>(t), sizeof triangle);
  return triangle;
}

}  // namespace kwal
