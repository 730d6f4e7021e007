#pragma once
// STAND-IN for what the record services read of the parts not built yet:
// the in-game display's part masks, the result-phase value and the
// alternative word-level flag of stage play, and the two enemy-attack item
// effects. Their own code replaces this file; the record-services host stays.

#include <cstdint>

namespace kwal {

// The display part mask of a side, by the first step of the display's mask
// rule: 0xEE for each side the play style lets play (0 side 0 alone, 1 side 1
// alone, 2 both); while nobody plays the masks of the last answer stay.
std::uint32_t StandInHudPartMask(int side);
// Neither is ever raised without stage play's result phase and word rules.
std::int32_t StandInResultPhaseValue();
bool StandInAlternativeWordLevel();
// No item effect runs without the items.
bool StandInStrongEnemyItem();
bool StandInWeakEnemyItem();

}  // namespace kwal
