// STAND-IN: see drill_standins.h.
#include "modes/drill/drill_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void StandInDrillSpark(float, float, float) { NoteStandInCall("Boss5KomonoTask2"); }

}  // namespace kwal
