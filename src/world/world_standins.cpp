// STAND-IN: see world_standins.h.
#include "world/world_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void KillComponentRoot() { NoteStandInCall("KillComponentRoot"); }

}  // namespace kwal
