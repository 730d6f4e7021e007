#pragma once
// The fifth boss's paths in the camera-path banks, all in the arena's frame
// (the players' watch point at the origin, the walls of screen panels at
// z = ±475): the ride in (paths 139 to 141), the finale's four views (142
// to 145), the arena flight path's six segments (tracks 167 to 172, the last
// four a closed loop) and the orbit track (317) the boss circles the
// players on.

#include <cstdint>

#include "camera_path_writer.h"

namespace kwal::datagen {

// The source of a boss-5 path; null for any other path.
const CameraPathSource* Boss5CameraPath(std::int16_t path);

}  // namespace kwal::datagen
