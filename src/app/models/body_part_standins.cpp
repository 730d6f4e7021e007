// STAND-IN: see body_part_standins.h.
#include "app/models/body_part_standins.h"

namespace kwal {

bool BodyHasNamedParts(int32_t) { return false; }

}  // namespace kwal
