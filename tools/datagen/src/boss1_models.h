#pragma once
// The demo models the first boss wears and carries: its club (drawn at the
// right hand), its cap and the two helmet pieces that fly off when its head
// armour breaks. Each is a box laid out in its bone's frame and moved by the
// offset the game draws it at, so that it sits on the box-figure's hand and
// head.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> Boss1Models();

}  // namespace kwal::datagen
