// STAND-IN: see player_info_standins.h.
#include "profile/info/player_info_standins.h"

#include "engine/standin_trace.h"
#include "engine/task_state.h"
#include "platform/log.h"

namespace kwal {

TypingPointPageStandIn::TypingPointPageStandIn() {
  NoteStandInCall("TypingPointPageStandIn");
  platform::LogDebug("personal info: the typing point page is a stand-in; it closes at once");
  AddState(this, &TypingPointPageStandIn::Ctrl, 0, "&TypingPointPageStandIn::Ctrl", this);
}

// StepClosing goes first, and while it returns true the result is left alone. Otherwise the result
// becomes 1 on the first run, without waiting for any input.
void TypingPointPageStandIn::Ctrl() {
  if (StepClosing()) return;
  result = 1;
}

}  // namespace kwal
