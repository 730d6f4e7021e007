#pragma once
// STAND-IN factories for the put kinds whose objects are not built yet:
// each reports the class it stands for and creates nothing. The object code
// installs its own factory with SetPutFactory when it lands.

#include <cstdint>

#include "world/put_dispatch.h"

namespace kwal {

PutFactory StandInPutFactory(std::int32_t kind);

}  // namespace kwal
