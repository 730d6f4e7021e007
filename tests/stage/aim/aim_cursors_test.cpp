// The aim cursors: pad steps, diagonals, the stick, the screen's limits,
// the home positions, and the light-gun adjustment without a gun.
#include "stage/aim/aim_cursors.h"

#include <gtest/gtest.h>

#include "app/input/pad_library.h"
#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "game/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "stage/aim/gun_adjust.h"
#include "stage/side_record.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

// Checks cursor movement at two levels. Single calls of MoveAimCursor on a local GunRecord pin
// down one frame's step, the limits and the whole-number cursor. The scene tests then enter the
// stage scene, set the play style, play state and home request in globals, and let HomeAimCursors
// or StepAimCursors act on the records of both sides. StepGunAdjust is asked whether the
// adjustment is over, with and without a pause on the game state stack.
TEST(AimCursorTest, AHeldDirectionMovesTwoUnitsAFrameAndDiagonalsLess) {
  struct Case {
    std::uint32_t held;
    float stick_x, stick_y;
    float x, y;
  };
  const Case cases[] = {
      {kPadRight, 0, 0, 2.0f, 0.0f},
      {kPadLeft | kPadRight, 0, 0, -2.0f, 0.0f},  // left wins
      {kPadUp, 0, 0, 0.0f, -2.0f},
      {kPadUp | kPadDown, 0, 0, 0.0f, -2.0f},  // up wins
      {kPadRight | kPadDown, 0, 0, 2 * 0.70711f, 2 * 0.70711f},
      {0, 0.5f, 0, 1.25f, 0.0f},          // the stick alone
      {kPadRight, 0.5f, 0, 2.25f, 0.0f},  // the digital step plus 2.5 x the axis
      {kPadRight, 0.05f, 0, 2.0f, 0.0f},  // inside the dead zone
  };
  for (const Case& c : cases) {
    // A new record for each case starts at 0, 0, so the position after one call is the step
    // itself.
    GunRecord gun;
    MoveAimCursor(&gun, c.held, c.stick_x, c.stick_y, 1.0f);
    EXPECT_FLOAT_EQ(gun.x, c.x) << c.held;
    EXPECT_FLOAT_EQ(gun.y, c.y) << c.held;
  }
}

TEST(AimCursorTest, TheCursorStopsAtTheScreensLimitsAndTruncatesTowardsZero) {
  GunRecord gun;
  for (int frame = 0; frame < 300; ++frame) MoveAimCursor(&gun, kPadRight | kPadDown, 0, 0, 1.0f);
  EXPECT_EQ(gun.x, 296.0f);
  EXPECT_EQ(gun.y, 216.0f);
  // A diagonal frame moves about 1.41 on each axis, so 600 frames cover some 848 units, more than
  // the 592 between the two x limits.
  for (int frame = 0; frame < 600; ++frame) MoveAimCursor(&gun, kPadLeft | kPadUp, 0, 0, 1.0f);
  EXPECT_EQ(gun.x, -296.0f);
  EXPECT_EQ(gun.y, -216.0f);
  gun = GunRecord{};
  MoveAimCursor(&gun, 0, -0.6f, 0, 1.0f);
  // Rounding down would give -2 here.
  EXPECT_EQ(gun.cursor_x, -1);  // -1.5
}

class AimSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameStateStack();
    ResetPadLibrary();
    PollPadLibrary();
    UpdatePadSnapshot();
    SetPlayerPad(0, 0);
  }
  // These globals outlive a test, so a scene, a play state or a pending home request left behind
  // would reach the next one.
  void TearDown() override {
    ClearSceneState();
    InitSceneMachine();
    SetPlayerPad(0, -1);
    SetSidePlayState(0, 9);
    SetSidePlayState(1, 9);
    GetSideGlobals() = SideGlobals{};
    AimHomeRequest() = 0;
    ResetAllAimCursors();
  }
  static void Enter(int scene) {
    RequestScene(scene);
    ApplySceneRequest();
  }
};

TEST_F(AimSceneTest, WithBothSidesPlayingTheHomesAreLeftAndRight) {
  Enter(kSceneStagePlay);
  GetSideGlobals().play_style = kBothSidesPlay;
  HomeAimCursors();
  EXPECT_EQ(GetGunRecord(0).x, -80.0f);
  EXPECT_EQ(GetGunRecord(1).cursor_x, 80);
  GetSideGlobals().play_style = kSide0Alone;
  HomeAimCursors();
  EXPECT_EQ(GetGunRecord(0).x, 0.0f);
  EXPECT_EQ(GetGunRecord(1).x, 0.0f);
}

TEST_F(AimSceneTest, TheStepServesPlayingSidesAndTheHomeRequestWaitsForShooting) {
  Enter(kSceneStagePlay);
  SetSidePlayState(0, 5);
  // Both cursors start off their home, so a side that was moved can be told from one that was
  // left.
  GetGunRecord(0).x = 50.0f;
  GetGunRecord(1).x = 50.0f;
  GetGunRecord(1).trigger = 1;
  AimHomeRequest() = 1;
  StepAimCursors();
  EXPECT_EQ(GetGunRecord(0).x, 0.0f) << "sent home";
  EXPECT_EQ(GetGunRecord(0).aiming, 1);
  EXPECT_EQ(GetGunRecord(1).x, 50.0f) << "side 1 does not play";
  EXPECT_EQ(GetGunRecord(1).trigger, 0);
  // The stage's player control is on (its default): the request is done.
  EXPECT_EQ(AimHomeRequest(), 0);
}

TEST_F(AimSceneTest, AnAdjustmentWithoutAGunFinishesAtOnce) {
  // Bit n of the mask asks for pad n: 0x2 skips pad 0 and starts at pad 1, while 0xF below starts
  // at pad 0.
  AdjustGuns(0x2);
  EXPECT_EQ(GetGunAdjustRecord().current_pad, 1);
  EXPECT_EQ(GetGunAdjustRecord().skip[0], 1);
  EXPECT_EQ(GetGunAdjustRecord().skip[1], 0);
  EXPECT_EQ(GetGunAdjustRecord().active, 1);
  EXPECT_TRUE(StepGunAdjust());
  EXPECT_EQ(GetGunAdjustRecord().active, 0);
  // Paused, it waits instead.
  AdjustGuns(0xF);
  EXPECT_EQ(GetGunAdjustRecord().current_pad, 0);
  PushGameState(kGameStatePaused);
  EXPECT_FALSE(StepGunAdjust());
  EXPECT_EQ(GetGunAdjustRecord().paused, 1);
  PopGameState();
  EXPECT_TRUE(StepGunAdjust());
}

}  // namespace
}  // namespace kwal
