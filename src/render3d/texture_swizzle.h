#pragma once
// The swizzle tables of the texture code: the texel order of console-style
// swizzled textures, where the bits of x and y interleave. Built once at
// start by `KzInitSwizzleTables` (from `KzGraphicsInit`).

#include <cstdint>

namespace kwal {

// `KzInitSwizzleTables`: the exponent of each power of two 1 to 2048, and for
// every x from 0 to 2048 the value with bit i of x moved to bit 2i.
void KzInitSwizzleTables();

// The exponent of a power of two from 1 to 2048; -1 for any other value.
int32_t SwizzleExponent(uint32_t power_of_two);

// The value of x (0 to 2048) with its bits spread to the even bit positions.
uint32_t SwizzleSpread(uint32_t x);

// The swizzled index of texel (x, y) in a width x height texture (powers of
// two up to 2048): (spread(y) << 1) | spread(x) within the square of the
// smaller side; along the longer side the rest of the coordinate sits above
// the square's bits, shifted by twice the smaller side's exponent.
uint32_t SwizzledTexelIndex(uint32_t x, uint32_t y, uint32_t width, uint32_t height);

}  // namespace kwal
