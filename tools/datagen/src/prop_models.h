#pragma once
// The demo models of the scripted stage props and of the animated models'
// parts: the car with its doors and wheels, the parked cars, the lift's
// cabin, doors and floor lights, the sliding door, the year counter's
// wheel, the pond ornament and its drop, the swinging sign, the door pair,
// the shelf boards and the debris. Plain boxes in the banks their ids fall
// in (each bank with one texture of its own, as the enemy items' banks).

#include <cstdint>
#include <optional>
#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

std::vector<EnemyItemModel> PropModels();

// Whether a model bank holds props (and none of the enemies' items), and
// its texture: a light painted checker, so the props stand out of the dark.
bool IsPropModelBank(int32_t group);
std::optional<std::vector<uint8_t>> PropBankTexture(int32_t group);

}  // namespace kwal::datagen
