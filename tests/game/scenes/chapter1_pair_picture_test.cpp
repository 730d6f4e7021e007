// Chapter 1's left-hand way as the program runs it (headless and unpaced,
// the route replay): once its two enemies' one box is up, both stand in
// sight ahead in the corridor, not off in its haze.
#include <gtest/gtest.h>

#include "support/whole_program_run.h"

namespace kwal {
namespace {

// Fifteen frames after the pair's box was registered: it is opening.
constexpr int kShot = 1000;

TEST(Chapter1PairPictureTest, TheTwoEnemiesOfOneBoxStandInSight) {
  testing::WholeProgramRun program;
  ASSERT_EQ(program.Run({"--stage", "1", "--frames", std::to_string(kShot + 1), "--replay",
                         testing::TestFixture("stage/fixtures/route_left.replay"), "--screenshot",
                         program.Shot(kShot, "chapter1_pair_under_one_box")}),
            0)
      << program.log();
  program.ExpectShot("chapter1_pair_under_one_box");
}

}  // namespace
}  // namespace kwal
