#pragma once
// The enemies' texture sets: the "game" bank's models 344 to 350, each a
// small tile whose one material carries its set's picture. An event script
// puts a set over every human-type enemy (EVENT_CHG_REPSHDTEX); the seven
// pictures are skins told apart at a glance by colour and pattern.

#include <cstdint>
#include <vector>

#include "effect_models.h"
#include "enemy/enemy_ctrl_master.h"

namespace kwal::datagen {

// Their pictures' places in the "game" bank's texture archive, after the
// effects' glows and decay frames.
inline constexpr int32_t kFirstTextureSetTexture = 26;

std::vector<BankModel> TextureSetModels();
std::vector<BankTextureFile> TextureSetTextures();

}  // namespace kwal::datagen
