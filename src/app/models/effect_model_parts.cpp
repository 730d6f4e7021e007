/*
 * Passes a row number on to the one installed function and gives an empty list while there is
 * none.
 */
#include "app/models/effect_model_parts.h"

namespace kwal {
namespace {

EffectModelPartsReader g_reader = nullptr;

}  // namespace

void SetEffectModelPartsReader(EffectModelPartsReader reader) { g_reader = reader; }

std::vector<EffectModelPart> GetEffectModelParts(int32_t row) {
  if (g_reader == nullptr) return {};
  return g_reader(row);
}

}  // namespace kwal
