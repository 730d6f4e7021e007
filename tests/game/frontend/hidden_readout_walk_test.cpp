// The main menu's hidden sequence as a player enters it, on replayed keys:
// left, left, right, left, left, right, left turns the extra readout on, and
// the stages played after it show each side's score beside the gauge; the
// title and the main menu turn it off again.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_returns.h"
#include "gamestate/game_vars.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(HiddenReadoutWalkTest, TheHiddenSequenceShowsTheScoreReadoutInTheNextStages) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);  // the event script's lines
  g_backup_done = false;
  ClearGameVars();
  DisplayFlags = 0;
  const int status = program.Run({"--frames", "1601", "--replay",
                                  testing::TestFixture("game/fixtures/hidden_readout_walk.replay"),
                                  "--screenshot", program.Shot(1600, "hidden_readout_in_chapter_one")});
  ASSERT_EQ(status, 0) << program.log();
  const char* const steps[] = {
      "scene 2 (main menu)",
      "main menu: the hidden sequence turns the extra readout on",
      "quick game: item 0, selection 0",
      "story result: chapter 0, row 0, score 940",
      "event script: stage 1, event scene 1",
  };
  EXPECT_TRUE(program.LoggedInOrder(steps));
  EXPECT_NE(DisplayFlags & kDisplayFlagExtraReadout, 0);
  // The prologue's 920 points stand in the gauge; the typing score and the
  // combo above it are chapter 1's own, 0 before its first word.
  program.ExpectShot("hidden_readout_in_chapter_one");
  DisplayFlags = 0;
}

}  // namespace
}  // namespace kwal
