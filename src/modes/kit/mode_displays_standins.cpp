// STAND-IN: see mode_displays_standins.h.
#include "modes/kit/mode_displays_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// Classes that override nothing, such as `Ready`, report under this one name.
void _Disp::Draw() { NoteStandInCall("_Disp::Draw"); }
// The setters keep none of their arguments; a call leaves only its trace note.
void GameMessage::Set(std::int32_t, float, float, float) { NoteStandInCall("GameMessage::Set"); }
void GameEffect::Set(float, float, float) { NoteStandInCall("GameEffect::Set"); }
void GameDispNormalTexture::Show(std::int32_t, float, float, float, std::int32_t, float) {
  NoteStandInCall("GameDispNormalTexture::Show");
}

}  // namespace kwal
