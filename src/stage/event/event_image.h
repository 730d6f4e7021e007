#pragma once
// Reading the event file image: little-endian words and floats at byte
// offsets, each checked against the image's end. The file is outside input,
// so every read through here answers "nothing" rather than reading past it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace kwal {

inline bool IsImageRangeInside(std::span<const std::uint8_t> image, std::int64_t offset, std::int64_t bytes) {
  return offset >= 0 && bytes >= 0 && static_cast<std::uint64_t>(offset) <= image.size() &&
         static_cast<std::uint64_t>(bytes) <= image.size() - static_cast<std::uint64_t>(offset);
}

inline std::optional<std::int32_t> ReadImageWord(std::span<const std::uint8_t> image, std::int64_t offset) {
  if (!IsImageRangeInside(image, offset, 4)) return std::nullopt;
  const std::uint8_t* p = image.data() + offset;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::optional<float> ReadImageFloat(std::span<const std::uint8_t> image, std::int64_t offset) {
  const std::optional<std::int32_t> word = ReadImageWord(image, offset);
  if (!word) return std::nullopt;
  float value;
  std::memcpy(&value, &*word, sizeof value);
  return value;
}

}  // namespace kwal
