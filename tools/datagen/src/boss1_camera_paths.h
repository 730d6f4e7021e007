#pragma once
// The camera's rides through the first boss stage (bank 2): each path walks
// the corridor slowly forward at eye height, looking down it, for as many
// frames as the boss's route on it needs. Route 0 runs on paths 20 and 21,
// routes 1 to 6 on paths 22 to 27. The fourth boss's stage rides them too
// and four more, 28 to 31; the last three walk the same stretch at the far
// end of the street (x -2452.5), where that boss's last routes keep it.

#include <cstdint>

#include "camera_path_writer.h"

namespace kwal::datagen {

inline constexpr std::int16_t kBoss1FirstPath = 20;
inline constexpr std::int16_t kBoss1LastPath = 31;

// The length in frames of a boss path (0 for any other path).
float Boss1PathLength(std::int16_t path);
// The source of a boss path; null for any other path.
const CameraPathSource* Boss1CameraPath(std::int16_t path);

}  // namespace kwal::datagen
