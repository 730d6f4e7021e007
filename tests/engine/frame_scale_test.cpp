/*
 * Checks that a frame count shrinks to 5/6 under the 50 Hz flag and stays as it is without it;
 * TearDown clears the global flag so later tests start without it.
 */
#include "engine/frame_scale.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

class FrameScale : public ::testing::Test {
 protected:
  void TearDown() override { Is50HzMode = false; }
};

// Fractions drop toward zero, so 7 gives 5 and -7 gives -5; the largest row fails if the product
// is held in 32 bits.
TEST_F(FrameScale, Scales60HzCountsUnderThe50HzFlag) {
  Is50HzMode = true;
  const struct {
    std::int32_t frames, expected;
  } cases[] = {
      {60, 50}, {7, 5}, {1, 0}, {30, 25}, {3000, 2500}, {-7, -5}, {0, 0}, {2147483647, 1789569705},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleFrames50Hz(c.frames), c.expected) << c.frames;
}

TEST_F(FrameScale, LeavesCountsAloneWithoutTheFlag) {
  Is50HzMode = false;
  EXPECT_EQ(ScaleFrames50Hz(60), 60);
  EXPECT_EQ(ScaleFrames50Hz(7), 7);
}

}  // namespace
}  // namespace kwal
