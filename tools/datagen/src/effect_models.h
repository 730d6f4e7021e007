#pragma once
// The demo models and textures of the effects: the cards of the effect
// definition table and of the FCV effects (sparks, glows, smoke, blood,
// splashes, slime), the two sides' muzzle flashes, the damage effects'
// flip-books, and the sixteen decay frames a dead enemy's materials cycle
// through. Cards are flat quads drawn from both sides; the bright ones are
// added to the picture, the others blended over it.

#include <cstdint>
#include <string>
#include <vector>

#include "model_source.h"

namespace kwal::datagen {

struct BankTextureFile {
  int32_t index;  // in the bank's texture archive
  std::string name;
  std::vector<uint8_t> dds;
};

struct BankModel {
  int32_t index;  // in the bank's model archive
  ModelSource source;
};

// What the archives of model group `group` hold of the effects (group 17
// holds what bank 12 reads from it in stage play). Texture 0 of the "game"
// bank stays the blob shadow's.
std::vector<BankTextureFile> EffectBankTextures(int32_t group);
std::vector<BankModel> EffectBankModels(int32_t group);

// The muzzle flash models: four of side 0, then four of side 1 (the
// "game" bank's models 344 to 350 are the enemies' texture sets).
inline constexpr int32_t kFirstMuzzleModel = 336;

}  // namespace kwal::datagen
