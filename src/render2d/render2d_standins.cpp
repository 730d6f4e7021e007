// STAND-IN: see render2d_standins.h.
#include "render2d/render2d_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void ReadFontSettings() { NoteStandInCall("ReadFontSettings"); }

void FontShutdown() { NoteStandInCall("FontShutdown"); }

void FontClearAllGlyphs() { NoteStandInCall("FontClearAllGlyphs"); }

void DrawDebugOverlay() { NoteStandInCall("DrawDebugOverlay"); }

void ReleaseDebugOverlay() { NoteStandInCall("ReleaseDebugOverlay"); }

void ServiceTextureRequests() { NoteStandInCall("ServiceTextureRequests"); }

void PutSprite(int sprite, int anchor_flags, float x, float y, float depth) { NoteStandInCall("PutSprite"); }

}  // namespace kwal
