// STAND-IN: see word_box_standins.h.
#include "stage/word_box_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

int CountActiveWordBoxes() { return 0; }

void EnableWordBoxMgr() { NoteStandInCall("EnableWordBoxMgr"); }

}  // namespace kwal
