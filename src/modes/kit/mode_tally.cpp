/*
 * Counts kills and penalties separately per side, so Penalise leaves the kills alone and Net works
 * out the difference.
 */
#include "modes/kit/mode_tally.h"

#include <algorithm>

#include "app/pause/game_state_stack.h"
#include "render2d/game_sheet.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

int Side(int side) { return side == 1 ? 1 : 0; }

}  // namespace

Tally::Tally() { AcquireGameSheet(); }
Tally::~Tally() { DropGameSheet(); }

void Tally::Init(std::int32_t new_quota, std::int32_t new_penalty) {
  quota = new_quota;
  penalty = new_penalty;
  consumed[0] = consumed[1] = 0;
}

void Tally::CountKill(int side) { ++kills[Side(side)]; }

std::int32_t Tally::Net(int side) const { return std::max(0, kills[Side(side)] - consumed[Side(side)]); }

void Tally::Penalise(int side, std::int32_t n) {
  const int s = Side(side);
  if (Net(s) <= 0) return;
  // The charge may exceed what is left: 2 kills and n of 5 make Net 0, and the next three kills
  // only work off the rest.
  consumed[s] += n;
  flash[s] = 300;
  last_penalty[s] = n;
}

void Tally::Step() {
  if (!IsTopStateBelow(1)) return;
  for (std::int32_t& f : flash) {
    if (f > 0) --f;
  }
  if (penalty <= 0) return;
  for (int side = 0; side < 2; ++side) {
    if (GetSideRecord(side).damage_count <= hit_seen[side]) continue;
    Penalise(side, penalty);
    ++hit_seen[side];
    // One side is charged per call; side 1 waits while side 0 has hits outstanding.
    break;
  }
}

}  // namespace kwal
