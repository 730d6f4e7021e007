#pragma once
// STAND-IN factories for the put kinds whose objects are not built yet:
// each reports the class it stands for and creates nothing. The dispatcher
// takes a kind's own factory instead where its objects are built (the
// scripted props: world/props/prop_factories.h), or one a caller installs
// with SetPutFactory.

#include <cstdint>

#include "world/put_dispatch.h"

namespace kwal {

PutFactory StandInPutFactory(std::int32_t kind);

}  // namespace kwal
