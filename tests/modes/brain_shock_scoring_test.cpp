// The word quiz's arithmetic: the minions' approach, the recall stage's item
// values by time left, rounded seconds and the sides a time-out damages.
#include "modes/brain_shock/brain_shock_scoring.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

// Checks the quiz's arithmetic at its thresholds. StepBrainApproach moves a position in place by
// one frame and returns true on arrival, so callers repeat it until then; the other functions turn
// plain numbers into a result.
TEST(BrainShockScoring, ApproachRunsThenSlowsAndLandsExactly) {
  Vec3 at{5.0f, -100.0f, 50.0f};
  const Vec3 target{-32.0f, -100.0f, -55.0f};
  // Far beyond the target: 8 a frame, x untouched.
  EXPECT_FALSE(StepBrainApproach(at, target));
  EXPECT_EQ(at.z, 42.0f);
  EXPECT_EQ(at.x, 5.0f);
  int frames = 1;
  while (!StepBrainApproach(at, target)) {
    // Keeps an approach that never lands from looping for ever.
    ASSERT_LT(++frames, 2000) << "the approach never arrives";
  }
  // Exact comparison: the last step has to land on the target itself, not merely close to it.
  EXPECT_EQ(at.x, target.x);
  EXPECT_EQ(at.y, target.y);
  EXPECT_EQ(at.z, target.z);
  // Once there it stays there.
  EXPECT_TRUE(StepBrainApproach(at, target));
  EXPECT_EQ(at.z, target.z);
}

TEST(BrainShockScoring, ApproachNearTheTargetTakesItsX) {
  Vec3 at{5.0f, -100.0f, -45.0f};
  EXPECT_FALSE(StepBrainApproach(at, {0.0f, -100.0f, -55.0f}));
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_FLOAT_EQ(at.z, -49.0f);  // 10 / 20 x 8
}

TEST(BrainShockScoring, RecallItemValues) {
  struct Case {
    std::int32_t value;
    std::int32_t gauge;
    std::int32_t points;
  };
  // The bonus falls with the gauge: 30 percent at 3300, 20 at 3299 and 3000, 10 at 2700 and none
  // at 2699.
  constexpr Case kCases[] = {
      {100, 3600, 130}, {100, 3300, 130}, {100, 3299, 120}, {500, 3000, 600},
      {300, 2700, 330}, {300, 2699, 300}, {1000, 0, 1000},
  };
  for (const Case& c : kCases) EXPECT_EQ(BrainRecallItemValue(c.value, c.gauge), c.points) << c.gauge;
}

TEST(BrainShockScoring, RemainingSecondsRoundHalfUp) {
  struct Case {
    std::int32_t frames;
    int fps;
    std::int32_t seconds;
  };
  // Half a second rounds up, as if half the rate were added first: (89 + 30) / 60 gives 1 and (90
  // + 30) / 60 gives 2.
  constexpr Case kCases[] = {{0, 60, 0},     {29, 60, 0}, {30, 60, 1}, {89, 60, 1}, {90, 60, 2},
                             {3600, 60, 60}, {25, 50, 1}, {24, 50, 0}, {-5, 60, 0}};
  for (const Case& c : kCases) EXPECT_EQ(BrainRoundedSeconds(c.frames, c.fps), c.seconds) << c.frames;
}

TEST(BrainShockScoring, TimeoutDamagesBothSidesOnlyInSharedTwoPlayerPlay) {
  // The result is a bit mask: 1 is side 0, 2 is side 1 and 3 is both.
  EXPECT_EQ(BrainTimeoutDamageSides(false, false, 0), 1u);
  EXPECT_EQ(BrainTimeoutDamageSides(false, false, 1), 2u);
  EXPECT_EQ(BrainTimeoutDamageSides(true, true, 1), 2u);
  EXPECT_EQ(BrainTimeoutDamageSides(true, false, 0), 3u);
}

}  // namespace
}  // namespace kwal
