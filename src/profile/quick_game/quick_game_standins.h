#pragma once
// STAND-IN for the quick battle selection (`GmQuickBattleClass`) until it
// lands: choosing quick battle on the quick game menu is refused with
// sound 6 and the menu stays. The quick battle screen replaces this file.

namespace kwal {

void RefuseQuickBattleStandIn();

}  // namespace kwal
