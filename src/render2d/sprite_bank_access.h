#pragma once
// The banks' own state for their load jobs (sprite_bank_jobs.cpp); nothing
// outside the sprite banks includes this.

#include <vector>

#include "render2d/sprite_banks.h"

namespace kwal {

const SpriteBankServices& GetSpriteBankServices();
SpriteLoaderState& SpriteLoader();
// `bank` must be 0..45.
SpriteBankState& SpriteBank(std::int32_t bank);
std::vector<SpriteTextureSlot>& SpriteSlots();

}  // namespace kwal
