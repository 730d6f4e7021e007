// STAND-IN: see item_host_standins.h.
#include "game/wiring/item_host_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void StandInPopBonusScore(int, int) { NoteStandInCall("SpawnBonusDisp"); }

}  // namespace kwal
