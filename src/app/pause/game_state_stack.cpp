/*
 * Holds the state codes and the index of the top one in a single block shared by all the functions
 * here. Pushing and popping move the index, and the level test reads only the top entry, so a
 * covered code counts again once those above it are popped.
 */
#include "app/pause/game_state_stack.h"

#include "platform/log.h"

namespace kwal {
namespace {

struct GameStateStack {
  std::uint16_t entries[kGameStateStackEntries] = {};
  std::int16_t top = 0;
};
GameStateStack g_stack;

}  // namespace

void ClearGameStateStack() {
  g_stack.top = 0;
  g_stack.entries[0] = kGameStateNormal;
}

// Pushes and pops come in pairs from their callers; an unpaired one must not
// reach memory beyond the four entries.
void PushGameState(std::uint16_t code) {
  // The top is an index, so 3 already means full: the base and three pushes.
  if (g_stack.top >= kGameStateStackEntries - 1) {
    platform::LogError("KZ_ERROR: PushGameState(%u): the game-state stack is full; not pushed",
                       static_cast<unsigned>(code));
    return;
  }
  ++g_stack.top;
  g_stack.entries[g_stack.top] = code;
}

void PopGameState() {
  if (g_stack.top <= 0) {
    platform::LogError("KZ_ERROR: PopGameState: only the base entry is left; not popped");
    return;
  }
  // The old code stays in the array until overwritten.
  --g_stack.top;
}

void SetGameState(std::uint16_t code) { g_stack.entries[g_stack.top] = code; }

void MarkGameStateEntry(int index) {
  if (index < 0 || index >= kGameStateStackEntries) {
    platform::LogError("KZ_ERROR: MarkGameStateEntry(%d): no such entry", index);
    return;
  }
  // The top index does not move.
  g_stack.entries[index] = kGameStateInterrupted;
}

int GetGameStateDepth() { return g_stack.top; }

bool IsTopStateBelow(std::uint16_t n) { return g_stack.entries[g_stack.top] < n; }

}  // namespace kwal
