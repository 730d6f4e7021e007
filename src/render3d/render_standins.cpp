// STAND-IN: see render_standins.h.
#include "render3d/render_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void ResetShadowRegistry() { NoteStandInCall("ResetShadowRegistry"); }

void KzShadowQuadRelease() { NoteStandInCall("KzShadowQuadRelease"); }

void InitSceneLights() { NoteStandInCall("InitSceneLights"); }

SceneLightTableCopy CopySceneLightTable() {
  NoteStandInCall("CopySceneLightTable");
  return {};
}

void SwitchOffSceneLights() { NoteStandInCall("SwitchOffSceneLights"); }

void RestoreSceneLightTable(const SceneLightTableCopy&) { NoteStandInCall("RestoreSceneLightTable"); }

void SetSceneAmbientColour(std::uint32_t) { NoteStandInCall("SetSceneAmbientColour"); }

void ApplySceneLights() { NoteStandInCall("ApplySceneLights"); }

}  // namespace kwal
