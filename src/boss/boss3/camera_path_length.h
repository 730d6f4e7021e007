#pragma once
// The length of a camera path in its own time unit: the time of its last
// key, which is where a ride along it ends.

#include <cstdint>

namespace kwal {

// 0 for a path that cannot be had.
float CameraPathLength(std::int32_t path);

}  // namespace kwal
