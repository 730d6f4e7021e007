#pragma once
// The duplication orders of kind 1 read the parts of a row of the effect
// table, which belongs to the stage world above this library: the world
// installs its reader at start-up.

#include <cstdint>
#include <vector>

namespace kwal {

struct EffectModelPart {
  int16_t count;   // the part is drawn only while this is above 0
  uint16_t model;  // the part's first model id
  uint8_t flags;   // 0x40: a private model copy per effect
};

using EffectModelPartsReader = std::vector<EffectModelPart> (*)(int32_t row);

// Null forgets the reader.
void SetEffectModelPartsReader(EffectModelPartsReader reader);
// The part records of effect row `row`; none for a row the table does not
// have, or before a reader is installed.
std::vector<EffectModelPart> GetEffectModelParts(int32_t row);

}  // namespace kwal
