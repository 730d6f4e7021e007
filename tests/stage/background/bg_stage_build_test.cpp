// The stage build makes the background task, which takes the stage's tables
// and follows the script's area and sky.
#include <gtest/gtest.h>

#include "stage/background/bg_ctrl_task.h"
#include "stage/background/bg_state.h"
#include "stage/play/stage_play_fixture.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

TEST_F(StagePlayTest, TheBuiltStageHasALiveBackgroundWithItsTablesAndTheScriptsArea) {
  UseScripts("script 1 0 0\n EVENT_InitScene\n EVENT_SKYKD 2\n EVENT_SKYDSP 1\n EVENT_BGTB 1\n EVENT_WAIT\n");
  EnterStage(1);
  Frames(3);
  const BGState& state = GetBGState();
  ASSERT_NE(state.task, nullptr);
  EXPECT_EQ(state.tables, FindStageBGTables(1));
  EXPECT_EQ(state.area, 1);
  EXPECT_EQ(state.task->sky_kind(), 2);
  EXPECT_EQ(state.task->sky_display(), 1);
}

}  // namespace
}  // namespace kwal
