/*
 * Tests two parts of the pause state: the decision whether the running scene is the attract demo,
 * and the reset of the shared pause block. The demo test steps through pairs of scene and play
 * kind on a started game. The reset test fills the pause block and the game state stack with the
 * marks of an open pause and expects a closed one afterwards.
 */
#include "app/pause/pause_state.h"

#include <gtest/gtest.h>

#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "game/scenes/game_frame_fixture.h"
#include "gamestate/play_kind.h"

namespace kwal {
namespace {

class PauseStateTest : public testing::GameFrameTest {
 protected:
  // The play kind outlives a test, and the demo table ends with it at 10, so it goes back to 0
  // here.
  void TearDown() override {
    SetPlayKind(0);
    GameFrameTest::TearDown();
  }
};

TEST_F(PauseStateTest, TheAttractDemoIsTheAttractScenesAndStagePlayOfKindTen) {
  struct Case {
    int scene;
    std::int32_t play_kind;
    bool demo;
  };
  // The play kind counts only in stage play: the title and result scenes with kind 10 are no demo,
  // while the two attract scenes are one even with kind 0.
  constexpr Case kCases[] = {
      {kSceneAttract, 0, true},    {kSceneDemonstration, 0, true}, {kSceneStagePlay, 10, true},
      {kSceneStagePlay, 0, false}, {kSceneTitle, 10, false},       {kSceneResult, 10, false},
  };
  // Past the first frame, whose newly connected pads would send the attract
  // scene back to the title.
  Frame();
  for (const Case& c : kCases) {
    EnterSceneNow(c.scene);
    SetPlayKind(c.play_kind);
    EXPECT_EQ(IsAttractDemo(), c.demo) << c.scene << " " << c.play_kind;
  }
}

TEST_F(PauseStateTest, ResetPauseClosesEverythingAndAllowsThePause) {
  // A reference to the shared block, so the writes below are what ResetPause sees.
  PauseBlock& pause = GetPauseBlock();
  PushGameState(kGameStatePaused);
  pause.paused = true;
  pause.read_error_stop = true;
  pause.menu_cursor = kMenuQuit;
  pause.confirmation_cursor = kAnswerYes;
  pause.confirmation_shown = true;
  pause.menu_owner[0] = pause.confirmation_open[0] = pause.pad_lost[0] = true;
  pause.forced_close = true;
  // Called before the reset, so that the later check of allowed depends on ResetPause granting the
  // pause again.
  DisallowPause();
  ResetPause();
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_TRUE(IsTopStateBelow(1));
  EXPECT_FALSE(IsPaused());
  EXPECT_FALSE(pause.read_error_stop);
  EXPECT_EQ(pause.menu_cursor, kMenuContinue);
  EXPECT_EQ(pause.confirmation_cursor, kAnswerNo);
  EXPECT_FALSE(pause.confirmation_shown);
  EXPECT_FALSE(pause.menu_owner[0] || pause.confirmation_open[0] || pause.pad_lost[0]);
  EXPECT_FALSE(pause.forced_close);
  EXPECT_TRUE(pause.allowed);
  EXPECT_EQ(pause.cooldown, 2);
  // The draw flag follows on the next drawn frame.
  pause.draw = true;
  UpdatePauseDrawFlag();
  EXPECT_FALSE(pause.draw);
}

}  // namespace
}  // namespace kwal
