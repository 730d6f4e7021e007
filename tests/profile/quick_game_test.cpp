// The quick game menu: where it starts by game variables 1 to 3, the quick
// story and quick battle selections it opens and hosts, and its cancel to
// the main menu.
#include <gtest/gtest.h>

#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "frontend/mode_select/gm_quick_battle_class.h"
#include "frontend/mode_select/gm_quick_story_class.h"
#include "frontend/popup_fixture.h"
#include "gamestate/game_vars.h"
#include "modes/story/story_results.h"
#include "profile/quick_game/quick_game_scene.h"

namespace kwal {
namespace {

// Runs the quick game menu as a task and checks how game variables decide its starting item and
// whether a selection screen opens over it. The menu hosts that selection: deciding marks it, a
// later frame creates it, and its cancel clears both the pointer and the variable that would
// reopen it. Start creates the screen without running a frame, so it shows the state set up at
// creation. Enter adds the fade-in, after which the menu takes input and a remembered selection is
// open.
class QuickGameTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    RequestScene(-1);
    // Absent variables make each test begin as a first visit; a test sets those it needs before
    // creating the screen, which reads them as it is made.
    for (std::int32_t var : {kQuickItemVar, kQuickStoryChapterVar, kQuickBattleGameVar}) {
      SetGameVar(var, kGameVarAbsent);
    }
  }
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    RequestScene(-1);
  }
  // The screen made as the scene makes it, by its list's creation, so that
  // the selection screens it opens join the list.
  playerQuickGameCtrlTask* Start() {
    // The table test starts a screen for each of its rows, so the list of the row before is killed
    // first.
    KillTaskList(list_);
    static playerQuickGameCtrlTask* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(
        list_, [](SYSTEM_TASK* head) { made = CreateTask<playerQuickGameCtrlTask>(head, head->prev, head); });
    return made;
  }
  // Started and faded in.
  playerQuickGameCtrlTask* Enter() {
    auto* screen = Start();
    Frames(21);
    return screen;
  }
};

TEST_F(QuickGameTest, TheScreenStartsByTheGameVariables) {
  struct Case {
    const char* name;
    std::int32_t item_var;
    std::int32_t story_var;
    std::int32_t battle_var;
    std::int32_t item;
    std::int32_t selection;
  };
  // The item and the selection are decided separately. In the last row item variable 1 puts the
  // cursor on the quick battle, yet the story variable is looked at first and opens the story
  // selection.
  const Case cases[] = {
      {"first visit", -1, -1, -1, kQuickStoryItem, kQuickNoSelection},
      {"remembered item", 1, -1, -1, kQuickBattleItem, kQuickNoSelection},
      {"back from a quick story", 0, 0, -1, kQuickStoryItem, kQuickStorySelection},
      {"back from a quick battle", 1, -1, 2, kQuickBattleItem, kQuickBattleSelection},
      {"both set: the story wins", 1, 1, 2, kQuickBattleItem, kQuickStorySelection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetGameVar(kQuickItemVar, c.item_var);
    SetGameVar(kQuickStoryChapterVar, c.story_var);
    SetGameVar(kQuickBattleGameVar, c.battle_var);
    auto* screen = Start();
    EXPECT_EQ(screen->item, c.item);
    EXPECT_EQ(screen->cursor.row, c.item);
    EXPECT_EQ(screen->selection, c.selection);
    // No frame has run yet, so a remembered selection is still waiting to be created.
    EXPECT_EQ(screen->selection_pending, c.selection == kQuickNoSelection ? 0 : 1);
    EXPECT_EQ(GetGameVar(kQuickItemVar), c.item_var < 0 ? 0 : c.item_var) << "a first visit stores item 0";
  }
}

TEST_F(QuickGameTest, EnteringClearsTheResultsOfTheLastStoryRun) {
  GetStoryChapterResult(0, 2).stats.played = 1;
  // Creation alone clears the results; no frame runs before the check.
  Start();
  EXPECT_EQ(GetStoryChapterResult(0, 2).stats.played, 0);
}

TEST_F(QuickGameTest, DecidingOnQuickStoryOpensItsSelectionAndItsCancelBringsTheMenuBack) {
  auto* screen = Enter();
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->selection, kQuickStorySelection);
  EXPECT_EQ(GetGameVar(kQuickItemVar), kQuickStoryItem);
  // Deciding only records the choice; the selection screen is created in the following frame.
  Frame();
  ASSERT_NE(screen->story_screen, nullptr);
  EXPECT_EQ(Alive<GmQuickStoryClass>(), 1);
  // The selection fades in before it listens, so the cancel waits 25 frames.
  Frames(25);
  Frame(menu_pad::kCancel);
  Frame();
  // The menu lets go of the selection at once, while its task lives on to fade out. That is why
  // the count of living tasks is checked 25 frames later.
  EXPECT_EQ(screen->story_screen, nullptr);
  EXPECT_EQ(screen->selection, kQuickNoSelection);
  EXPECT_EQ(GetGameVar(kQuickStoryChapterVar), -1);
  Frames(25);
  EXPECT_EQ(Alive<GmQuickStoryClass>(), 0) << "the selection faded out and ended";
  // The menu takes input again.
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->item, kQuickBattleItem);
}

TEST_F(QuickGameTest, BackFromAQuickStoryItsSelectionIsOpenWithoutTheMenu) {
  SetGameVar(kQuickStoryChapterVar, 1);
  auto* screen = Enter();
  EXPECT_NE(screen->story_screen, nullptr);
  EXPECT_EQ(Alive<GmQuickStoryClass>(), 1);
}

TEST_F(QuickGameTest, DecidingOnQuickBattleOpensItsSelectionAndItsCancelBringsTheMenuBack) {
  auto* screen = Enter();
  // Moving to the quick battle has no slide to wait for, so the decision can follow in the very
  // next frame.
  Frame(menu_pad::kRight);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->selection, kQuickBattleSelection);
  EXPECT_EQ(GetGameVar(kQuickItemVar), kQuickBattleItem);
  Frame();
  ASSERT_NE(screen->battle_screen, nullptr);
  EXPECT_EQ(Alive<GmQuickBattleClass>(), 1);
  Frames(25);
  Frame(menu_pad::kCancel);
  Frame();
  EXPECT_EQ(screen->battle_screen, nullptr);
  EXPECT_EQ(screen->selection, kQuickNoSelection);
  EXPECT_EQ(GetGameVar(kQuickBattleGameVar), -1);
  Frames(25);
  EXPECT_EQ(Alive<GmQuickBattleClass>(), 0) << "the selection faded out and ended";
}

TEST_F(QuickGameTest, BackFromAQuickBattleItsSelectionIsOpenOnTheSameGame) {
  // The variable holds the game itself, not just a flag: 3 must come back as the selection's game.
  SetGameVar(kQuickBattleGameVar, 3);
  auto* screen = Enter();
  ASSERT_NE(screen->battle_screen, nullptr);
  EXPECT_EQ(screen->battle_screen->game, 3);
}

TEST_F(QuickGameTest, CancelForgetsTheItemAndFadesToTheMainMenu) {
  SetGameVar(kQuickItemVar, 1);
  auto* screen = Enter();
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->leaving, 1);
  // The item is forgotten as soon as cancel is pressed, before the fade ends, so the next visit
  // starts on item 0.
  EXPECT_EQ(GetGameVar(kQuickItemVar), -1);
  // Counting the cancel's own frame, 20 frames have run here without a request. Two more bring
  // scene 2, so the request falls in frame 21 or 22.
  Frames(19);
  EXPECT_EQ(GetPendingSceneRequest(), -1) << "still darkening";
  Frames(2);
  EXPECT_EQ(GetPendingSceneRequest(), 2);
}

}  // namespace
}  // namespace kwal
