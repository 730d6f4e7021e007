// The in-stage pause menu, driven by key presses through the keyboard
// channels and the pads behind them.
#include "game/pause/pause_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/input/pads.h"
#include "app/loading/archive_files.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "game/pause/pause_fixture.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_kind.h"
#include "gamestate/stage_number.h"
#include "platform/input/dik_codes.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

namespace dik = platform::dik;
using Calls = std::vector<std::string>;

// Matches whole entries, not parts of them, so the name must be spelt exactly as it was recorded,
// with any suffix such as a trailing "~". The result is cast to int so that it compares with plain
// literals.
int Count(const Calls& calls, std::string_view name) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

class PauseMenuTest : public testing::PauseTest {
 protected:
  // Needs a scene in which the pause may open, so StartStage comes first. Tab goes up in a frame
  // of its own, so the menu must outlive the release. The ASSERT ends only this helper; the
  // calling test runs on after a failure.
  void OpenMenu() {
    KeyFrame({dik::kTab});
    KeyFrame({}, {dik::kTab});
    ASSERT_TRUE(IsPaused());
  }
  // A key tapped within one frame, then a frame without keys, so that the
  // next tap is a new press.
  void Tap(std::uint8_t key) {
    // Down and up arrive in one poll, so the press has to register even though the key is no
    // longer held when the frame ends.
    KeyFrame({key}, {key});
    KeyFrame({});
  }
};

TEST_F(PauseMenuTest, TabOpensTheMenuAndDecideOnContinueResumes) {
  StartStage();
  KeyFrame({dik::kTab});
  EXPECT_TRUE(IsPaused());
  EXPECT_TRUE(g_just_paused);
  EXPECT_EQ(GetGameStateDepth(), 1);
  // The pushed state stands at level 3 or higher. With an empty stack even IsTopStateBelow(1)
  // holds, as the check after resuming shows.
  EXPECT_FALSE(IsTopStateBelow(3));
  const PauseBlock& pause = GetPauseBlock();
  EXPECT_TRUE(pause.menu_owner[0]);
  EXPECT_EQ(pause.menu_cursor, kMenuContinue);
  EXPECT_TRUE(pause.dim);

  KeyFrame({}, {dik::kTab});
  EXPECT_TRUE(IsPaused()) << "letting go of Tab keeps the menu";
  // Planted by hand, so that the zeros checked below prove that resuming wiped the pending input
  // and not that it was empty all along.
  GetSidePendingInput(0) = {1, 7};
  // KeyFrame and not Tap: Tap would run another frame before g_just_resumed is read.
  KeyFrame({dik::kReturn}, {dik::kReturn});
  EXPECT_FALSE(IsPaused());
  EXPECT_TRUE(g_just_resumed);
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_TRUE(IsTopStateBelow(1));
  EXPECT_EQ(GetSidePendingInput(0).byte, 0) << "the deciding key does not reach the play";
  EXPECT_EQ(GetSidePendingInput(0).value, 0);
  EXPECT_EQ(GetCurrentScene(), kSceneStagePlay);
}

TEST_F(PauseMenuTest, ThePadsPauseButtonOpensTheMenuAndPressedAgainResumes) {
  StartStage();
  Tap(dik::kPause);
  EXPECT_TRUE(IsPaused());
  // The idle frame that ends the first Tap makes this a new press, so the same button now closes
  // the menu.
  Tap(dik::kPause);
  EXPECT_FALSE(IsPaused());
  EXPECT_EQ(GetGameStateDepth(), 0);
}

TEST_F(PauseMenuTest, EscapeResumesFromTheMenuWithTheCursorBackOnContinue) {
  StartStage();
  OpenMenu();
  // Moves the cursor off continue first; otherwise the check after Escape would hold even if
  // closing left the cursor alone.
  Tap(dik::kDown);
  EXPECT_EQ(GetPauseBlock().menu_cursor, kMenuQuit);
  Tap(dik::kEscape);
  EXPECT_FALSE(IsPaused());
  EXPECT_EQ(GetPauseBlock().menu_cursor, kMenuContinue);
  EXPECT_EQ(GetCurrentScene(), kSceneStagePlay);
}

TEST_F(PauseMenuTest, TheMenuCursorStopsAtBothEnds) {
  StartStage();
  OpenMenu();
  // A reference to the live block, so each check below reads the cursor as the last key left it.
  const PauseBlock& pause = GetPauseBlock();
  Tap(dik::kUp);
  EXPECT_EQ(pause.menu_cursor, kMenuContinue);
  Tap(dik::kDown);
  // The first Down reaches quit and the second must stay there. With two rows, a cursor that
  // wrapped would be back on continue.
  Tap(dik::kDown);
  EXPECT_EQ(pause.menu_cursor, kMenuQuit);
  Tap(dik::kUp);
  EXPECT_EQ(pause.menu_cursor, kMenuContinue);
  EXPECT_TRUE(IsPaused());
}

TEST_F(PauseMenuTest, QuitThenCancelReturnsToTheDimmedMenu) {
  StartStage();
  OpenMenu();
  const PauseBlock& pause = GetPauseBlock();
  Tap(dik::kDown);
  // Opens the confirmation only. Its cursor starts on no, so a second Return without moving
  // cancels, as the end of this test uses.
  Tap(dik::kReturn);
  EXPECT_TRUE(pause.confirmation_open[0]);
  EXPECT_TRUE(pause.confirmation_shown);
  EXPECT_EQ(pause.confirmation_cursor, kAnswerNo);
  EXPECT_FALSE(pause.dim);
  EXPECT_TRUE(IsPaused());

  Tap(dik::kEscape);
  EXPECT_FALSE(pause.confirmation_open[0]);
  EXPECT_FALSE(pause.confirmation_shown);
  EXPECT_TRUE(pause.dim);
  EXPECT_TRUE(IsPaused());
  EXPECT_EQ(pause.menu_cursor, kMenuQuit);

  // "No" in the confirmation does the same.
  Tap(dik::kReturn);
  // The cursor stayed on quit, so the Return before this one opened the confirmation again and
  // this one answers its default, no.
  Tap(dik::kReturn);
  EXPECT_FALSE(pause.confirmation_shown);
  EXPECT_TRUE(IsPaused());
  EXPECT_EQ(GetCurrentScene(), kSceneStagePlay);
}

TEST_F(PauseMenuTest, QuitConfirmedLeavesTheStageForTheMainMenuOrThePlayerModeSelection) {
  // Game variable 4 selects where quitting leads: -1 goes to the main menu and clears variable 19,
  // 0 goes to the player mode selection and clears variable 13.
  struct Case {
    std::int32_t game_var_4;
    int scene;
    std::int32_t cleared_var;  // set to 1 before, -1 after
  };
  for (const Case& c : {Case{-1, kSceneMainMenu, 19}, Case{0, kScenePlayerModeSelect, 13}}) {
    // Each round starts the stage anew, since the round before it ended in another scene.
    StartStage();
    SetGameVar(4, c.game_var_4);
    SetGameVar(c.cleared_var, 1);
    AddSubtitleProbe("subtitle line");
    OpenMenu();
    Tap(dik::kDown);
    Tap(dik::kReturn);
    Tap(dik::kUp);
    EXPECT_EQ(GetPauseBlock().confirmation_cursor, kAnswerYes);
    // The deciding frame is run by KeyFrame because its call list is needed, and Tap throws that
    // away. The scene, the variable and the subtitles must all have changed within this one frame.
    const Calls calls = KeyFrame({dik::kReturn}, {dik::kReturn});
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(GetCurrentScene(), c.scene) << c.game_var_4;
    EXPECT_EQ(GetGameVar(c.cleared_var), -1) << c.game_var_4;
    EXPECT_EQ(Count(calls, "subtitle line~"), 1) << "the abort clears the subtitle lines";
    EXPECT_EQ(GetSidePlayState(0), 9);
    EXPECT_EQ(GetGameStateDepth(), 0);
  }
}

TEST_F(PauseMenuTest, ThePauseDoesNotOpenWhereTheStageForbidsIt) {
  // Each case spoils a single condition of a stage in which the pause would otherwise open, so a
  // failure names the condition that was ignored.
  struct Case {
    const char* why;
    // A plain function pointer is enough, because the lambdas capture nothing and change global
    // state only.
    void (*arrange)();
  };
  const Case cases[] = {
      {"stage 7", [] { SetStageNumber(7); }},
      {"stage 19", [] { SetStageNumber(19); }},
      {"disallowed", [] { DisallowPause(); }},
      {"event skip", [] { SetEventSkipFlag(1); }},
      {"side 0 not playing", [] { SetSidePlayState(0, 9); }},
      {"side 0 waiting to continue", [] { SetSidePlayState(0, 4); }},
      {"play kind 3", [] { SetPlayKind(3); }},
      {"play kind 4", [] { SetPlayKind(4); }},
  };
  for (const Case& c : cases) {
    StartStage();
    // Comes after StartStage, so that the setup cannot overwrite the condition under test.
    c.arrange();
    KeyFrame({dik::kTab});
    EXPECT_FALSE(IsPaused()) << c.why;
    EXPECT_EQ(GetGameStateDepth(), 0) << c.why;
    KeyFrame({}, {dik::kTab});
    // Puts back the stage number, the event skip flag and the play kind, so that a value set by
    // one case does not also block the pause in the next.
    SetStageNumber(0);
    SetEventSkipFlag(0);
    SetPlayKind(0);
  }
}

TEST_F(PauseMenuTest, ThePauseOpensOnlyInStagePlayAndOnTheResultScreen) {
  for (int scene : {kSceneMainMenu, kSceneGameOver, kSceneOptions, kSceneResult}) {
    EnterSceneNow(scene);
    SetSidePlayState(0, 6);
    // Entering a scene sets the cooldown to 2. These two frames let it run out, so that it cannot
    // be what decides whether Tab works.
    IdleFrames(2);
    KeyFrame({dik::kTab});
    // One check serves both outcomes: the result screen must pause and the other three must not.
    // Stage play itself is covered by the tests that call StartStage.
    EXPECT_EQ(IsPaused(), scene == kSceneResult) << scene;
    KeyFrame({}, {dik::kTab});
    ResetPause();
  }
}

TEST_F(PauseMenuTest, TheCooldownKeepsSidesFromJoiningInTheFirstTwoFrames) {
  // Entered directly and not through StartStage, which already runs past the frames counted here.
  EnterSceneNow(kSceneStagePlay);
  SetSidePlayState(0, 6);
  EXPECT_EQ(GetPauseBlock().cooldown, 2);  // ResetPause of the scene change
  IdleFrames(1);
  EXPECT_EQ(GetPauseBlock().cooldown, 1);
  IdleFrames(1);
  EXPECT_EQ(GetPauseBlock().cooldown, 0);
  // Stage 19 stops the pause step before the open test, so the cooldown stays.
  EnterSceneNow(kSceneStagePlay);
  SetStageNumber(19);
  // One frame more than the cooldown lasts: if it were still counting, it would have reached 0.
  IdleFrames(3);
  EXPECT_EQ(GetPauseBlock().cooldown, 2);
}

TEST_F(PauseMenuTest, AnArchiveReadErrorStopsTheGameUntilTheNextSceneChange) {
  EnterSceneNow(kSceneLogo);
  // Called for its side effect: a null archive raises the read error flag, which stays up until it
  // is cleared. The returned status is of no interest.
  static_cast<void>(GetArchiveReadStatus(nullptr));
  ASSERT_TRUE(IsArchiveReadErrorRaised());
  // Raised by hand, so that finding it cleared below shows that the stop took it away.
  GameFlags |= kGameFlagJoinAllowed;
  KeyFrame({});
  const PauseBlock& pause = GetPauseBlock();
  EXPECT_TRUE(pause.read_error_stop);
  EXPECT_FALSE(IsTopStateBelow(3));
  EXPECT_EQ(GameFlags & kGameFlagJoinAllowed, 0u);
  IdleFrames(3);
  EXPECT_EQ(GetGameStateDepth(), 1) << "entered once";

  // The next reset ends it; the flag still raised enters it again.
  ResetPause();
  EXPECT_FALSE(pause.read_error_stop);
  KeyFrame({});
  EXPECT_TRUE(pause.read_error_stop);
  // Cleared before the reset, because the reset ends only the stop. With the flag still up, the
  // next frame would enter the stop again, as it did just above.
  ClearArchiveReadError();
  ResetPause();
  KeyFrame({});
  EXPECT_FALSE(pause.read_error_stop);
  EXPECT_TRUE(IsTopStateBelow(1));
}

TEST_F(PauseMenuTest, ADisconnectedPadHoldsTheMenuOpen) {
  StartStage();
  OpenMenu();
  // As after player 0's pad was unplugged while the menu was open.
  GetPauseBlock().pad_lost[0] = true;
  Tap(dik::kEscape);
  EXPECT_TRUE(IsPaused()) << "cancel is not taken while the pad is lost";
  Tap(dik::kReturn);  // the pad is present, decide clears the flag
  EXPECT_FALSE(GetPauseBlock().pad_lost[0]);
  // The cursor is on continue, yet the Return that clears the lost pad does not also resume;
  // leaving the menu takes another press.
  EXPECT_TRUE(IsPaused());
  Tap(dik::kEscape);
  EXPECT_FALSE(IsPaused());
}

// What DrawPauseMenu puts, by state.
TEST_F(PauseMenuTest, TheMenuDrawsItsRowsCursorAndDimming) {
  StartStage();
  OpenMenu();
  // Drops what the opening frames drew, so that the list below holds the calls of a single
  // DrawPauseMenu.
  draws_.Clear();
  PauseBlock& pause = GetPauseBlock();
  DrawPauseMenu();
  const std::vector<std::string> menu = draws_.Take();
  // Two sprites at y 192, the continue row (142), the quit row (146), the cursor (147) and the
  // dimming (62), in that order. The chosen row is white and the other grey.
  ASSERT_EQ(menu.size(), 6u);
  EXPECT_EQ(menu[0], "PutSprite 148 anchor 5 at 200,192 z 2e-05 scale 1x1 alpha 1 queued");
  EXPECT_EQ(menu[1], "PutSprite 143 anchor 5 at 256,192 z 2e-05 scale 1x1 alpha 1 queued");
  EXPECT_EQ(
      menu[2],
      "PutSpriteEx 142 anchor 16390 colour FFFFFFFF rotation 0 at 320,224 z 2e-05 scale 1x1 alpha 1 queued");
  EXPECT_EQ(
      menu[3],
      "PutSpriteEx 146 anchor 16390 colour FFCCCCCC rotation 0 at 320,248 z 2e-05 scale 1x1 alpha 1 queued");
  // Only the start is compared, because the cursor pulses and the rest of the line changes with
  // it.
  EXPECT_TRUE(menu[4].starts_with("PutSprite 147 anchor 6 at 320,224 z 2e-05")) << menu[4];
  EXPECT_EQ(
      menu[5],
      "PutSpriteEx 62 anchor 16389 colour FF000000 rotation 0 at 0,0 z 6e-05 scale 80x60 alpha 0.6 queued");

  // Set directly, since only the drawing is tested here. The rows keep their order and places;
  // their colours swap and the cursor moves from y 224 to 248.
  pause.menu_cursor = kMenuQuit;
  DrawPauseMenu();
  const std::vector<std::string> on_quit = draws_.Take();
  ASSERT_EQ(on_quit.size(), 6u);
  EXPECT_NE(on_quit[2].find("colour FFCCCCCC"), std::string::npos);
  EXPECT_NE(on_quit[3].find("colour FFFFFFFF"), std::string::npos);
  EXPECT_TRUE(on_quit[4].starts_with("PutSprite 147 anchor 6 at 320,248")) << on_quit[4];

  // Nothing once the draw flag is refreshed after the menu closed.
  Tap(dik::kEscape);
  ASSERT_FALSE(IsPaused());
  draws_.Clear();
  DrawPauseMenu();
  EXPECT_TRUE(draws_.Take().empty());
}

TEST_F(PauseMenuTest, TheResultScreenMenuOffersOnlyContinue) {
  EnterSceneNow(kSceneResult);
  SetSidePlayState(0, 6);
  IdleFrames(2);
  KeyFrame({dik::kTab});
  ASSERT_TRUE(IsPaused());
  Tap(dik::kDown);
  EXPECT_EQ(GetPauseBlock().menu_cursor, kMenuContinue) << "no cursor movement here";
  draws_.Clear();
  DrawPauseMenu();
  const std::vector<std::string> lines = draws_.Take();
  // One fewer than in a stage, as the quit row is missing. The single row stands at y 236, halfway
  // between the 224 and 248 of the two rows, and the cursor moves up to index 3.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(
      lines[2],
      "PutSpriteEx 142 anchor 16390 colour FFFFFFFF rotation 0 at 320,236 z 2e-05 scale 1x1 alpha 1 queued");
  EXPECT_TRUE(lines[3].starts_with("PutSprite 147 anchor 6 at 320,236")) << lines[3];
}

TEST_F(PauseMenuTest, TheReadErrorScreenBlinksItsSecondSprite) {
  EnterSceneNow(kSceneLogo);
  static_cast<void>(GetArchiveReadStatus(nullptr));
  KeyFrame({});
  // DrawPauseMenu goes by this flag, so it is refreshed by hand once the stop has been entered.
  UpdatePauseDrawFlag();
  draws_.Clear();
  // Both edges of the blink: 44 is the last frame shown, 45 the first hidden, 59 the last hidden,
  // and 60 starts the next round (60 % 60 = 0).
  for (std::uint32_t frame : {0u, 44u, 45u, 59u, 60u}) {
    GlobalFrameCount = frame;
    DrawPauseMenu();
    const std::vector<std::string> lines = draws_.Take();
    const bool blink_shown = frame % 60 < 45;
    ASSERT_EQ(lines.size(), blink_shown ? 3u : 2u) << frame;
    EXPECT_TRUE(lines[0].starts_with("PutSprite 79 anchor 10 at 320,240")) << lines[0];
    if (blink_shown) {
      EXPECT_TRUE(lines[1].starts_with("PutSprite 80 anchor 10 at 320,240")) << lines[1];
    }
    // Taken from the back, because the dimming is at index 2 while the second sprite shows and at
    // index 1 while it does not.
    EXPECT_TRUE(lines.back().starts_with("PutSpriteEx 62")) << "dimmed behind";
  }
}

}  // namespace
}  // namespace kwal
