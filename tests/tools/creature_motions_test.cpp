// The demo's creature poses (the flock's runners, the condor, the feeler)
// are given only to their own motion kinds: the bosses, the large fighters
// and the navigators listed after them keep poses of their own.
#include <gtest/gtest.h>

#include "app/motion/motion_catalog.h"
#include "creature_motions.h"

namespace kwal::datagen {
namespace {

TEST(CreatureMotionsTest, OnlyTheCreaturesKindsTakeACreaturePose) {
  struct Case {
    MotionKind kind;
    bool creature;
  };
  const Case kCases[] = {
      {MotionKind::kCrawlerRun, true},      {MotionKind::kCrawlerDeath, true},
      {MotionKind::kBirdPerch, true},       {MotionKind::kBirdDeath, true},
      {MotionKind::kFeelerSway, true},      {MotionKind::kIdle, false},
      {MotionKind::kCrawl, false},          {MotionKind::kBossStance, false},
      {MotionKind::kBossStrike, false},     {MotionKind::kHeavySwing, false},
      {MotionKind::kCarryOverhead, false},  {MotionKind::kGiantWalk, false},
      {MotionKind::kGiantLeap, false},      {MotionKind::kNaviTalk, false},
      {MotionKind::kNaviRest, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    CreaturePose pose;
    EXPECT_EQ(CreaturePoseAt(c.kind, 0.5f, &pose), c.creature);
  }
}

}  // namespace
}  // namespace kwal::datagen
