// The memory quizzes' moving minions and the held play view.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "modes/brain_shock/brain_quiz_motion.h"

namespace kwal::testing {
namespace {

// Steps the movers and the held camera frame by frame and checks where they end up. A mover is
// plain state: a reset function returns its start and a step function changes it in place. The
// camera step instead returns a new pose and a moved flag, and takes its random source as a
// function, which this variable feeds.
std::uint32_t g_next_random = 0;
std::uint32_t FixedRandom() { return g_next_random; }

TEST(BrainQuizMotionTest, OrderMoverStartsInItsBoxAndTurnsBackAtEachWall) {
  const BrainMover start = ResetOrderMover(0);
  EXPECT_FLOAT_EQ(start.position.x, -45.0f);
  EXPECT_FLOAT_EQ(start.position.y, -100.0f);
  EXPECT_FLOAT_EQ(start.position.z, -95.0f);
  // The argument shifts the start along x: -45 + 92 = 47.
  EXPECT_FLOAT_EQ(ResetOrderMover(92).position.x, 47.0f);
  BrainMover mover = start;
  // The extremes start outside the box, so the first frame replaces them all.
  float low_x = 1000.0f, high_x = -1000.0f, low_z = 1000.0f, high_z = -1000.0f;
  for (int frame = 0; frame < 600; ++frame) {
    StepOrderMover(mover);
    low_x = std::min(low_x, mover.position.x);
    high_x = std::max(high_x, mover.position.x);
    low_z = std::min(low_z, mover.position.z);
    high_z = std::max(high_z, mover.position.z);
  }
  // One frame past a wall at most, and both walls of each axis reached.
  EXPECT_GE(low_x, -46.0f);
  EXPECT_LE(high_x, 49.0f);
  // Together with the check above this brackets the turn: x has to pass 48 but may not pass 49.
  EXPECT_GT(high_x, 48.0f);
  EXPECT_GE(low_z, -96.0f);
  EXPECT_LE(high_z, -14.0f);
  EXPECT_GT(high_z, -15.0f);
}

TEST(BrainQuizMotionTest, PairMoversSwingOutAndSettleInFrontOfTheView) {
  for (int minion = 0; minion < 2; ++minion) {
    SCOPED_TRACE(minion);
    BrainMover mover = ResetPairMover(minion);
    EXPECT_FLOAT_EQ(mover.position.x, minion == 0 ? -55.0f : 58.0f);
    bool swung_back = false;
    int frames = 0;
    // State -1 means settled. The cap of 1000 frames keeps a mover that never settles from hanging
    // the test.
    while (mover.state != -1 && frames < 1000) {
      StepPairMover(mover, minion);
      // State 1 is passed through on the way, so seeing it once has to be remembered.
      swung_back = swung_back || mover.state == 1;
      ++frames;
    }
    EXPECT_TRUE(swung_back);
    EXPECT_LT(frames, 1000);
    EXPECT_FLOAT_EQ(mover.position.x, minion == 0 ? -10.0f : 10.0f);
    EXPECT_FLOAT_EQ(mover.position.z, -67.0f);
    const BrainMover settled = mover;
    StepPairMover(mover, minion);
    EXPECT_FLOAT_EQ(mover.position.x, settled.position.x);
  }
}

struct HoldCase {
  const char* name;
  BrainCameraPose current;
  bool jitter;
  std::uint32_t random;
  BrainCameraPose expected;
  bool moved;
};

TEST(BrainQuizMotionTest, HeldViewComesBackToItsSavedPose) {
  const BrainCameraPose saved{{0.0f, 10.0f, -100.0f}, 1000, 2000, 0};
  // Far case: the x gap of 100 gives a step of 10, to 90, and the yaw gap of 15 gives 1.5, cut to
  // 1, so 2014. Jitter case: yaw comes from below, so random 7 lands on 2000 - 7 = 1993. The near
  // case snaps to the saved pose yet reports no move.
  const HoldCase cases[] = {
      {"near: exactly the saved pose", {{4.5f, 12.0f, -95.0f}, 1005, 1991, 3}, false, 0, saved, false},
      {"far: a tenth of the gap, whole units", {{100.0f, 10.0f, -100.0f}, 1000, 2015, 0}, false, 0,
       {{90.0f, 10.0f, -100.0f}, 1000, 2014, 0}, true},
      {"far angle with jitter: within 9 on its side, the position stays", {{100.0f, 10.0f, -100.0f}, 1000, 1950, 0},
       true, 7, {{100.0f, 10.0f, -100.0f}, 1000, 1993, 0}, true},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be set before the step, which reads it through FixedRandom.
    g_next_random = c.random;
    const BrainCameraStep step = StepBrainCameraHold(c.current, saved, c.jitter, &FixedRandom);
    EXPECT_EQ(step.moved, c.moved);
    EXPECT_FLOAT_EQ(step.pose.position.x, c.expected.position.x);
    EXPECT_FLOAT_EQ(step.pose.position.y, c.expected.position.y);
    EXPECT_FLOAT_EQ(step.pose.position.z, c.expected.position.z);
    EXPECT_EQ(step.pose.pitch, c.expected.pitch);
    EXPECT_EQ(step.pose.yaw, c.expected.yaw);
    EXPECT_EQ(step.pose.roll, c.expected.roll);
  }
}

}  // namespace
}  // namespace kwal::testing
