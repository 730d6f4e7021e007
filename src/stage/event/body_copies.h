#pragma once
// `DuplicateK3DBody`: asks for more instances of a K3D body than the one
// every body starts with, so that several figures of it can stand at once.
// The body (after the later chapters' swaps) gets its wanted instance count,
// and a grow request makes the body loader build the missing instances:
// at once when the body is loaded, else when its load comes.

#include <cstdint>

namespace kwal {

void DuplicateK3DBody(std::int32_t object, std::int32_t instances);

}  // namespace kwal
