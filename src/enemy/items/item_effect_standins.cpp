// STAND-IN: see item_effect_standins.h.
#include "enemy/items/item_effect_standins.h"

#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {

void CreateObjFallRot(std::int32_t model, const Matrix4& from, float floor_y) {
  NoteStandInCall("CreateObjFallRot");
  platform::LogDebug("stand-in: falling piece of model %d from (%.1f, %.1f, %.1f) to y %.1f", model,
                     static_cast<double>(from.m[3][0]), static_cast<double>(from.m[3][1]),
                     static_cast<double>(from.m[3][2]), static_cast<double>(floor_y));
}

void CreateDynamicEffect(std::int32_t effect, const Vec3&, std::int32_t, float) {
  NoteStandInCall("CreateDynamicEffect");
  platform::LogDebug("stand-in: dynamic effect %d", effect);
}

void CountScalpelVolleyThrown() { NoteStandInCall("CountScalpelVolleyThrown"); }
void CountScalpelVolleyBroken() { NoteStandInCall("CountScalpelVolleyBroken"); }

}  // namespace kwal

namespace kwal {

void BladeTrail::Setup(const Matrix4&, float) { NoteStandInCall("BladeTrail::Setup"); }
void BladeTrail::AddPoint(const Matrix4&) { ++points; }
void BladeTrail::Draw(float) const {}

}  // namespace kwal
