#pragma once
// STAND-IN for the boss-5 minion spark (`Boss5KomonoTask2`) that the bomb
// drill's explosion throws: each call only reports itself. The minion's own
// code replaces this file.

namespace kwal {

void StandInDrillSpark(float x, float y, float z);

}  // namespace kwal
