/*
 * Keeps the current play kind and one pending-input record per side in file-wide variables shared
 * by the functions below.
 */
#include "gamestate/play_kind.h"

namespace kwal {
namespace {

std::int32_t g_play_kind = 0;
SidePendingInput g_pending[2];

// Any side other than 1 becomes 0, so the index stays within the two entries of g_pending.
int Side(int side) { return side == 1 ? 1 : 0; }

}  // namespace

std::int32_t GetPlayKind() { return g_play_kind; }

void SetPlayKind(std::int32_t kind) { g_play_kind = kind; }

SidePendingInput& GetSidePendingInput(int side) { return g_pending[Side(side)]; }

void ClearSidePendingInput(int side) { g_pending[Side(side)] = SidePendingInput{}; }

void ClearAllSidePendingInput() {
  for (SidePendingInput& pending : g_pending) pending = SidePendingInput{};
}

}  // namespace kwal
