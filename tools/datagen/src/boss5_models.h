#pragma once
// The demo models of the fifth boss's fight: its rotor body and rotor, the
// rotor's afterimage, the frames of its minions, shots and effects. Plain
// boxes in the banks their ids fall in, each frame of a loop a little
// larger or turned than the one before, so that the loops show.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> Boss5Models();

}  // namespace kwal::datagen
