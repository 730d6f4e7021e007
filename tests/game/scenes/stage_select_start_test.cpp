// The stage select (stage 87) run as the program runs it: its start builds
// the chosen stage, and the side that played the select starts on it as on
// a stage a mode screen hands over: the story stages' grades cleared (no
// rank shows over the prologue), counted once as a side in play.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

TEST(StageSelectStartTest, TheSideStartsThePrologueAsANewPlayWithoutAGrade) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);  // the play states
  // The replay refuses two starts on stage 91, then starts stage 0 at its
  // event scene 0 at frame 370.
  const int status =
      program.Run({"--stage", "87", "--frames", "500", "--replay",
                   testing::TestFixture("modes/fixtures/stage_select_missing_scene.replay")});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  const char* const steps[] = {"stage select: stage 0, area 0", "stage play: play state 2 -> 1",
                               "event script: stage 0, event scene 0, variant 0", "stage play: play state 1 -> 2"};
  ASSERT_TRUE(program.LoggedInOrder(steps));

  const PlayerSideRecord& side = GetSideRecord(0);
  EXPECT_EQ(side.state, kPlayerPlaying);
  for (int stage = 0; stage < 6; ++stage) EXPECT_EQ(side.stage_statuses[stage], kStageNotEntered) << stage;
  EXPECT_EQ(GetSideGlobals().playing_side_count, 1);
  EXPECT_EQ(GetSideGlobals().sides_in_game, 1);
  EXPECT_EQ(side.lives, side.lives_at_start);
}

}  // namespace
}  // namespace kwal
