#pragma once
// The key tracks of the demo FCV effects, written for the data blocks that
// the game's FCV effect table names (world/effects/fcv_effect_table.h): each
// part's position, rotation and scale tracks, and the colour, transparency
// and texture-scroll tracks of the parts that have them. Blocks no effect
// names hold no tracks.

#include <cstdint>
#include <vector>

namespace kwal::datagen {

// The bytes of FCV data block `item`.
std::vector<uint8_t> EffectTrackBlock(int16_t item);

}  // namespace kwal::datagen
