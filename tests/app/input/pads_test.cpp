/*
 * Drives the pad layer from two in-memory input panels and checks what its queries answer. In each
 * frame the test writes the panels' button words, polls the raw records, then takes the snapshot
 * from which presses, holds and connections are read. Pad state sits behind free functions and
 * outlasts a test, so the fixture resets it on both sides. The axis tests need no application: the
 * raw axes read 0, and moving the calibration centre stands in for moving a stick. The last suite
 * runs whole game frames, because in stage play the combined word follows the players' pads.
 */
#include "app/input/pads.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/app_fixture.h"
#include "app/input/keyboard_channels.h"
#include "game/scenes/game_frame_fixture.h"
#include "app/scenes/scene_types.h"

namespace kwal {
namespace {

// The pads over an application whose two input panels the test sets, as the
// keyboard channels would from the frame's key-downs.
class PadsTest : public ::testing::Test {
 protected:
  // The application holds a pointer to the fixture's panels, so whatever Frame writes later is
  // seen by the next poll without setting it again.
  void SetUp() override {
    app_.panels = panels_;
    InitPads();
  }
  void TearDown() override { InitPads(); }

  // One frame of the pad layer: the raw poll, then the snapshot.
  void Frame(std::uint16_t panel0, std::uint16_t panel1 = 0) {
    panels_[0].buttons = panel0;
    panels_[1].buttons = panel1;
    // Presses and releases are differences between two successive calls, so one call of Frame must
    // stand for exactly one frame; a second call with the same word clears both.
    PollPadLibrary();
    UpdatePadSnapshot();
  }

  // The display comes first because the application takes a reference to it and members are
  // constructed in the order of their declaration.
  FakeDesktopDisplay desktop_;
  TestApplication app_{desktop_};
  InputPanel panels_[kInputChannelCount];
};

TEST_F(PadsTest, EachPanelButtonIsOnePadButtonOnBothPads) {
  struct Case {
    std::uint16_t panel;
    std::uint32_t pad;
  };
  const Case cases[] = {
      {kPanelUp, kPadUp},         {kPanelDown, kPadDown},
      {kPanelLeft, kPadLeft},     {kPanelRight, kPadRight},
      {kPanelReturn, kPadDecide}, {kPanelEscape, kPadCancel},
      {kPanelPause, kPadPause},   {0x80, 0},  // a panel bit no key sets maps to nothing
  };
  for (const Case& c : cases) {
    // The empty frame lets go of the previous row's button, so every row starts from rest and the
    // pressed word equals the held word.
    Frame(0, 0);
    Frame(c.panel, c.panel);
    for (int pad = 0; pad < kPadCount; ++pad) {
      EXPECT_EQ(GetPadRecord(pad)->buttons, c.pad) << c.panel;
      EXPECT_EQ(GetPadSnapshot(pad)->buttons, c.pad) << c.panel;
      EXPECT_EQ(GetPadPressed(pad), c.pad) << c.panel;
    }
  }
  // Index 2 is the first past the two pads; the lookup answers null there, so callers with an
  // unchecked index have to test for it.
  EXPECT_EQ(GetPadRecord(2), nullptr);
}

// Return goes down in frame 1, stays down for three more and comes up in frame 5: the press shows
// in frame 1 alone, the release in frame 5 alone.
TEST_F(PadsTest, AHeldButtonIsPressedOnlyInItsFirstFrameAndReleasedOnce) {
  Frame(kPanelReturn);
  EXPECT_EQ(GetPadPressed(0), kPadDecide);
  EXPECT_TRUE(IsDecidePressedOnAnyPad());
  for (int frame = 0; frame < 3; ++frame) {
    Frame(kPanelReturn);
    EXPECT_EQ(GetPadPressed(0), 0u) << frame;
    EXPECT_TRUE(IsPadButtonHeld(0, kPadDecide)) << frame;
    EXPECT_EQ(GetPadRecord(0)->released, 0u) << frame;
  }
  Frame(0);
  EXPECT_FALSE(IsPadButtonHeld(0, kPadDecide));
  EXPECT_EQ(GetPadRecord(0)->released, kPadDecide);
  Frame(0);
  EXPECT_EQ(GetPadRecord(0)->released, 0u);
}

TEST_F(PadsTest, BothPadsAppearInTheFirstFrameAfterStartOnly) {
  EXPECT_FALSE(IsPadConnected(0)) << "the snapshot starts without devices";
  Frame(0);
  for (int pad = 0; pad < kPadCount; ++pad) {
    EXPECT_TRUE(IsPadConnected(pad));
    EXPECT_TRUE(IsPadNewlyConnected(pad));
  }
  // No button is down yet, so this true comes from the connection alone; the last check below gets
  // it from a decide press on pad 1 instead.
  EXPECT_TRUE(IsPadDecideOrConnected());
  Frame(0);
  EXPECT_FALSE(IsAnyPadNewlyConnected());
  EXPECT_FALSE(IsPadDecideOrConnected());
  Frame(0, kPanelReturn);
  EXPECT_TRUE(IsPadDecideOrConnected());
}

TEST_F(PadsTest, PlayerQueriesGoThroughThePlayersPad) {
  Frame(0);
  EXPECT_TRUE(IsPlayer0PadPresent()) << "no pad counts as present";
  Frame(kPanelUp, kPanelDown);
  EXPECT_FALSE(IsPlayerButtonPressed(0, kPadUp)) << "no pad assigned";
  EXPECT_FALSE(IsPlayerButtonHeld(0, kPadUp));
  EXPECT_FALSE(IsPlayerPadNewlyConnected(0));

  // The pads are crossed, player 0 on pad 1 and player 1 on pad 0. The new assignment works on the
  // snapshot already taken, without another frame.
  SetPlayerPad(0, 1);
  SetPlayerPad(1, 0);
  EXPECT_TRUE(IsPlayerButtonPressed(0, kPadDown));
  EXPECT_TRUE(IsPlayerButtonHeld(1, kPadUp));
  EXPECT_TRUE(IsAnyPlayerButtonPressed(kPadUp));
  EXPECT_FALSE(IsAnyPlayerButtonPressed(kPadDecide));
  // A pad number out of range leaves the player with no pad; the earlier assignment to pad 1 is
  // not kept.
  SetPlayerPad(0, 7);
  EXPECT_EQ(GetPlayerPad(0), -1) << "no such pad";
}

TEST_F(PadsTest, WhileTheQuitDialogIsOpenThePlayerNumberIsThePad) {
  Frame(0);
  Frame(kPanelReturn);
  EXPECT_FALSE(IsPlayerButtonPressed(0, kPadDecide));
  // Neither player has a pad, so the query above failed. The open dialog changes the answer within
  // the same frame: player 0 now reads pad 0.
  app_.quit_dialog_request = 2;
  EXPECT_TRUE(IsPlayerButtonPressed(0, kPadDecide));
  EXPECT_FALSE(IsPlayerButtonPressed(1, kPadDecide));
  // Clearing takes the press back before the next snapshot, so a later query in the same frame no
  // longer sees it.
  ClearPadPressed(0);
  EXPECT_FALSE(IsPlayerButtonPressed(0, kPadDecide));
}

TEST_F(PadsTest, ThePadOwnerIsTheSideHoldingIt) {
  struct Case {
    int player0_pad;
    int player1_pad;
    int owner_of_pad0;
    int owner_of_pad1;
  };
  const Case cases[] = {
      {-1, -1, -1, -1}, {0, -1, 0, -1}, {0, 1, 0, 1},
      {1, 0, 1, 0},     {1, 1, -1, 1},  // both sides on pad 1: player 1 wins
  };
  for (const Case& c : cases) {
    // Both sides are set in each row, with -1 taking a pad away, so no row depends on the one
    // before.
    SetPlayerPad(0, c.player0_pad);
    SetPlayerPad(1, c.player1_pad);
    EXPECT_EQ(GetPadOwner(0), c.owner_of_pad0) << c.player0_pad << c.player1_pad;
    EXPECT_EQ(GetPadOwner(1), c.owner_of_pad1) << c.player0_pad << c.player1_pad;
  }
  EXPECT_EQ(GetPadOwner(-1), -1);
}

TEST_F(PadsTest, OutsideStagePlayTheCombinedWordHoldsPad0LowAndPad1High) {
  Frame(kPanelLeft | kPanelPause, kPanelRight);
  // The pause bit lies above the low half and is lost.
  EXPECT_EQ(GetCombinedPadButtons(), kPadLeft | (kPadRight << 16));
}

TEST(PadAxisTest, TheRawAxesReadZeroAndOnlyAxes10To13Exist) {
  InitPads();
  for (int axis : {kPadAxisFirstX, kPadAxisFirstY, kPadAxisSecondX, kPadAxisSecondY}) {
    EXPECT_EQ(GetPadAxisRaw(0, axis), 0);
    EXPECT_EQ(GetPadAxisValue(0, axis), 0.0f) << "centre 0, dead zone 0.12";
  }
  // Axes 9 and 14 are the nearest numbers outside 10 to 13, and pad 2 the first past the last pad;
  // all are refused.
  EXPECT_FALSE(SetPadAxisCalibration(0, 9, 0.0f, 0.0f));
  EXPECT_FALSE(SetPadAxisCalibration(0, 14, 0.0f, 0.0f));
  EXPECT_FALSE(SetPadAxisCalibration(2, 10, 0.0f, 0.0f));
  EXPECT_EQ(GetPadAxisRaw(0, 14), 0);
}

// With the raw word always 0, the calibrated value is the centre's offset
// scaled to its side's length, less the dead zone.
TEST(PadAxisTest, TheCalibrationScalesEachSideAndCutsTheDeadZone) {
  struct Case {
    float centre;
    float dead_zone;
    float value;
  };
  // Second row: 0.5 / 1.5 = 0.333, less 0.1 is 0.233, divided by 0.9 gives 0.259. That last
  // division stretches the rest of the range so that full deflection still reaches 1.
  const Case cases[] = {
      {0.5f, 0.0f, -0.5f / 1.5f},                  // below the centre: scaled by centre + 1
      {-0.5f, 0.1f, (0.5f / 1.5f - 0.1f) / 0.9f},  // above it: by 1 - centre, then the dead zone
      {0.0f, 0.12f, 0.0f},
  };
  InitPads();
  for (const Case& c : cases) {
    ASSERT_TRUE(SetPadAxisCalibration(1, kPadAxisSecondX, c.centre, c.dead_zone));
    EXPECT_NEAR(GetPadAxisValue(1, kPadAxisSecondX), c.value, 1e-6f) << c.centre << " " << c.dead_zone;
  }
  // Inside the dead zone on the negative side the answer is a negative zero.
  ASSERT_TRUE(SetPadAxisCalibration(1, kPadAxisSecondX, 0.05f, 0.12f));
  const float inside = GetPadAxisValue(1, kPadAxisSecondX);
  EXPECT_EQ(inside, 0.0f);
  // The comparison above treats 0.0 and -0.0 as equal, so the sign needs a check of its own.
  EXPECT_TRUE(std::signbit(inside));
  InitPads();
}

TEST_F(PadsTest, AStickPastFourTenthsSetsItsDirectionBitOnce) {
  // The stick query goes through the player's pad, so without this assignment the checks for a set
  // bit would fail.
  SetPlayerPad(0, 0);
  Frame(0);
  EXPECT_FALSE(IsPlayerStickPressed(0, kStickUp)) << "at rest the bits stay clear";
  // A centre of 0.8 puts the resting stick at -0.8 / 1.8 = -0.44: up.
  ASSERT_TRUE(SetPadAxisCalibration(0, kPadAxisFirstY, 0.8f, 0.0f));
  Frame(0);
  EXPECT_EQ(GetPadSnapshot(0)->first_stick.bits, kStickUp);
  EXPECT_TRUE(IsPlayerStickPressed(0, kStickUp));
  EXPECT_FALSE(IsPlayerStickPressed(0, kStickDown));
  Frame(0);
  EXPECT_FALSE(IsPlayerStickPressed(0, kStickUp)) << "held, not newly set";
  // -0.6 / 1.6 = -0.375 is not past the threshold.
  ASSERT_TRUE(SetPadAxisCalibration(0, kPadAxisFirstY, 0.6f, 0.0f));
  Frame(0);
  EXPECT_EQ(GetPadSnapshot(0)->first_stick.bits, 0);
}

class PadsInStagePlayTest : public testing::GameFrameTest {};

TEST_F(PadsInStagePlayTest, TheCombinedWordFollowsThePlayersPads) {
  InputPanel panels[kInputChannelCount];
  app_->panels = panels;
  panels[0].buttons = kPanelUp;
  panels[1].buttons = kPanelDown;
  EnterSceneNow(kSceneStagePlay);
  SetPlayerPad(0, -1);
  SetPlayerPad(1, 0);
  Frame();
  EXPECT_EQ(GetCombinedPadButtons(), kPadUp << 16) << "player 0 has no pad: the low half is 0";
  SetPlayerPad(0, 1);
  Frame();
  EXPECT_EQ(GetCombinedPadButtons(), kPadDown | (kPadUp << 16));
  SetPlayerPad(0, -1);
  SetPlayerPad(1, -1);
  // The panels are local to this test, so the application must drop its pointer before they go out
  // of scope.
  app_->panels = nullptr;
}

}  // namespace
}  // namespace kwal
