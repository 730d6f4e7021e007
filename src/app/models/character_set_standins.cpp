// STAND-IN: see character_set_standins.h.
#include "app/models/character_set_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// Neither value is kept, so nothing can read them back.
void SetCharacterCameraValues(int16_t, int16_t) { NoteStandInCall("SetCharacterCameraValues"); }

// Area -1 takes the same path as the others.
void SelectBackgroundArea(int32_t) { NoteStandInCall("SelectBackgroundArea"); }

}  // namespace kwal
