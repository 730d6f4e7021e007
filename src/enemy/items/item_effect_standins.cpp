// STAND-IN: see item_effect_standins.h.
#include "enemy/items/item_effect_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void BladeTrail::Setup(const Matrix4&, float) { NoteStandInCall("BladeTrail::Setup"); }
// Counts the points and drops their matrices, so Draw has nothing to show.
void BladeTrail::AddPoint(const Matrix4&) { ++points; }
void BladeTrail::Draw(float) const {}

}  // namespace kwal
