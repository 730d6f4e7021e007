// STAND-IN: see record_services_standins.h.
#include "app/shell/record_services_standins.h"

#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr std::uint32_t kPlayingSideMask = 0xEE;

// Kept between calls, because a play style outside the three cases changes nothing. Until one of
// them has been seen, both sides answer 0.
std::uint32_t g_masks[kPlaySideCount] = {0, 0};

}  // namespace

std::uint32_t StandInHudPartMask(int side) {
  switch (GetSideGlobals().play_style) {
    case kSide0Alone:
      g_masks[0] = kPlayingSideMask;
      g_masks[1] = 0;
      break;
    case kSide1Alone:
      g_masks[0] = 0;
      g_masks[1] = kPlayingSideMask;
      break;
    case kBothSidesPlay:
      g_masks[0] = g_masks[1] = kPlayingSideMask;
      break;
    default:
      break;
  }
  // Both masks are updated whichever side asks, and a side other than 0 or 1 gets 0 instead of
  // reading past the array.
  return side == 0 || side == 1 ? g_masks[side] : 0;
}

std::int32_t StandInResultPhaseValue() { return 0; }
bool StandInAlternativeWordLevel() { return false; }
bool StandInStrongEnemyItem() { return false; }
bool StandInWeakEnemyItem() { return false; }

}  // namespace kwal
