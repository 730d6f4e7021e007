// STAND-IN: see play_globals_standins.h.
#include "gamestate/play_globals_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// The body only passes its own name to the trace and sets no wait flag itself.
void UpdateSideWaitFlags() { NoteStandInCall("UpdateSideWaitFlags"); }

void ClearPlayGlobalsAtStart() { NoteStandInCall("ClearPlayGlobalsAtStart"); }

void ClearScenePlayValues() { NoteStandInCall("ClearScenePlayValues"); }

}  // namespace kwal
