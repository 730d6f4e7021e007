#pragma once
// The demo models the stage background draws: the corridor's side walls and
// ceiling (in the "common" bank, beside the floor tile and the cross wall),
// and the skies. Sky 0 is a dusk dome round the camera with a turning ring of
// clouds, a pale moon, a haze band and, fixed in the world, a dark ground
// with a skyline of blocks; sky 1's place is taken by sky 2, a night dome
// with a turning cloud layer under it; sky 5 a clear night over a city,
// with stars that twinkle, and sky 6 a park's evening with a low sun over a
// far tree line. The skies are pre-lit through vertex
// colours, untextured, unfogged and write no depth, so whatever the stage
// draws later stands in front of them.

#include <cstdint>
#include <vector>

#include "effect_models.h"
#include "model_source.h"

namespace kwal::datagen {

// Common-bank ids of the corridor parts the background tables name, clear of
// the ids the stage select's letters take (1 and 4 to 39, 43 and 44).
inline constexpr int32_t kDemoSideWallModel = 40;
inline constexpr int32_t kDemoCeilingModel = 41;

ModelSource SideWallModel(const std::string& texture);
ModelSource CeilingModel(const std::string& texture);

// The sky models that belong to model group `group`, at their indices in it.
std::vector<BankModel> SkyBankModels(int32_t group);

}  // namespace kwal::datagen
