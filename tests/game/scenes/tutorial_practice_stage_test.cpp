// The free-practice stage in the whole program, headless and unpaced: with
// a practice of three enemies set up, the enemies come up where the stage's
// camera sees them and stay until typed down, so the practice does not end
// on its own; they stand on the practice ground under the sky.
#include <gtest/gtest.h>

#include <string>

#include "gamestate/game_vars.h"
#include "gamestate/pulse_values.h"
#include "modes/tutorial/tutorial_globals.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(TutorialPracticeStageTest, ThePracticeEnemiesStayUntilTypedDown) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ClearGameVars();
  ResetPulseValues();
  TutorialGlobals& globals = GetTutorialGlobals();
  const TutorialGlobals saved = globals;
  globals.practice_settings = {};
  globals.practice_state = {0, 0, 3};
  testing::WholeProgramRun program;
  const int status =
      program.Run({"--frames", "400", "--stage", "70", "--screenshot", program.Shot(300, "tutorial_practice_stage")});
  globals = saved;
  ASSERT_EQ(status, 0);
  // Three at once, and none leaves: no fourth comes and the stage goes on.
  EXPECT_TRUE(program.Logged("word box 2 registered")) << program.log();
  EXPECT_FALSE(program.Logged("word box 3 registered"));
  EXPECT_FALSE(program.Logged("tutorial mode: stage 70 ends"));
  program.ExpectShot("tutorial_practice_stage");
}

}  // namespace
}  // namespace kwal
