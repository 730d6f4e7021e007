// STAND-IN: see pause_stage_standins.h.
#include "app/pause/pause_stage_standins.h"

#include "engine/standin_trace.h"

namespace kwal {
namespace {

std::int32_t g_play_kind = 0;

}  // namespace

std::int32_t GetPlayKind() { return g_play_kind; }

// The kind is stored unchecked.
void SetPlayKind(std::int32_t kind) { g_play_kind = kind; }

// Clears nothing; any side other than 0 is noted as side 1.
void ClearSidePendingInput(int side) {
  NoteStandInCall(side == 0 ? "ClearSidePendingInput(0)" : "ClearSidePendingInput(1)");
}

}  // namespace kwal
