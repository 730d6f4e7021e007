#pragma once
// The demo models of the things enemies hold and throw: the thrown drum,
// crate and pipe, the scalpels and their fading copy, the roving eye, the
// held lamps, knives, axes and tools, the long-armed zombie's stumps and the
// two 59-frame loops of its growths, and the ribbon the blades' trails bend.
// Plain boxes in the banks the model ids
// fall in, sized to read at the figure's scale; every bank that holds one
// gets one texture of its own.

#include <cstdint>
#include <vector>

#include "model_source.h"

namespace kwal::datagen {

struct EnemyItemModel {
  int32_t id;
  ModelSource source;
};

// Each model takes the first texture of its bank.
std::vector<EnemyItemModel> EnemyItemModels();

}  // namespace kwal::datagen
