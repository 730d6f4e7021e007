#pragma once
// The factories of the breakable props' and doors' put kinds (27 to 31).

#include <cstdint>

#include "world/put_dispatch.h"

namespace kwal {

// Null for every other kind.
PutFactory BreakablePutFactory(std::int32_t kind);

}  // namespace kwal
