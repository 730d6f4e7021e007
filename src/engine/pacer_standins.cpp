// STAND-IN: see pacer_standins.h.
#include "engine/pacer_standins.h"

#include "engine/standin_trace.h"

namespace kwal {
namespace {

// Starts true, so updates count as drawing until SetDrawFrame clears it; the value then holds
// until the next call.
bool g_draw_this_frame = true;

}  // namespace

bool IsDrawFrame() { return g_draw_this_frame; }

void SetDrawFrame(bool draw) { g_draw_this_frame = draw; }

void InitPacer() { NoteStandInCall("InitPacer"); }

void ResetPacerLag() { NoteStandInCall("ResetPacerLag"); }

void ClearTextScratch() { NoteStandInCall("ClearTextScratch"); }

}  // namespace kwal
