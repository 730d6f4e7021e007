// The play states the stage play ends through besides the ranking entry, as
// the started game runs them with the shell's wirings: the modes' leave
// (states 15 and 16) and the game-save step (17 and 18). Both end in the
// stage play's next scene, the game over.
#include <gtest/gtest.h>

#include "app/scenes/scene_machine.h"
#include "frontend/backup_check_scene.h"
#include "game/pause/pause_fixture.h"
#include "gamestate/credits.h"
#include "stage/play/name_entry_steps.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kGameOverScene = 11;

class ModeEndStatesGameTest : public testing::PauseTest {
 protected:
  int FramesUntilGameOver(int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (GetCurrentScene() == kGameOverScene) return frame;
      IdleFrames(1);
    }
    return -1;
  }
};

TEST_F(ModeEndStatesGameTest, EitherLeaveStateClearsTheCreditsAndGoesOnToTheGameOver) {
  for (const int state : {15, 16}) {
    SCOPED_TRACE(state);
    StartStage();
    SetCredits(3);
    GetPlayState().state = state;
    IdleFrames(1);
    EXPECT_EQ(GetCreditStateRecord().counters[0], 0u);
    EXPECT_GE(FramesUntilGameOver(3), 0);
  }
}

TEST_F(ModeEndStatesGameTest, TheGameSaveStepRunsItsTwoPhasesAndGoesOnToTheGameOver) {
  StartStage();
  SaveDoneState = kSaveIdle;
  GetPlayState().state = kPlayStateGameSaveStart;
  IdleFrames(1);
  EXPECT_EQ(GetPlayState().state, kPlayStateGameSaveRun);
  EXPECT_NE(GetCurrentScene(), kGameOverScene);
  EXPECT_GE(FramesUntilGameOver(4), 1);
  EXPECT_EQ(SaveDoneState, kSaveFinished);
}

}  // namespace
}  // namespace kwal
