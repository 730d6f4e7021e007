#pragma once
// The demo profile's clones: its own clone in slot 0, three downloaded
// clones ready to play against (slots 1 to 3, with different DNA types;
// slot 1 selected) and a downloaded clone that is not complete (slot 4);
// the prologue cleared, so that a clone battle can be chosen.

#include "gamestate/player_data.h"

namespace kwal::datagen {

void FillDemoClones(PlayerData& profile);

}  // namespace kwal::datagen
