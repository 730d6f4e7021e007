#pragma once
// STAND-IN for what the items ask of the parts not built yet: the bonus
// pop-up of the score items. Each call only reports itself. Its own code
// replaces this file; the item host stays.

namespace kwal {

void StandInPopBonusScore(int side, int points);

}  // namespace kwal
