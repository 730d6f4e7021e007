// The main menu after a played mode, in the started game: the stage that
// mode chose and the credits it left behind must not turn the menu's decide
// key (which is also the start button) into a start of stage play.
#include <gtest/gtest.h>

#include "app/input/pads.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "game/pause/pause_fixture.h"
#include "gamestate/credits.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "platform/input/dik_codes.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

class MainMenuCreditGameTest : public testing::PauseTest {
 protected:
  void TearDown() override {
    ResetCredits();
    GetModeStageValues().stage_select = 0;
    testing::PauseTest::TearDown();
  }
};

TEST_F(MainMenuCreditGameTest, AfterAFreePlayGameTheDecideKeyOnTheMenuStartsNoStage) {
  // What a story played in free play leaves when it ends: the stage it was
  // chosen with, free credits, and side 0 out of play on its pad.
  SetStageNumber(3);
  GetModeStageValues().stage_select = 1;
  SetCreditMode(-1);
  SetPlayerPad(0, 0);
  SetSidePlayState(0, 9);
  EnterSceneNow(kSceneMainMenu);
  EXPECT_EQ(GetModeStageValues().stage_select, 0);
  IdleFrames(60);  // the menu's fade-in
  PressAndRelease(platform::dik::kReturn);
  IdleFrames(3);
  EXPECT_NE(GetCurrentScene(), kSceneStagePlay);
  EXPECT_NE(GetPendingSceneRequest(), kSceneStagePlay);
  EXPECT_EQ(GetSidePlayState(0), 9);
}

}  // namespace
}  // namespace kwal
