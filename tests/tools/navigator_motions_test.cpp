// The tutorial navigators' motions in the demo data: the first board's
// motion table (689 to 699) talks and its rest (700) and the second board's
// first motion (617) rest, each with keys of its own rather than the idle
// stand every unlisted motion gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/motion/motion_catalog.h"
#include "motion_archives.h"

namespace kwal::datagen {
namespace {

constexpr std::int32_t kUnlistedMotion = 1;

TEST(NavigatorMotionsTest, TheTableTalksAndTheRestsStandEasyWithKeysOfTheirOwn) {
  const std::vector<std::uint8_t> idle = MotionKeys(kUnlistedMotion);
  const std::vector<std::uint8_t> talk = MotionKeys(689);
  const std::vector<std::uint8_t> rest = MotionKeys(700);
  EXPECT_NE(talk, idle);
  EXPECT_NE(rest, idle);
  EXPECT_NE(talk, rest);
  EXPECT_EQ(MotionKeys(617), rest);
  for (std::int32_t motion = 689; motion <= 699; ++motion) {
    EXPECT_EQ(DemoMotionKind(motion), MotionKind::kNaviTalk) << motion;
  }
  EXPECT_EQ(DemoMotionKind(688), MotionKind::kIdle);
  EXPECT_EQ(DemoMotionKind(701), MotionKind::kIdle);
  EXPECT_EQ(DemoMotionLength(MotionKind::kNaviTalk), 90);
  EXPECT_EQ(DemoMotionLength(MotionKind::kNaviRest), 120);
}

}  // namespace
}  // namespace kwal::datagen
