// STAND-IN: see render2d_standins.h.
#include "render2d/debug_overlay.h"
#include "render2d/font_module.h"
#include "render2d/render2d_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void ServiceTextureRequests() { NoteStandInCall("ServiceTextureRequests"); }

}  // namespace kwal
