// STAND-IN: see loader_standins.h.
#include "engine/loader_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void ReleaseAllModels() { NoteStandInCall("ReleaseAllModels"); }

}  // namespace kwal
