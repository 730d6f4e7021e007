#pragma once
// The second boss's camera track (path 43, in bank 3): one loop of the ride
// down its shaft. The eye turns half round the shaft's axis at 40 from it
// and sinks 200 over the loop's 1280 frames, so that the game, which lowers
// the camera by 200 at each wrap of the track, rides on without a seam.

#include <cstdint>

#include "camera_path_writer.h"

namespace kwal::datagen {

inline constexpr std::int16_t kBoss2TrackPath = 43;

// The source of the boss-2 track; null for any other path.
const CameraPathSource* Boss2CameraPath(std::int16_t path);

}  // namespace kwal::datagen
