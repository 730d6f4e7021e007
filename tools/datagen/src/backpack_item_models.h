#pragma once
// The demo models of the backpack items a profile wears (items 1 to 20,
// models 5109 to 5128, in the bank after the items'): small untextured block shapes in
// their own colours, each true to its item's name, about four units across
// like the carried items, so that they read on the player's figure, in the
// item list and in a bonus item's box. Up is +y; what marks an item's face
// (a dial, a nose, a label) shows on both its faces.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> BackpackItemModels();

}  // namespace kwal::datagen
