/*
 * Computes swizzled texel indices from two lookup tables, which are built on first use if
 * KzInitSwizzleTables has not run yet.
 */
#include "render3d/texture_swizzle.h"

#include <algorithm>
#include <array>

namespace kwal {
namespace {

constexpr uint32_t kLargestSide = 2048;

struct SwizzleTables {
  std::array<int32_t, kLargestSide + 1> exponent{};
  std::array<uint32_t, kLargestSide + 1> spread{};
  bool built = false;
};

SwizzleTables& Tables() {
  static SwizzleTables tables;
  return tables;
}

const SwizzleTables& BuiltTables() {
  if (!Tables().built) KzInitSwizzleTables();
  return Tables();
}

}  // namespace

void KzInitSwizzleTables() {
  SwizzleTables& tables = Tables();
  // Sides that are not powers of two keep this -1.
  tables.exponent.fill(-1);
  for (int32_t e = 0; (1u << e) <= kLargestSide; ++e) tables.exponent[1u << e] = e;
  for (uint32_t x = 0; x <= kLargestSide; ++x) {
    uint32_t value = 0;
    // For x = 5, bits 0 and 2 move to bits 0 and 4, giving 17.
    for (uint32_t bit = 0; bit < 16; ++bit) value |= ((x >> bit) & 1u) << (2 * bit);
    tables.spread[x] = value;
  }
  tables.built = true;
}

int32_t SwizzleExponent(uint32_t power_of_two) {
  return power_of_two <= kLargestSide ? BuiltTables().exponent[power_of_two] : -1;
}

uint32_t SwizzleSpread(uint32_t x) { return x <= kLargestSide ? BuiltTables().spread[x] : 0; }

uint32_t SwizzledTexelIndex(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
  const uint32_t side = std::min(width, height);
  const int32_t exponent = SwizzleExponent(side);
  // A smaller side without an exponent yields index 0.
  if (exponent < 0) return 0;
  const uint32_t mask = side - 1;
  const uint32_t square = (SwizzleSpread(y & mask) << 1) | SwizzleSpread(x & mask);
  // The square's index takes 2 x exponent bits; the rest of the longer
  // coordinate counts whole squares above them.
  const uint32_t rest = width > height ? x >> exponent : y >> exponent;
  // For (5, 2) in 8 x 4 the side is 4 and the exponent 2: the square part is (4 << 1) | 1 = 9, the
  // rest 5 >> 2 = 1, and the index 9 | 16 = 25.
  return square | (rest << (2 * exponent));
}

}  // namespace kwal
