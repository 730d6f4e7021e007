// STAND-IN: see npc_extras_standins.h.
#include "stage/npc/npc_extras_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// These functions ignore the task pointer, so any value, null included, just passes the function's
// name to the trace.
void CreateNpcCloths(NpcTask*) { NoteStandInCall("CreateNpcCloths"); }
void StepNpcCloths(NpcTask*) { NoteStandInCall("StepNpcCloths"); }
void ResetNpcCloths(NpcTask*) { NoteStandInCall("ResetNpcCloths"); }

}  // namespace kwal
