// The per-scene start and join test, driven by decide presses on the two
// keyboards (pad 0 and pad 1).
#include "app/pause/side_join.h"

#include <gtest/gtest.h>

#include "app/scenes/game_globals.h"
#include "app/pause/game_state_stack.h"
#include "app/input/pads.h"
#include "app/scenes/scene_machine.h"
#include "game/pause/pause_fixture.h"
#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

class SideJoinTest : public testing::PauseTest {
 protected:
  // Decide on the pad's keyboard this frame, then a frame without keys.
  void Decide(int pad) { KeyFrame({dik::kReturn}, {dik::kReturn}, pad); }
  void Enter(int scene) {
    EnterSceneNow(scene);
    SetPlayerPad(0, -1);
    SetPlayerPad(1, -1);
  }
};

TEST_F(SideJoinTest, OnTheTitleEachSideStartsWithItsOwnPadAtOnce) {
  Enter(kSceneTitle);
  Decide(0);
  EXPECT_FALSE(CheckSideJoin(1)) << "pad 0 is not side 1's own pad";
  EXPECT_TRUE(CheckSideJoin(0)) << "no cooldown on the title";
  EXPECT_EQ(GetPlayerPad(0), 0);
  KeyFrame({});
  Decide(1);
  EXPECT_TRUE(CheckSideJoin(1));
  EXPECT_EQ(GetPlayerPad(1), 1);
}

TEST_F(SideJoinTest, APadConnectedInThisVeryFrameIsNotFree) {
  Enter(kSceneTitle);
  InitPads();  // both pads appear in the next snapshot
  Decide(0);
  EXPECT_TRUE(IsPadNewlyConnected(0));
  EXPECT_FALSE(CheckSideJoin(0));
  KeyFrame({});
  Decide(0);
  EXPECT_TRUE(CheckSideJoin(0));
}

TEST_F(SideJoinTest, TheMainMenuAssignsAFreePadFirstAndStartsOnTheNextDecide) {
  Enter(kSceneMainMenu);
  Decide(1);
  EXPECT_FALSE(CheckSideJoin(0));
  EXPECT_EQ(GetPlayerPad(0), -1) << "the cooldown of the scene change";
  KeyFrame({});
  Decide(1);
  EXPECT_FALSE(CheckSideJoin(0));
  EXPECT_EQ(GetPlayerPad(0), 1);
  KeyFrame({});
  Decide(1);
  EXPECT_TRUE(CheckSideJoin(0));
  // A queued start press starts a side with a pad without any press.
  KeyFrame({});
  QueueStartPress();
  EXPECT_TRUE(CheckSideJoin(0));
  EXPECT_FALSE(IsStartPressQueued());
}

TEST_F(SideJoinTest, InStagePlayASideWithoutAPadJoinsWithAFreePadsDecide) {
  Enter(kSceneStagePlay);
  KeyFrame({});
  KeyFrame({});
  SetPlayerPad(0, 0);
  Decide(0);
  EXPECT_FALSE(CheckSideJoin(1)) << "pad 0 is side 0's";
  KeyFrame({});
  Decide(1);
  EXPECT_TRUE(CheckSideJoin(1));
  EXPECT_EQ(GetPlayerPad(1), 1);
  // Nothing joins while the game is paused.
  KeyFrame({});
  PushGameState(kGameStatePaused);
  Decide(1);
  EXPECT_FALSE(CheckSideJoin(1));
  PopGameState();
}

TEST_F(SideJoinTest, TheOptionsOnlyAssignPadsAndOtherScenesNeverJoin) {
  Enter(kSceneOptions);
  KeyFrame({});
  KeyFrame({});
  Decide(0);
  EXPECT_FALSE(CheckSideJoin(0));
  EXPECT_EQ(GetPlayerPad(0), 0);
  Enter(kSceneLogo);
  KeyFrame({});
  KeyFrame({});
  Decide(0);
  EXPECT_FALSE(CheckSideJoin(0));
  EXPECT_EQ(GetPlayerPad(0), -1);
  EXPECT_FALSE(CheckSideJoin(2));
}

}  // namespace
}  // namespace kwal
