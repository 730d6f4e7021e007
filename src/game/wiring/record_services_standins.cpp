// STAND-IN: see record_services_standins.h.
#include "game/wiring/record_services_standins.h"

namespace kwal {

std::int32_t StandInResultPhaseValue() { return 0; }
bool StandInAlternativeWordLevel() { return false; }

}  // namespace kwal
