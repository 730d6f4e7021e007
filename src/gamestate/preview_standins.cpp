// STAND-IN: see preview_standins.h.
#include "gamestate/preview_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// Like the two below, passes its name to NoteStandInCall and does nothing else, so no order is
// needed.
void CreatePreviewTarget() { NoteStandInCall("CreatePreviewTarget"); }

void ReleasePreviewTarget() { NoteStandInCall("ReleasePreviewTarget"); }

void UpdatePreviewTarget() { NoteStandInCall("UpdatePreviewTarget"); }

}  // namespace kwal
