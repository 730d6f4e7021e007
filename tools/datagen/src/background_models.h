#pragma once
// The demo models of the stage background: the side walls and the ceiling
// of demo stage 1's corridor (in the "common" bank, beside its floor tile and
// cross wall), and two skies: a dome with a cloud ring (kind 0, models of
// group "stg4_7") and a dome with a turning cloud layer (kind 2, group
// "stgi"). The skies are boxes seen from inside, tinted by vertex colours.

#include <cstdint>
#include <vector>

#include "effect_models.h"

namespace kwal::datagen {

inline constexpr int32_t kDemoSideWallModel = 5;
inline constexpr int32_t kDemoCeilingModel = 6;

std::vector<BankTextureFile> BackgroundBankTextures(int32_t group);
std::vector<BankModel> BackgroundBankModels(int32_t group);

}  // namespace kwal::datagen
