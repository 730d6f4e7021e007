// STAND-IN: see record_services_standins.h.
#include "game/wiring/record_services_standins.h"

namespace kwal {

bool StandInAlternativeWordLevel() { return false; }

}  // namespace kwal
