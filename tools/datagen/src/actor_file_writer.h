#pragma once
// Writes actors as actor files (render3d/actor_file_layout.h), for the demo
// bodies and the tests and fuzz seeds of the game's loader.

#include <cstdint>
#include <vector>

#include "render3d/actor_records.h"

namespace kwal::datagen {

// The whole file: header and body; empty for an actor without a skeleton.
std::vector<uint8_t> WriteActorImage(const Kz3DActor* actor);

}  // namespace kwal::datagen
