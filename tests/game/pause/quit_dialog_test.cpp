// The quit dialog that Alt+F4 opens, driven by key presses.
#include "game/pause/quit_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "game/pause/pause_fixture.h"
#include "gamestate/credits.h"
#include "gamestate/play_kind.h"
#include "platform/game_path.h"
#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

// Drives the dialog through quit_dialog_request: 0 means no dialog, 1 that one is asked for, and 2
// that it is open. An answer takes it back to 0.
class QuitDialogTest : public testing::PauseTest {
 protected:
  // Sets the request directly and lets one game frame take it up, which turns the 1 into a 2. The
  // cursor then stands on no.
  void OpenDialog() {
    app_->quit_dialog_request = 1;
    KeyFrame({});
    ASSERT_EQ(app_->quit_dialog_request, 2);
  }
  // The frame without keys that follows lets the same key count as a new press next time, on
  // either channel.
  void Tap(std::uint8_t key, int channel = 0) {
    KeyFrame({key}, {key}, channel);
    KeyFrame({}, {}, channel);
  }
};

TEST_F(QuitDialogTest, UpAndDownMoveTheCursorAsThePictureReadsOnEitherKeyboard) {
  OpenDialog();
  const PauseBlock& pause = GetPauseBlock();
  EXPECT_EQ(pause.quit_dialog_cursor, kAnswerNo);
  // はい is drawn above いいえ: Up goes to yes, Down to no, and neither wraps
  // past its end. The dialog reads pad 1 (the network keyboard) as player 1.
  struct Case {
    std::uint8_t key;
    int channel;
    std::int8_t cursor;
  };
  const Case cases[] = {
      {dik::kDown, 0, kAnswerNo}, {dik::kUp, 0, kAnswerYes}, {dik::kUp, 0, kAnswerYes},
      {dik::kDown, 0, kAnswerNo}, {dik::kUp, 1, kAnswerYes}, {dik::kDown, 1, kAnswerNo},
  };
  // The cases run on from one another: each starts where the last left the cursor. The first Down
  // and the second Up therefore test the two ends, where the cursor must stay.
  for (const Case& c : cases) {
    Tap(c.key, c.channel);
    // The key is widened to int because a uint8_t would be streamed as a character.
    EXPECT_EQ(pause.quit_dialog_cursor, c.cursor) << "key " << int{c.key} << " on channel " << c.channel;
  }
  EXPECT_EQ(app_->quit_dialog_request, 2);
}

TEST_F(QuitDialogTest, NoResumesTheGame) {
  OpenDialog();
  // No cursor key is needed, since the dialog opens on no.
  KeyFrame({dik::kReturn}, {dik::kReturn});
  EXPECT_EQ(app_->quit_dialog_request, 0);
  EXPECT_FALSE(IsPaused());
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_FALSE(app_->close_confirmed);
  EXPECT_EQ(app_->scripted_window.close_posts(), 0);
}

TEST_F(QuitDialogTest, YesClosesTheWindowWithoutAskingAgain) {
  OpenDialog();
  Tap(dik::kUp);
  // Filled by hand, so that the zeros at the end show the input was wiped by the answer.
  GetSidePendingInput(0) = {1, 7};
  KeyFrame({dik::kReturn}, {dik::kReturn});
  EXPECT_EQ(app_->quit_dialog_request, 0);
  EXPECT_TRUE(app_->close_confirmed);
  EXPECT_EQ(app_->scripted_window.close_posts(), 1);
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_EQ(GetCurrentScene(), kSceneBoot) << "outside stage play no scene is requested";
  EXPECT_EQ(GetSidePendingInput(0).byte, 0) << "the deciding key does not reach the play";
  EXPECT_EQ(GetSidePendingInput(0).value, 0);
}

TEST_F(QuitDialogTest, YesInStagePlayAlsoEndsTheStage) {
  StartStage();
  OpenDialog();
  Tap(dik::kUp);
  // Any count but zero would do: it makes the cleared counter below a real change.
  SetCredits(3);
  KeyFrame({dik::kReturn}, {dik::kReturn});
  EXPECT_TRUE(app_->close_confirmed);
  EXPECT_EQ(GetCreditStateRecord().counters[0], 0u) << "the abort clears the credits";
  KeyFrame({});  // the request waits for the next frame
  EXPECT_EQ(GetCurrentScene(), kSceneMainMenu);
}

TEST_F(QuitDialogTest, ASceneChangeClosesTheDialogAsANo) {
  StartStage();
  OpenDialog();
  Tap(dik::kUp);  // on "yes"
  EXPECT_TRUE(IsPaused());
  // Only a request: the change happens in the next frame, and that frame must close the dialog on
  // its way.
  RequestScene(kSceneMainMenu);
  KeyFrame({});
  EXPECT_EQ(app_->quit_dialog_request, 0);
  EXPECT_FALSE(IsPaused());
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_FALSE(app_->close_confirmed) << "closed as a no, whatever the cursor said";
  EXPECT_EQ(app_->scripted_window.close_posts(), 0);
  // The mark for a forced close must not outlast the close, or it could affect a dialog opened
  // later.
  EXPECT_FALSE(GetPauseBlock().forced_close);
  EXPECT_EQ(GetCurrentScene(), kSceneMainMenu);
  // Without an open dialog the scene change leaves the request alone.
  app_->quit_dialog_request = 0;
  // Called directly with no dialog open, where it must change neither the request nor the forced
  // close mark.
  CloseQuitDialogOnSceneChange();
  EXPECT_EQ(app_->quit_dialog_request, 0);
  EXPECT_FALSE(GetPauseBlock().forced_close);
}

// Alt+F4 reaches the game only as a key, which the pause menu keeps to
// itself; the window's close opens the dialog over the menu, and "no" goes
// back to it.
TEST_F(QuitDialogTest, OverThePauseMenuOnlyTheWindowsCloseOpensTheDialog) {
  struct Case {
    const char* asked_by;
    bool over_pause;
    int request_after;
  };
  // Both cases ask with request 1, and only over_pause differs. Without it the request falls back
  // to 0 and the menu stays; with it the dialog opens. The flag is used up either way.
  for (const Case c : {Case{"Alt+F4", false, 0}, Case{"the window's close", true, 2}}) {
    StartStage();
    KeyFrame({dik::kTab});
    KeyFrame({}, {dik::kTab});
    ASSERT_TRUE(IsPaused());
    app_->quit_dialog_request = 1;
    app_->quit_dialog_over_pause = c.over_pause;
    KeyFrame({});
    EXPECT_EQ(app_->quit_dialog_request, c.request_after) << c.asked_by;
    EXPECT_TRUE(IsPaused()) << c.asked_by;
    EXPECT_FALSE(app_->quit_dialog_over_pause) << c.asked_by;
  }
  // Relies on the last case having left its dialog open: the pause menu and the dialog above it
  // make two states.
  EXPECT_EQ(GetGameStateDepth(), 2);

  KeyFrame({dik::kReturn}, {dik::kReturn});  // "no"
  EXPECT_EQ(app_->quit_dialog_request, 0);
  EXPECT_TRUE(IsPaused()) << "back to the pause menu";
  EXPECT_EQ(GetGameStateDepth(), 1);
  EXPECT_TRUE(GetPauseBlock().menu_owner[0]);
  // One more frame without keys, in case the Return that said no were handed on late to the menu,
  // whose cursor on continue would resume the game.
  KeyFrame({});
  EXPECT_TRUE(IsPaused()) << "the key that answered the dialog does not close the menu";
  EXPECT_EQ(GetCurrentScene(), kSceneStagePlay);

  // Asked again, "yes" leaves the stage and closes the window.
  app_->quit_dialog_request = 1;
  // Needed again, because the earlier request used the flag up; a bare request would be dropped
  // over the menu.
  app_->quit_dialog_over_pause = true;
  KeyFrame({});
  Tap(dik::kUp);
  KeyFrame({dik::kReturn}, {dik::kReturn});
  EXPECT_TRUE(app_->close_confirmed);
  EXPECT_EQ(app_->scripted_window.close_posts(), 1);
  // As outside the menu, the scene change asked for by yes takes effect one frame later.
  KeyFrame({});
  EXPECT_EQ(GetCurrentScene(), kSceneMainMenu);
}

TEST_F(QuitDialogTest, TheDialogAndItsPulsingCursorBarAreDrawnFromThePauseTextures) {
  // The pause textures are read from the data folder, so it points at the test data while they
  // load and is put back at the end.
  const std::filesystem::path previous = platform::GetDataFolder();
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  LoadPauseTextures();
  ASSERT_NE(GetPauseTexture(kPauseSpriteQuitDialog), nullptr);
  OpenDialog();
  draws_.Clear();
  // Called directly, so that the list holds one step's drawing: the dialog first, then the cursor
  // bar, which lies nearer at z 8e-06.
  StepQuitDialog();
  std::vector<std::string> lines = draws_.Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "PutSpriteDef 512x128 anchor 10 at 420,240 z 9e-06 scale 1x1 alpha 1 queued");
  EXPECT_TRUE(lines[1].starts_with("PutSpriteDef 256x32 anchor 6 at 336,261 z 8e-06 scale 1x1 alpha "))
      << lines[1];
  // The bar's alpha follows the dialog's own counter: (sin(c x 1024) + 1) / 2.
  GetPauseBlock().quit_dialog_pulse = 16;  // a quarter turn
  GetPauseBlock().quit_dialog_cursor = kAnswerYes;
  StepQuitDialog();
  lines = draws_.Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "PutSpriteDef 256x32 anchor 6 at 336,233 z 8e-06 scale 1x1 alpha 1 queued");
  // The step draws with the counter as it stands and then adds one: the full alpha above belongs
  // to 16, not 17.
  EXPECT_EQ(GetPauseBlock().quit_dialog_pulse, 17u);
  ReleasePauseTextures();
  platform::SetDataFolder(previous);
}

}  // namespace
}  // namespace kwal
