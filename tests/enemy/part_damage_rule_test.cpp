// How far one hit takes a body part: the counter's variant, held back where
// the part must not be lost, and the face, the hips and the limbs at the top.
#include <gtest/gtest.h>

#include "app/motion/motion_parts.h"
#include "enemy/ene_human_tables.h"
#include "enemy/part_damage_rule.h"

namespace kwal {
namespace {

// The rows with this part show the plain limb rule: no neck is involved, and reaching the last
// variant also takes what hangs below.
constexpr int kUpperArm = 5;
// Neither kPartTearable nor kPartLimited is set, so a row with it expects no holding back even
// when the attacker does not tear parts.
constexpr std::uint32_t kNone = 0;

// In the plain rows the variant rises by one for every 15 on the counter: 15 gives 1, 30 gives 2,
// and 45 gives 3 for a tearing hand. The part's count bounds it: with 3 variants the last one is
// 2, so the torn face, which ends at 3, stands one past its last variant.
TEST(PartDamageRuleTest, TheCountersVariantIsHeldBackOrTakenToTheTopByPartAndBody) {
  struct Case {
    const char* what;
    // Filled by position in the order given above the table. Neighbouring bools can be swapped
    // without a compile error, so check a new row against that order.
    PartDamageCase hit;
    int variant;
    // The counter after the hit, which can differ from the one passed in. A held-back part given
    // 40 comes out at 29, one below the 30 that would bring variant 2, and the dodgers' hands come
    // out at 0.
    int counter;
    bool neck_lost;
    // Expected in both rows where the face reaches its end, torn or not, while neck_lost needs the
    // tearing one. A face held back at variant 1 sets neither.
    bool neck_refresh;
    // Expected for the upper arm at variant 2 of 3. The dead trunk also reaches 2 of 3, yet leaves
    // this false.
    bool below_lost;
  };
  // part, body, count, bits, before, counter, tears parts, alive, legs on
  const Case cases[] = {
      {"a wound", {kUpperArm, 0, 3, kPartTearable, 0, 15, true, true, false}, 1, 15, false, false, false},
      {"the shown variant outlasts a low counter", {kUpperArm, 0, 3, kPartTearable, 1, 5, true, true, false},
       1, 5, false, false, false},
      {"torn off with what hangs below", {kUpperArm, 0, 3, kPartTearable, 1, 30, true, true, false}, 2, 30,
       false, false, true},
      {"tearable but no tearing: last but one", {kUpperArm, 0, 3, kPartTearable, 1, 40, false, true, false}, 1,
       29, false, false, false},
      {"limited even when tearing", {kUpperArm, 0, 3, kPartLimited, 1, 45, true, true, false}, 1, 29, false,
       false, false},
      {"neither bit: lost without tearing", {kUpperArm, 0, 3, kNone, 1, 30, false, true, false}, 2, 30, false,
       false, true},
      {"the armed fighters' hands open again", {kPartRightHand, 20, 5, kPartTearable, 1, 20, false, true, false},
       0, 0, false, false, false},
      {"... and follow their counter when tearing", {kPartLeftHand, 21, 5, kPartTearable, 1, 45, true, true, false}, 3, 45,
       false, false, false},
      {"a dodger's grip stays", {kPartLeftHand, 10, 5, kPartTearable, 2, 40, false, true, false}, 2, 0, false,
       false, false},
      {"a dodger's hand falls back from past the wound", {kPartRightHand, 11, 5, kPartTearable, 0, 30, false,
       true, false}, 0, 0, false, false, false},
      {"a dodger's wounded hand stays wounded", {kPartRightHand, 11, 5, kPartTearable, 1, 20, false, true, false},
       1, 0, false, false, false},
      {"the face goes and takes the neck", {kPartFace, 0, 3, kPartTearable, 1, 30, true, true, false}, 3, 30,
       true, true, false},
      {"a face that cannot tear stops at its last", {kPartFace, 0, 3, kNone, 1, 30, false, true, false}, 2, 30,
       false, true, false},
      {"a face held back leaves the neck", {kPartFace, 0, 3, kPartTearable, 1, 30, false, true, false}, 1, 29,
       false, false, false},
      {"a standing crawler's hips stop a level short", {kPartHips, 2, 4, kNone, 1, 45, true, true, true}, 1, 45,
       false, false, false},
      {"the legless crawler's hips reach the stump", {kPartHips, 2, 4, kNone, 1, 45, true, true, false}, 2, 45,
       false, false, false},
      {"other bodies' hips stop at the stump", {kPartHips, 10, 4, kNone, 0, 60, true, true, true}, 2, 60, false,
       false, false},
      {"hips below the top", {kPartHips, 4, 4, kNone, 0, 10, true, true, true}, 0, 10, false, false, false},
      {"a living body keeps its trunk", {kPartLowerChest, 0, 3, kPartTearable, 1, 30, true, true, false}, 1, 30,
       false, false, false},
      {"a dead one loses it", {kPartLowerChest, 0, 3, kPartTearable, 1, 30, true, false, false}, 2, 30, false,
       false, false},
      {"a limited trunk is held back", {kPartLowerChest, 2, 3, kPartLimited, 1, 45, true, false, false}, 1, 29,
       false, false, false},
  };
  for (const Case& c : cases) {
    // All rows share the same checks, so the row's text has to be attached here for a failure to
    // tell which row it came from.
    SCOPED_TRACE(c.what);
    const PartDamageOutcome out = ResolvePartDamage(c.hit);
    // EXPECT and not ASSERT: a wrong variant still lets the other four results and the remaining
    // rows be checked.
    EXPECT_EQ(out.variant, c.variant);
    EXPECT_EQ(out.counter, c.counter);
    EXPECT_EQ(out.neck_lost, c.neck_lost);
    EXPECT_EQ(out.neck_refresh, c.neck_refresh);
    EXPECT_EQ(out.parts_below_lost, c.below_lost);
  }
}

}  // namespace
}  // namespace kwal
