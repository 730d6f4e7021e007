#pragma once
// The cloth models of the fourteen cloth kinds, written from the kinds' own
// shape tables (world/cloth/cloth_shapes.h): each mesh shows the cloth
// vertices of its map at their rest places, drawn from both sides. The
// enemies' cloth pieces carry vertex colours, shaded down the cloth.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> ClothModels();

}  // namespace kwal::datagen
