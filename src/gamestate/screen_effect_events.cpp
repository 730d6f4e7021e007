/*
 * Runs five event-script commands that set or start depth-of-field and grey-scale effects. Each
 * handler takes the data offset from its record, fetches the 32-bit operands there, reads them as
 * floats or integers and hands them to the functions of screen_effects. The range checks come
 * before that call, which is why a result of 0 means that nothing was changed.
 */
#include "gamestate/screen_effect_events.h"

#include <array>
#include <cstring>
#include <optional>

#include "gamestate/screen_effects.h"

namespace kwal {

namespace {

constexpr std::size_t kShortRecordSize = 8;
constexpr std::size_t kChangeColourRecordSize = 12;

// Reads little-endian whatever the host's byte order or the data's alignment: 01 02 00 00 gives
// 513. The casts come before the shifts because a byte would otherwise be promoted to int and
// could be shifted into its sign bit.
std::uint32_t LoadU32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The `N` 32-bit operands at `offset` in the data area, when they are all there.
template <std::size_t N>
std::optional<std::array<std::uint32_t, N>> Operands(std::span<const std::uint8_t> data,
                                                     std::uint32_t offset) {
  // The first test keeps the subtraction from wrapping round. With 20 bytes of data and N = 3,
  // offset 8 leaves 12 and passes, while offset 9 leaves 11 and fails.
  if (offset > data.size() || data.size() - offset < 4 * N) return std::nullopt;
  std::array<std::uint32_t, N> words;
  for (std::size_t i = 0; i < N; ++i) words[i] = LoadU32(data.data() + offset + 4 * i);
  return words;
}

// Copies the bits, since a cast would convert the number instead: 0x3F800000 becomes 1.0f.
float AsFloat(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// The data offset of an 8-byte record, when the record is whole.
std::optional<std::uint32_t> ShortRecordOffset(std::span<const std::uint8_t> record) {
  if (record.size() < kShortRecordSize) return std::nullopt;
  return LoadU32(record.data() + 4);
}

}  // namespace

std::size_t RunEventSetDof(std::span<const std::uint8_t> record, std::span<const std::uint8_t> data) {
  const auto offset = ShortRecordOffset(record);
  if (!offset) return 0;
  const auto operands = Operands<2>(data, *offset);
  if (!operands) return 0;
  SetDepthOfField(AsFloat((*operands)[0]), AsFloat((*operands)[1]));
  return kShortRecordSize;
}

std::size_t RunEventSetDof2(std::span<const std::uint8_t> record, std::span<const std::uint8_t> data,
                            CameraSpaceDepth camera_depth) {
  const auto offset = ShortRecordOffset(record);
  if (!offset || camera_depth == nullptr) return 0;
  const auto operands = Operands<3>(data, *offset);
  if (!operands) return 0;
  const float range = AsFloat((*operands)[2]);
  // A depth of 50 with a range of 10 gives 40 and 60 below.
  const float depth = camera_depth(AsFloat((*operands)[0]), 0.0f, AsFloat((*operands)[1]));
  SetDepthOfField(depth - range, depth + range);
  return kShortRecordSize;
}

std::size_t RunEventChangeDof(std::span<const std::uint8_t> record, std::span<const std::uint8_t> data) {
  const auto offset = ShortRecordOffset(record);
  if (!offset) return 0;
  const auto operands = Operands<5>(data, *offset);
  if (!operands) return 0;
  const auto& v = *operands;
  // The fifth word is an integer and so bypasses AsFloat; StartDepthOfFieldChange raises a count
  // below 1 to 1.
  StartDepthOfFieldChange(AsFloat(v[0]), AsFloat(v[1]), AsFloat(v[2]), AsFloat(v[3]),
                          static_cast<int>(static_cast<std::int32_t>(v[4])));
  return kShortRecordSize;
}

std::size_t RunEventSetGreyScaleColour(std::span<const std::uint8_t> record,
                                       std::span<const std::uint8_t> data) {
  const auto offset = ShortRecordOffset(record);
  if (!offset) return 0;
  const auto operands = Operands<4>(data, *offset);
  if (!operands) return 0;
  const auto& v = *operands;
  SetGreyScaleColour(AsFloat(v[0]), AsFloat(v[1]), AsFloat(v[2]), AsFloat(v[3]));
  return kShortRecordSize;
}

std::size_t RunEventChangeGreyScaleColour(std::span<const std::uint8_t> record,
                                          std::span<const std::uint8_t> data) {
  if (record.size() < kChangeColourRecordSize) return 0;
  // This record carries the frame count itself, which moves the data offset to byte 8, so
  // ShortRecordOffset does not fit here.
  const auto frames = static_cast<std::int32_t>(LoadU32(record.data() + 4));
  const auto operands = Operands<8>(data, LoadU32(record.data() + 8));
  if (!operands) return 0;
  std::array<float, 8> values;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = AsFloat((*operands)[i]);
  StartGreyScaleColourChange(values, frames);
  return kChangeColourRecordSize;
}

}  // namespace kwal
