#pragma once
// How far a damaged body part goes: the variant its damage counter asks
// for, held back for parts that must not be lost (a tearable part while
// the enemy tears none, a limited part, the hands some bodies pose with),
// and at the top the face taking the neck with it, the hips stopping short
// while the legs are on, and a lost limb taking the limbs below it.

#include <cstdint>

namespace kwal {

struct PartDamageCase {
  int part;             // body part 0 .. 18
  int body;             // body id
  int variant_count;    // c, from the body's part table (above 0)
  std::uint32_t bits;   // kPartTearable, kPartLimited
  int variant_before;   // shown before the hit
  int counter;          // the damage counter, this hit's increment added
  bool tears_parts;     // the enemy's tearing flag
  bool alive;
  bool legs_attached;   // a crawler that still stands
};

struct PartDamageOutcome {
  int variant;  // may be the variant count: the part shows nothing
  int counter;
  bool neck_lost = false;      // the neck shows its last variant (the face went with it)
  bool neck_refresh = false;   // the neck's part is shown again
  bool parts_below_lost = false;
};

PartDamageOutcome ResolvePartDamage(const PartDamageCase& hit);

}  // namespace kwal
