// STAND-IN: see hud_overlay_standins.h.
#include "stage/hud/hud_overlay_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

// Draws nothing: all arguments are ignored and the call only reports its name, as do the two
// functions below.
void DrawMuzzleModel(int, int, int, int, int, float) { NoteStandInCall("DrawMuzzleModel"); }

void CreateBoundDamageFcvEffect(SideDamageEffect*, float, float, float, float) {
  NoteStandInCall("CreateBoundDamageFcvEffect");
}

void CreateFcvEffectInView(int, float, float, float, float, int) { NoteStandInCall("CreateFcvEffectInView"); }

}  // namespace kwal
