// STAND-IN: see mode_standins.h.
#include "modes/mode_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void ResetModeSceneFlags() { NoteStandInCall("ResetModeSceneFlags"); }

}  // namespace kwal
