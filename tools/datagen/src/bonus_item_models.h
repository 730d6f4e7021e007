#pragma once
// The demo models of the bonus items that broken props drop: the three time
// items, the crystal coin, the extra life and the magician's hat with its
// trail. Plain boxes in the bank their ids fall in ("item"), which takes one
// texture of its own like the enemies' items' banks.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> BonusItemModels();

}  // namespace kwal::datagen
