#pragma once
// The places the stage background shows, each in a model bank of its own
// (stage/background/bg_area_models.h): a street at dusk, a hospital
// corridor, a tower's roof at night, a park at evening and an arena under
// floodlights. Each is a floor, walls or a horizon, and lamps whose light
// the models carry in their vertices; the second boss's shaft is its own
// segment model.

#include <cstdint>
#include <vector>

#include "effect_models.h"

namespace kwal::datagen {

// The models and textures of model group `group`, at their indices in it;
// empty for a group that holds no place. A place that does not fit its ids
// gives no models (and the generator stops).
std::vector<BankModel> AreaBankModels(int32_t group);
std::vector<BankTextureFile> AreaBankTextures(int32_t group);
// Whether `group` holds a place.
bool IsAreaBank(int32_t group);

}  // namespace kwal::datagen
