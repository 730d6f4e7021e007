// The targets' looks in the demo data: within each round's kind of target
// every look is a motion of its own keys, so the odd one out can be seen;
// each keeps the length the game times it by, and the standing ones loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/motion/motion_catalog.h"
#include "app/motion/motion_tables.h"
#include "modes/drill/drill_tables.h"
#include "motion_archives.h"

namespace kwal::datagen {
namespace {

// The bone angles of a key, without the root's place (a walk travels).
std::vector<std::uint8_t> AnglesOfKey(std::int32_t motion, bool last) {
  const MotionInfo info = GetMotionInfo(motion);
  const std::vector<std::uint8_t> keys = MotionKeys(motion);
  const auto stride = static_cast<std::size_t>(MotionKeyStride(info.bone_count));
  const std::size_t at = last ? keys.size() - stride : 0;
  return {keys.begin() + static_cast<std::ptrdiff_t>(at + 12),
          keys.begin() + static_cast<std::ptrdiff_t>(at + stride)};
}

TEST(LookMotionsTest, EveryRoundsLooksArePairwiseDifferentMotions) {
  for (int round = 0; round < 8; ++round) {
    const int sub_type = DrillOddRoundAt(round).sub_type;
    const DrillLooks looks = DrillLooksOf(sub_type);
    ASSERT_GE(looks.count, 2) << sub_type;
    for (int a = 0; a < looks.count; ++a) {
      for (int b = a + 1; b < looks.count; ++b) {
        SCOPED_TRACE(::testing::Message()
                     << "sub-type " << sub_type << ": " << looks.values[a] << " and " << looks.values[b]);
        EXPECT_NE(DemoMotionKind(looks.values[a]), DemoMotionKind(looks.values[b]));
        EXPECT_NE(MotionKeys(looks.values[a]), MotionKeys(looks.values[b]));
        // Told apart in the first frame, not only part way through.
        EXPECT_NE(AnglesOfKey(looks.values[a], false), AnglesOfKey(looks.values[b], false));
      }
    }
  }
}

TEST(LookMotionsTest, EachLookKeepsItsLengthAndTheStandingOnesLoop) {
  struct Case {
    std::int32_t motion;
    int length;
  };
  // The walks and the carry keep their step cycle; the rest the stand's 80
  // frames (the fat one's charge, the stands of every body, the saw's hold).
  const Case cases[] = {
      {1127, 80}, {1128, 80}, {1129, 80}, {1130, 80}, {1131, 80}, {1306, 80}, {1246, 80}, {1247, 80},
      {1057, 80}, {1070, 80}, {920, 80},  {921, 80},  {922, 80},  {1001, 64}, {1005, 64}, {1056, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    EXPECT_EQ(GetMotionInfo(c.motion).length, c.length);
    EXPECT_EQ(AnglesOfKey(c.motion, false), AnglesOfKey(c.motion, true)) << "a loop starts where it ended";
  }
}

}  // namespace
}  // namespace kwal::datagen
