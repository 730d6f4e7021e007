// The quick battle selection: the games and their drills, the first game
// from the remembered one, the slide or the switch at once, the play-style
// panel, the two-step start with its hand-over (one player or two), and the
// cancel one level at a time, driven by pad and key presses through an
// opener that keeps the selection screens' opener contract.
#include <gtest/gtest.h>

#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "frontend/mode_select/gm_quick_battle_class.h"
#include "frontend/popup_fixture.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/sound_ids.h"
#include "gamestate/sound_sink.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "platform/input/dik_codes.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

// Twenty fade steps and the frame that ends the fade. Open() runs one frame more, since the opener
// spends its first one creating the screen.
constexpr int kFadeFrames = 21;

// Whether the music runs, as the screen starts and stops it.
class MusicLog final : public SoundSink {
 public:
  // The track number is dropped: the tests ask only whether music runs.
  void StartBgm(int) override { playing = true; }
  void StopBgm() override { playing = false; }
  bool IsBgmPlaying() override { return playing; }
  bool playing = false;
};

// Owns one screen for its whole life: the first frame creates it and fades it in, later frames
// poll its result, and a result closes it.
class QuickBattleOpener : public virtual SystemTask2 {
 public:
  QuickBattleOpener() { AddState(this, &QuickBattleOpener::Ctrl, 0, "&QuickBattleOpener::Ctrl", this); }
  void Ctrl() {
    // Without `closed`, the null pointer left by the closing would open a second screen in the
    // next frame.
    if (screen == nullptr && !closed) {
      screen = SpawnTask<GmQuickBattleClass>();
      if (screen != nullptr) screen->FadeIn();
      return;
    }
    if (screen == nullptr || screen->GetResult() == kModeNoResult) return;
    result = screen->GetResult();
    // The result is read first, then the fade-out starts, then the deletion that ends the task
    // along with that fade. The pointer is dropped at once because the screen destroys itself
    // later.
    screen->FadeOut();
    screen->StartDelete();
    screen = nullptr;
    closed = true;
  }
  GmQuickBattleClass* screen = nullptr;
  bool closed = false;
  std::int16_t result = kModeNoResult;
};

class QuickBattleSelectionTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InstallRecordServices();
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    ClearGameVars();
    RequestScene(-1);
    SetCloneEnabled(false);
    SetCloneActive(false);
    // Lives 2 and state 9 are marks on side 1: a versus start overwrites them with 5 and 0, single
    // play must leave them as they are.
    GetSideRecord(1).lives = 2;
    SetSidePlayState(1, 9);
    SetSoundSink(&music_);
  }
  void TearDown() override {
    // The sink points into this fixture, so it is taken out before the fixture goes.
    SetSoundSink(nullptr);
    // The textures go before the base TearDown stops the recording device they were loaded on.
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    RequestScene(-1);
    ClearStartPress();
    ClearGameVars();
    RemoveRecordServices();
    SelectGuestDefaults();
    SetCloneEnabled(false);
    SetSidePlayState(1, 9);
  }
  QuickBattleOpener* Open() {
    auto* opener = Create<QuickBattleOpener>();
    Frames(kFadeFrames + 1);
    return opener;
  }
  MusicLog music_;
};

TEST(QuickBattleRulesTest, GamesPlayTheirDrillsAndAStrangeRememberedGameStartsAtTheFirst) {
  const int drills[] = {0, 7, 8, 9, 11};
  for (int game = 0; game < 5; ++game) EXPECT_EQ(QuickBattleDrill(game), drills[game]);
  EXPECT_EQ(QuickBattleDrill(5), -1);
  EXPECT_EQ(QuickBattleDrill(-1), -1);
  const struct {
    std::int32_t remembered;
    std::int16_t first;
  } kCases[] = {{-1, 0}, {0, 0}, {4, 4}, {5, 0}, {127, 0}, {0x103, 3}, {0x180, 0}};
  // Only the low byte of the remembered value counts: 0x103 gives 3, while 0x180 gives 0x80, which
  // lies outside 0 to 4 and falls back to game 0, as 5 and 127 do.
  for (const auto& c : kCases) EXPECT_EQ(QuickBattleFirstGame(c.remembered), c.first) << c.remembered;
}

TEST_F(QuickBattleSelectionTest, TwoPlayerVersusStartsTheGamesDrillWithBothSidesPrepared) {
  // Set before Open(), because the screen takes its first game from this variable.
  SetGameVar(kQuickBattleVar, 1);
  QuickBattleOpener* opener = Open();
  GmQuickBattleClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->game, 1);
  EXPECT_EQ(screen->play_style, kQuickBattleVersus);
  EXPECT_TRUE(IsBgmTrackPlaying());
  // The arrow key together with the pad's move brings the slide; the pad alone would switch at
  // once.
  Frame(menu_pad::kRight, platform::dik::kRight);
  EXPECT_EQ(screen->sub_state, kQuickBattleSlideToNext);
  Frames(22);
  EXPECT_EQ(screen->sub_state, kQuickBattleList);
  EXPECT_EQ(screen->game, 2);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kQuickBattleConfirm);
  // Entering the confirm step stops the list's music; cancelling back starts it again.
  EXPECT_FALSE(IsBgmTrackPlaying());
  Frame();
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kQuickBattleStarting);
  EXPECT_EQ(GetGameVar(kQuickBattleVar), 2);
  // The stage is 20 plus the game's drill: game 2 plays drill 8, so 28.
  EXPECT_EQ(GetStageNumber(), 28);
  // Enabled but not active is how a second side played by a person is told from one played by a
  // clone.
  EXPECT_TRUE(IsCloneEnabled());
  EXPECT_FALSE(IsCloneActive()) << "the second side is a player";
  EXPECT_EQ(GetCreditStateRecord().counters[0], 3u);
  EXPECT_EQ(GetModeStageValues().mode_difficulty, 1);
  EXPECT_EQ(GetSideRecord(0).lives, 5);
  EXPECT_EQ(GetSideRecord(1).lives, 5);
  EXPECT_EQ(GetSidePlayState(1), 0);
  EXPECT_EQ(GetPendingSceneRequest(), 10);
}

TEST_F(QuickBattleSelectionTest, ThePanelChoosesSinglePlayWhichLeavesSideOneAlone) {
  QuickBattleOpener* opener = Open();
  GmQuickBattleClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  // Emptied so that the count below covers the space press alone.
  input_.sounds.clear();
  Frame(0, platform::dik::kSpace);
  EXPECT_EQ(screen->panel_open, 1);
  EXPECT_EQ(input_.SoundCount(27), 1);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->style_row, kQuickBattleSingle);
  EXPECT_EQ(screen->play_style, kQuickBattleVersus) << "only decide takes the row";
  EXPECT_EQ(screen->game, 0) << "the panel holds the carousel";
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->panel_open, 0);
  EXPECT_EQ(screen->play_style, kQuickBattleSingle);
  EXPECT_EQ(screen->sub_state, kQuickBattleList) << "the panel's decide is not the screen's";
  // Closing without a change keeps the style.
  Frame(0, platform::dik::kSpace);
  // Moves the row back to versus, so that escape has a change to throw away.
  Frame(menu_pad::kDown);
  Frame(0, platform::dik::kEscape);
  EXPECT_EQ(screen->panel_open, 0);
  EXPECT_EQ(screen->play_style, kQuickBattleSingle);
  // The first decide goes from the list to the confirm step, the second starts the game.
  Frame(menu_pad::kDecide);
  Frame(menu_pad::kDecide);
  // Game 0 plays drill 0, so the stage is 20 + 0.
  EXPECT_EQ(GetStageNumber(), 20);
  EXPECT_FALSE(IsCloneEnabled());
  // Still the marks from SetUp: single play did not prepare side 1.
  EXPECT_EQ(GetSideRecord(1).lives, 2);
  EXPECT_EQ(GetSidePlayState(1), 9);
}

TEST_F(QuickBattleSelectionTest, AMoveWithoutAnArrowKeySwitchesAtOnce) {
  QuickBattleOpener* opener = Open();
  GmQuickBattleClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  Frame(menu_pad::kLeft);
  EXPECT_EQ(screen->sub_state, kQuickBattleList);
  EXPECT_EQ(screen->busy, 0);
  // Left from game 0 wraps round to the last of the five.
  EXPECT_EQ(screen->game, 4);
}

TEST_F(QuickBattleSelectionTest, CancelStepsBackOneLevelAtATime) {
  SetGameVar(kQuickBattleVar, 3);
  QuickBattleOpener* opener = Open();
  GmQuickBattleClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kQuickBattleConfirm);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->sub_state, kQuickBattleList);
  EXPECT_TRUE(IsBgmTrackPlaying()) << "the list's music again";
  // The confirm step's lock on the carousel is released again.
  EXPECT_EQ(screen->cursor.rowsLocked, 0);
  Frame();
  Frame(menu_pad::kCancel);
  // One more frame lets the opener read the result and close the screen.
  Frame();
  EXPECT_EQ(opener->result, kModeCancelled);
  // The remembered game 3 is forgotten, and no scene is requested.
  EXPECT_EQ(GetGameVar(kQuickBattleVar), -1);
  EXPECT_EQ(GetPendingSceneRequest(), -1);
}

}  // namespace
}  // namespace kwal
