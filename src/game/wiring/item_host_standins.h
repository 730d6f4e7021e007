#pragma once
// STAND-IN for what the items ask of the parts not built yet: the bonus
// pop-up of the score items and the drill mode's anchor. Each call only
// reports itself. Their own code replaces this file; the item host stays.

namespace kwal {

void StandInPopBonusScore(int side, int points);
void StandInDrillAnchorOn();
void StandInDrillAnchorOff();

}  // namespace kwal
