#include "enemy/part_damage_rule.h"

#include <algorithm>

#include "app/motion/motion_parts.h"
#include "enemy/ene_human_tables.h"

namespace kwal {
namespace {

constexpr int kCounterPerVariant = 15;

bool IsHand(int part) { return part == kPartLeftHand || part == kPartRightHand; }

// The bodies that carry weapons in their hands let them go back to the open
// hand; the dodgers keep the grip their shed body left them.
void HoldBack(const PartDamageCase& hit, PartDamageOutcome& out) {
  const int c = hit.variant_count;
  if ((hit.body == 20 || hit.body == 21) && IsHand(hit.part)) {
    out.variant = 0;
    out.counter = 0;
  } else if ((hit.body == 10 || hit.body == 11) && IsHand(hit.part)) {
    if (hit.variant_before == 2) {
      out.variant = 2;
    } else if (out.variant > 1) {
      out.variant = 0;
    }
    out.counter = 0;
  } else if (out.variant >= c - 1) {
    out.variant = std::max(0, c - 2);
    out.counter = out.variant * kCounterPerVariant + 14;
  }
}

}  // namespace

PartDamageOutcome ResolvePartDamage(const PartDamageCase& hit) {
  const int c = hit.variant_count;
  const bool tearable = (hit.bits & kPartTearable) != 0;
  const bool limited = (hit.bits & kPartLimited) != 0;
  PartDamageOutcome out{std::max(hit.variant_before, hit.counter / kCounterPerVariant), hit.counter};
  const bool held_back = (tearable && !hit.tears_parts) || limited;
  if (held_back) HoldBack(hit, out);

  if (hit.part == kPartFace) {
    if (out.variant >= c - 1) {
      out.variant = tearable ? c : c - 1;
      out.neck_lost = tearable;
      out.neck_refresh = true;
    }
    return out;
  }
  if (hit.part == kPartHips) {
    // While the legs are on, a crawler's hips stop a level before the stump.
    const bool standing_crawler = hit.body >= 2 && hit.body <= 4 && hit.legs_attached;
    const int top = std::max(0, standing_crawler ? c - 3 : c - 2);
    out.variant = std::min(out.variant, top);
    return out;
  }
  if (out.variant >= c - 1) {
    if (hit.part == kPartLowerChest) {
      out.variant = hit.alive && tearable ? c - 2 : c - 1;
    } else {
      out.variant = c - 1;
      out.parts_below_lost = true;
    }
  }
  return out;
}

}  // namespace kwal
