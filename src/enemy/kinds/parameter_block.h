#pragma once
// The 16-bit values of a placement record's parameter block that the enemy
// kinds read (0 past the block's end).

#include <cstddef>
#include <cstdint>
#include <span>

namespace kwal {

inline std::int16_t ParameterHalfWord(std::span<const std::uint8_t> block, std::size_t offset) {
  if (block.size() < offset + 2) return 0;
  return static_cast<std::int16_t>(block[offset] | (block[offset + 1] << 8));
}

}  // namespace kwal
