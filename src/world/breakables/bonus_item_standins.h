#pragma once
// STAND-IN for the bonus items themselves (the 1-up, coins, magician, frog,
// zombie and item-kind pick-ups), which are not built yet: a dropped item
// is reported (engine/standin_trace.h) and logged, and nothing appears.

#include "engine/math_types.h"
#include "world/breakables/bonus_item_drop.h"

namespace kwal {

void MakeStandInBonusItem(const BonusItemDrop& drop, const Vec3& position);

}  // namespace kwal
