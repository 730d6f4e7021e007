#pragma once
// The factories of the scripted props' put kinds (33 to 36 and 40 to 50):
// each creates its object as a child of the running task (the event
// controller) at the end of its list; a full task heap creates nothing.

#include <cstdint>

#include "world/put_dispatch.h"

namespace kwal {

// The factory of a prop's kind; null for every other kind. The stage-layout
// dispatcher starts from these.
PutFactory StagePropFactory(std::int32_t kind);

}  // namespace kwal
