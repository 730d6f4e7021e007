// STAND-IN handler for the opcodes whose subsystems are not built yet (the
// volume-texture bits of opcode 39, and opcodes 1 to 7 until the enemies and
// the stage world install theirs): each reports itself and steps over its
// record, so that scripts run through. Each subsystem installs its own
// handler with SetEventOpcodeHandler when it lands.
#include "engine/standin_trace.h"
#include "platform/log.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_opcode_table.h"

namespace kwal {

void EventOpcodeStandIn(const EventRecord& record) {
  const EventOpcodeInfo* info = GetEventOpcodeInfo(record.opcode);
  const char* name = info != nullptr ? info->name : "?";
  NoteStandInCall(name);
  platform::LogDebug("event opcode %s: stand-in, stepped over", name);
  AdvanceEventScript(record);
}

}  // namespace kwal
