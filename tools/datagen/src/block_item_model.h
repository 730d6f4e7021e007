#pragma once
// Small untextured item models built from coloured blocks: one mesh per
// block, so that each keeps its own colour without a texture. The carried
// items, the backpack items and the DNA items are made this way.

#include <initializer_list>
#include <string>

#include "engine/math_types.h"
#include "model_source.h"

namespace kwal::datagen {

struct BlockColour {
  float red, green, blue;
};

struct Block {
  BlockColour colour;
  Vec3 low;
  Vec3 high;
};

inline constexpr BlockColour kBlockWhite = {0.95f, 0.95f, 0.92f};
inline constexpr BlockColour kBlockGrey = {0.6f, 0.6f, 0.62f};
inline constexpr BlockColour kBlockDark = {0.12f, 0.12f, 0.12f};
inline constexpr BlockColour kBlockRed = {0.9f, 0.15f, 0.12f};
inline constexpr BlockColour kBlockGold = {1.0f, 0.8f, 0.2f};
inline constexpr BlockColour kBlockGreen = {0.3f, 0.75f, 0.25f};

// The model `name`, its meshes named `name` + "_" + the block's place.
ModelSource BlockItemModel(const std::string& name, std::initializer_list<Block> blocks);

}  // namespace kwal::datagen
