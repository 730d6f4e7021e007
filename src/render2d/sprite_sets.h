#pragma once
// The six sprite sets, one per region and language: the same sprite indices
// and banks, each with its own textures in "SPR.AFS" and its name prefix.
// One set is selected when the sprite bank is set up.

#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_set_types.h"

namespace kwal {

extern const SpriteSet kSpriteSets[kSpriteSetCount];

// The set for a region and language code: region 2 "j_"; region 4 by
// language 3 "g_", 4 "f_", 5 "s_", 6 "i_", otherwise "u_"; any other region "u_".
int SpriteSetFor(int region, int language);

// `SelectSpriteSet`; an index outside 0..5 selects "u_".
void SelectSpriteSet(int set);
int GetSelectedSpriteSetIndex();
const SpriteSet& GetSelectedSpriteSet();

// The definition of `sprite` in the selected set; null outside 0..2372.
const SpriteDef* GetSpriteDefinition(int sprite);

}  // namespace kwal
