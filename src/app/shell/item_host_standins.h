#pragma once
// STAND-IN for what the items ask of the parts not built yet: the in-game
// display's item notice, item timer and bonus pop-up, and the drill mode's
// anchor. Each call only reports itself; in particular
// no item timer runs, so a used item's effect neither starts nor ends until
// the in-game display lands. Their own code replaces this file; the item
// host stays.

namespace kwal {

void StandInQueueItemNotice(int side, int item);
void StandInQueueItemTimer(int side, int item, int frames, int red, int green, int blue);
void StandInPopBonusScore(int side, int points);
void StandInDrillAnchorOn();
void StandInDrillAnchorOff();

}  // namespace kwal
