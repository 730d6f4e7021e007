#pragma once
// Aiming the current camera slot at a pose taken from a camera path: the
// character model sets of the profile and menu screens place their camera so.

#include <cstdint>

namespace kwal {

// Evaluates `path` at `time` and gives the current slot of the live camera
// the position, look-at point, angles, roll and field of view. False (the
// camera keeps its pose) without a camera or when the path cannot be had.
bool AimCameraAlongPath(std::int32_t path, float time);

}  // namespace kwal
