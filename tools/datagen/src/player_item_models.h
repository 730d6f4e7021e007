#pragma once
// The demo models of the items a player carries in the four item slots
// (items 21 to 41, models 5077 to 5097 in the item bank): small untextured
// block shapes, each in its own colours, about four units across so that
// they read turning above a function-key plate and in the item windows.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> PlayerItemModels();

}  // namespace kwal::datagen
