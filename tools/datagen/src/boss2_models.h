#pragma once
// The second boss's demo models: a segment of its shaft (model 2570, four
// walls round the axis, 200 high, with a ledge to show the ride) and the
// minion it throws (model 3622, a small box figure of blocks).

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> Boss2Models();

}  // namespace kwal::datagen
