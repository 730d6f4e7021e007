#pragma once
// The demo models of the third boss, a plant monster of boxes: its stem (the
// controller's model), the segments of its tentacles, roots and tongues, the
// petals of its three flower heads, the small under-face parts and the
// pollen it throws.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> Boss3Models();

}  // namespace kwal::datagen
