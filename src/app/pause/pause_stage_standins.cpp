// STAND-IN: see pause_stage_standins.h.
#include "app/pause/pause_stage_standins.h"

#include "engine/standin_trace.h"

namespace kwal {
namespace {

std::int32_t g_play_kind = 0;
std::int32_t g_event_skip = 0;

}  // namespace

std::int32_t GetPlayKind() { return g_play_kind; }

void SetPlayKind(std::int32_t kind) { g_play_kind = kind; }

std::int32_t GetEventSkipFlag() { return g_event_skip; }

void SetEventSkipFlag(std::int32_t value) { g_event_skip = value; }

void ClearSidePendingInput(int side) {
  NoteStandInCall(side == 0 ? "ClearSidePendingInput(0)" : "ClearSidePendingInput(1)");
}

}  // namespace kwal
