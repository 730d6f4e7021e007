// The demo's fourth-boss stage run as the program runs it (headless and
// unpaced): once the boss dashes in on its first fight route, a ring of word
// boxes stands around it in place of its own box.
#include <gtest/gtest.h>

#include <string>

#include "boss/boss1/boss4_ring.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(Boss4RingPictureTest, ARingOfWordBoxesStandsAroundTheBoss) {
  testing::WholeProgramRun program;
  int mode = -1;
  int boxes = -1;
  const FrameStepObserver observer = [&](std::uint64_t step) {
    if (step != 500) return;
    mode = GetBoss4Ring().mode;
    boxes = GetBoss4Ring().box_count;
  };
  ASSERT_EQ(program.Run({"--stage", "42", "--frames", "501", "--screenshot", program.Shot(500, "boss4_ring")},
                        observer),
            0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  EXPECT_EQ(mode, kRingOnScreen);
  EXPECT_EQ(boxes, 6);  // the first ring at the default difficulty
  program.ExpectShot("boss4_ring");
}

}  // namespace
}  // namespace kwal
