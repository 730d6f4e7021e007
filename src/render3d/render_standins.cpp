// STAND-IN: see render_standins.h.
#include "render3d/render_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// The literal is what gets reported, so renaming the function means changing it too.
void ResetShadowRegistry() { NoteStandInCall("ResetShadowRegistry"); }

void KzShadowQuadRelease() { NoteStandInCall("KzShadowQuadRelease"); }

}  // namespace kwal
