// STAND-IN: see menu_backdrop_standins.h.
#include "frontend/menu_backdrop_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// `list` gets no task here; the call only leaves a note in the trace.
void CreateBackgroundStandIn(SYSTEM_TASK* list) { NoteStandInCall("CreateBGCtrlTask"); }

void SetBackgroundAreaStandIn(int area, int sub_area) {}

}  // namespace kwal
