#pragma once
// STAND-IN until the stage world's effect table lands: the parts of an effect
// row that ask for private model copies. No effect row exists yet, so every
// row has none. The effect code replaces this file; its callers stay.

#include <cstdint>
#include <vector>

namespace kwal {

struct EffectModelPart {
  int16_t count;
  uint16_t model;
  uint8_t flags;  // 0x40: a private model copy per effect
};

// The part records of effect row `row` (empty for every row).
std::vector<EffectModelPart> GetEffectModelParts(int32_t row);

}  // namespace kwal
