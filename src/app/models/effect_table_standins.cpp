// STAND-IN: see effect_table_standins.h.
#include "app/models/effect_table_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

std::vector<EffectModelPart> GetEffectModelParts(int32_t row) {
  NoteStandInCall("GetEffectModelParts");
  (void)row;
  // An empty vector makes a caller's loop over the parts run zero times.
  return {};
}

}  // namespace kwal
