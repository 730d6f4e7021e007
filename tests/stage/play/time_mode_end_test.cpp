// Time mode's end: the clock running out takes the side out, and with no
// credit the game over goes on through the mode's result steps (play states
// 11 and 12) to the ranking entry (13) instead of the game-over scene.
#include <gtest/gtest.h>

#include "app/scenes/scene_machine.h"
#include "gamestate/credits.h"
#include "stage/play/name_entry_steps.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

constexpr int kResultStart = 11;
constexpr int kResultWait = 12;

TEST_F(StagePlayTest, TimeModesGameOverGoesThroughItsResultStepsToTheRankingEntry) {
  ClearCredits();
  GetStagePlayGlobals().play_mode = kPlayModeTime;
  EnterStage(1);
  ASSERT_GE(FramesUntilPlayState(kPlayStatePlay), 0);
  GetPlayClock().time_left = 1;
  ASSERT_GE(FramesUntilPlayState(kPlayStateGameOver, 120), 0) << "no time left takes the side out";
  ASSERT_GE(FramesUntilPlayState(kResultStart, 120), 0);
  EXPECT_EQ(GetPendingSceneRequest(), -1) << "time mode does not request the game over itself";
  Frame();
  EXPECT_EQ(GetPlayState().state, kResultWait);
  Frame();
  EXPECT_EQ(GetPlayState().state, kPlayStateNameEntryStart);
  EXPECT_EQ(LogCount("belongs to a game mode"), 0);
}

}  // namespace
}  // namespace kwal
