#pragma once
// The demo models of the DNA items (items 42 to 50, models 5098 to 5106 in
// the item bank): a short twisted ladder of rungs whose ends trace a double
// helix, each item in its own colour, standing upright about the origin
// so that it reads while it turns about the vertical axis.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> DnaItemModels();

}  // namespace kwal::datagen
