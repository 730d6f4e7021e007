// STAND-IN: see render_standins.h.
#include "render3d/render_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void KzUseWBuffer() { NoteStandInCall("KzUseWBuffer"); }

bool KzBeginScene() {
  NoteStandInCall("KzBeginScene");
  return true;
}

void KzEndScene() { NoteStandInCall("KzEndScene"); }

void KzSetViewportRel(float x, float y, float width, float height) { NoteStandInCall("KzSetViewportRel"); }

void KzSetViewport(int x, int y, int width, int height) { NoteStandInCall("KzSetViewport"); }

void KzSetZEnable(int enable) { NoteStandInCall("KzSetZEnable"); }

void KzSetZWriteEnable(int enable) { NoteStandInCall("KzSetZWriteEnable"); }

void KzSetAlphaBlendEnable(int enable) { NoteStandInCall("KzSetAlphaBlendEnable"); }

void KzSetAlphaTestEnable(int enable) { NoteStandInCall("KzSetAlphaTestEnable"); }

void KzSetDefaultTextureAlpha() { NoteStandInCall("KzSetDefaultTextureAlpha"); }

void KzSetDefaultLightingStates() { NoteStandInCall("KzSetDefaultLightingStates"); }

void KzClear(std::uint32_t colour) { NoteStandInCall("KzClear"); }

void KzSetVirtualScreenSize(int width, int height) { NoteStandInCall("KzSetVirtualScreenSize"); }

void KzSetScreenOffset(float x, float y) { NoteStandInCall("KzSetScreenOffset"); }

void KzFlushDrawListFirstPass() { NoteStandInCall("KzFlushDrawListFirstPass"); }

void KzFlushDrawListSecondPass() { NoteStandInCall("KzFlushDrawListSecondPass"); }

void KzResetDrawList() { NoteStandInCall("KzResetDrawList"); }


void ResetShadowRegistry() { NoteStandInCall("ResetShadowRegistry"); }

void KzShadowQuadRelease() { NoteStandInCall("KzShadowQuadRelease"); }

void InitSceneLights() { NoteStandInCall("InitSceneLights"); }

void KzCreateDebugFont() { NoteStandInCall("KzCreateDebugFont"); }

void KzReleaseDebugFont() { NoteStandInCall("KzReleaseDebugFont"); }

}  // namespace kwal
