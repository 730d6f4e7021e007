#pragma once
// Picking by remainder, as the game does with its 15-bit generators.

#include <cstdint>

namespace kwal {

// draw mod divisor, kept in 0..divisor-1 whatever sign the draw has;
// `divisor` must be above 0 (callers check for empty choices first).
constexpr int DrawBelow(std::int32_t draw, int divisor) {
  const int remainder = static_cast<int>(draw % divisor);
  return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace kwal
