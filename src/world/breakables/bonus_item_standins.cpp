// STAND-IN: see bonus_item_standins.h.
#include "world/breakables/bonus_item_standins.h"

#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {

// Has the signature of `BonusItemMaker`, so it can be handed to `SetBonusItemMaker`. Each drop
// then ends as a trace note and a debug line.
void MakeStandInBonusItem(const BonusItemDrop& drop, const Vec3& position) {
  NoteStandInCall("MakeStandInBonusItem");
  platform::LogDebug("stand-in: bonus item %d (%d) at (%.2f, %.2f, %.2f) is not built; nothing made",
                     static_cast<int>(drop.item), drop.value, position.x, position.y, position.z);
}

}  // namespace kwal
