/*
 * Collapses whatever nonzero value a side's waiting entry holds to exactly 1, and rewrites each
 * side's enable word on every call.
 */
#include "stage/side_wait_flags.h"

#include "gamestate/credits.h"
#include "stage/side_record.h"

namespace kwal {

void UpdateSideWaitFlags() {
  const SideGlobals& sides = GetSideGlobals();
  CreditState& credits = GetCreditStateRecord();
  for (int side = 0; side < kPlaySideCount; ++side) {
    credits.display_enabled[side] = sides.waiting[side] != 0 ? 1u : 0u;
  }
}

}  // namespace kwal
