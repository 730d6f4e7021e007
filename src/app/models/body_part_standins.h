#pragma once
// STAND-IN until the enemies land: whether a body has a part table entry
// with a named first part (the enemy kinds' body part table). No body has
// parts yet. Their code replaces this file; its callers stay.

#include <cstdint>

namespace kwal {

bool BodyHasNamedParts(int32_t body);

}  // namespace kwal
