// STAND-IN: see device_standins.h.
#include "app/device_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void PresentBackBuffer(bool lower_quarter_only) { NoteStandInCall("PresentBackBuffer"); }

}  // namespace kwal
