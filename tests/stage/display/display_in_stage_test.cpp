// The in-game display on the game's own path: the stage build makes it,
// and a completed word's grade and speed reach it through the word-box
// manager's view of the stage.

#include <gtest/gtest.h>

#include "app/scenes/scene_machine.h"
#include "engine/task_system.h"
#include "stage/display/game_spr_disp.h"
#include "stage/display/hud_popups.h"
#include "stage/display/hud_requests.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/side_record.h"
#include "stage/stage_play_wiring.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

// The pop-up tasks of a kind in the stage's task list.
template <class Popup>
int CountTasks() {
  SYSTEM_TASK* list = GetSceneRootList();
  int count = 0;
  for (SYSTEM_TASK* node = list->next; node != list; node = node->next) {
    if (dynamic_cast<Popup*>(ClassTaskOf(node)) != nullptr) ++count;
  }
  return count;
}

TEST_F(StagePlayTest, TheStageBuildMakesTheDisplayAndACompletedWordPopsUpThroughIt) {
  InstallStagePlay();
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  EnterStage(1);
  Frame();
  ASSERT_NE(GetGameSprDisp(), nullptr);
  EXPECT_EQ(LogCount("stage build stand-in: CreateGameSprDispClass makes nothing"), 0);

  Frame();
  ASSERT_EQ(GetSideGlobals().play_style, kSide0Alone);
  EXPECT_EQ(GetHudPartMask(0), kHudPartsOfAPlayer);
  WordBoxStageView& view = GetWordBoxStageView();
  view.PopWordRank(0, 2, 120.0f, 200.0f, 0.0001f);
  view.PopWordSpeed(0, 250, 330.0f, 260.0f, 0.0001f);
  ASSERT_EQ(HudRequestQueue().size(), 2u);
  Frame();
  EXPECT_TRUE(HudRequestQueue().empty());
  EXPECT_EQ(CountTasks<GameSprDispRankClass>(), 1);
  EXPECT_EQ(CountTasks<GameSprDispSpeedClass>(), 1);

  SetWordBoxStageView(nullptr);
  GetSideGlobals() = SideGlobals{};
}

}  // namespace
}  // namespace kwal
