/*
 * Turns raw archive bytes into shape records with little-trusting reads: each parser first checks
 * the fixed 8-byte head, then the offset table after it, and only then follows the offsets. Fits
 * guards a read before I32 or memcpy makes it, since neither checks bounds itself. A failed check
 * drops the half-built record and returns null, so a caller gets a complete record or nothing.
 */
#include "app/shapes/shape_data.h"

#include <cstring>

namespace kwal {
namespace {

std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  std::int32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Comparing against size minus offset avoids a sum that could wrap. With 100 bytes, offset 90 and
// 16 bytes wanted, only 10 remain, so the answer is false.
bool Fits(std::span<const std::uint8_t> b, std::uint64_t offset, std::uint64_t bytes) {
  return offset <= b.size() && bytes <= b.size() - offset;
}

}  // namespace

std::unique_ptr<ShapeData> ParseShapeData(std::span<const std::uint8_t> member) {
  if (member.size() < 8) return nullptr;
  const std::int32_t n = I32(member, 0);
  const std::int32_t vertices = I32(member, 4);
  if (n < 1 || vertices < 0 || !Fits(member, 8, 4ull * static_cast<std::uint32_t>(n))) return nullptr;
  auto data = std::make_unique<ShapeData>();
  data->table_count = n;
  const std::uint32_t base = static_cast<std::uint32_t>(I32(member, 8));
  // The base offset matters only when there are vertices; a record with none may leave it 0.
  if (vertices > 0 && (base == 0 || !Fits(member, base, 16ull * static_cast<std::uint32_t>(vertices))))
    return nullptr;
  data->base.resize(static_cast<std::size_t>(vertices));
  for (std::int32_t v = 0; v < vertices; ++v) {
    ShapeBaseVertex& out = data->base[static_cast<std::size_t>(v)];
    const std::size_t at = base + 16 * static_cast<std::size_t>(v);
    out.mesh = member[at];
    out.group = member[at + 1];
    std::memcpy(&out.vertex, member.data() + at + 2, 2);
    std::memcpy(out.position, member.data() + at + 4, 12);
  }
  data->lists.resize(static_cast<std::size_t>(n - 1));
  for (std::int32_t i = 1; i < n; ++i) {
    // A negative offset becomes a huge unsigned one, which Fits then refuses.
    const std::uint32_t offset = static_cast<std::uint32_t>(I32(member, 8 + 4 * static_cast<std::size_t>(i)));
    if (offset == 0) continue;
    std::vector<ShapeDelta> list;
    for (std::size_t at = offset;; at += 16) {
      // The closing record needs its full 16 bytes too, because this test comes before its index
      // is read.
      if (!Fits(member, at, 16)) return nullptr;
      const std::int32_t index = I32(member, at);
      // A negative index ends the list. If it comes first, the list exists but is empty, unlike an
      // offset of 0.
      if (index < 0) break;
      if (index >= vertices) return nullptr;
      ShapeDelta delta{index, {}};
      std::memcpy(delta.delta, member.data() + at + 4, 12);
      list.push_back(delta);
    }
    data->lists[static_cast<std::size_t>(i - 1)] = std::move(list);
  }
  return data;
}

std::unique_ptr<ShapeFrame> ParseShapeFrame(std::vector<std::uint8_t> member) {
  if (member.size() < 8) return nullptr;
  const std::span<const std::uint8_t> bytes(member);
  const std::int32_t d = I32(bytes, 0);
  const std::int32_t length = I32(bytes, 4);
  if (d < 0 || length < 0 || !Fits(bytes, 8, 4ull * static_cast<std::uint32_t>(d))) return nullptr;
  auto frame = std::make_unique<ShapeFrame>();
  frame->curve_count = d;
  frame->loop_length = length;
  // The bytes move into the record before any curve is read, so the curves refer to storage that
  // lives as long as the record.
  frame->bytes = std::move(member);
  frame->curves.resize(static_cast<std::size_t>(d));
  const std::span<const std::uint8_t> owned(frame->bytes);
  for (std::int32_t i = 0; i < d; ++i) {
    const std::uint32_t offset = static_cast<std::uint32_t>(I32(owned, 8 + 4 * static_cast<std::size_t>(i)));
    if (offset == 0) continue;
    const std::optional<SplineChannel> curve = ReadSplineChannel(owned, offset);
    if (!curve) return nullptr;
    frame->curves[static_cast<std::size_t>(i)] = curve;
  }
  return frame;
}

}  // namespace kwal
