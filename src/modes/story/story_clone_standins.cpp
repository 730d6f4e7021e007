// STAND-IN: see story_clone_standins.h.
#include "modes/story/story_clone_standins.h"

#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {

// The outcome goes to the trace and the debug log only; no record changes and nothing is returned.
void CountCloneOutcome(int outcome) {
  NoteStandInCall("CountCloneOutcome");
  platform::LogDebug("clone battle outcome %d: the clone record's counters are a stand-in; not counted", outcome);
}

}  // namespace kwal
