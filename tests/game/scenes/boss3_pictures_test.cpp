// The third boss's stage as the program runs it, on the typed replay: the
// advice picture while a flower head winds up its volley, its pollen volley
// in the air with the words of the volley's own list, and then its
// tentacles' quiz, the theme and the three choices over the boss.
#include <gtest/gtest.h>

#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(Boss3PicturesTest, TheVolleyAndTheTentaclesShowUnderTheirWords) {
  testing::WholeProgramRun program;
  ASSERT_EQ(
      program.Run({"--frames", "1190", "--stage", "14", "--replay",
                   testing::TestFixture("boss/fixtures/type_boss3.replay"), "--screenshot",
                   program.Shot(520, "boss3_volley_advice"), "--screenshot", program.Shot(600, "boss3_volley"),
                   "--screenshot", program.Shot(1189, "boss3_tentacles")}),
      0)
      << program.log();
  program.ExpectShot("boss3_volley_advice");
  program.ExpectShot("boss3_volley");
  program.ExpectShot("boss3_tentacles");
}

}  // namespace
}  // namespace kwal
