#pragma once
// The third boss's paths in the camera-path banks, all in the frame of the
// boss, which stands at the origin: the ride in (path 78) and out (path 64)
// of its clearing, the camera's rides of its attacks (paths 88 to 96, each
// turned about the boss to the third the player stands in), and the tracks
// its tentacles (213 to 260 and 295 to 310), roots (261 to 284) and tongues
// (285 to 290) grow along, each in the frame of the part that grows it.

#include <cstdint>

#include "camera_path_writer.h"

namespace kwal::datagen {

inline constexpr std::int16_t kBoss3EntrancePath = 78;
inline constexpr std::int16_t kBoss3LeavingPath = 64;
inline constexpr float kBoss3EntranceEnd = 300.0f;
inline constexpr float kBoss3LeavingEnd = 240.0f;

// The source of a boss-3 path; null for any other path.
const CameraPathSource* Boss3CameraPath(std::int16_t path);

}  // namespace kwal::datagen
