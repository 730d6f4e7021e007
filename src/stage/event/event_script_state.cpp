/*
 * Holds the single instances of the script's shared state and hands them out by reference, so a
 * caller's write is seen by all others.
 */
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

EventScriptState g_script;
StagePosition g_position;
EventCallStack g_calls;
EventSkipState g_skip;
std::array<std::int8_t, kEventItemCount> g_items{};

}  // namespace

EventScriptState& GetEventScriptState() { return g_script; }
StagePosition& GetStagePosition() { return g_position; }
EventCallStack& GetEventCallStack() { return g_calls; }
EventSkipState& GetEventSkipState() { return g_skip; }
std::array<std::int8_t, kEventItemCount>& GetEventItemFlags() { return g_items; }

std::int32_t GetEventSkipFlag() { return g_skip.skipping; }

void SetEventSkipFlag(std::int32_t value) { g_skip.skipping = value != 0 ? 1 : 0; }

void ResetEventStageState() {
  g_items.fill(0);
  // Clears only the saved position; the call depth and return offsets keep their values.
  g_calls.saved = {};
}

}  // namespace kwal
