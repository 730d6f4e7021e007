// The personal information hub: its drums' rotations, the pages it opens
// and closes, its way back to the profile mode select and its start-up
// wait on the server check.
#include <gtest/gtest.h>

#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/network_jobs.h"
#include "frontend/popup_fixture.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "platform/input/dik_codes.h"
#include "profile/info/player_info_scene.h"
#include "game/wiring/net_wiring.h"
#include "net/clone/clone_data_main.h"
#include "profile/info/clone_data_entry.h"
#include "profile/record/record_pages.h"
#include "profile/status/status_item_change.h"
#include "profile/status/status_player_data.h"
#include "support/game_record_scope.h"

namespace kwal {
namespace {

TEST(InfoRotationTest, TheKeyOrElseTheChangeOfIndexPicksTheRotation) {
  struct Case {
    std::uint32_t key;
    int before;
    int after;
    int count;
    int rotation;
  };
  const Case cases[] = {
      {platform::dik::kUp, 2, 1, 4, kInfoStatusBack},
      {platform::dik::kF, 2, 1, 4, kInfoStatusBack},
      {platform::dik::kDown, 2, 3, 4, kInfoStatusOn},
      {platform::dik::kJ, 2, 3, 4, kInfoStatusOn},
      // No direction key: one entry back, counting the wrap-around, is back.
      {0, 2, 1, 4, kInfoStatusBack},
      {0, 0, 3, 4, kInfoStatusBack},
      {0, 3, 0, 4, kInfoStatusOn},
      {platform::dik::kA, 1, 2, 4, kInfoStatusOn},
      {0, 0, 4, 5, kInfoStatusBack},
      {0, 4, 0, 5, kInfoStatusOn},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InfoRotationFor(c.key, c.before, c.after, c.count, kInfoStatusBack, kInfoStatusOn), c.rotation)
        << c.key << ": " << c.before << " -> " << c.after << " of " << c.count;
  }
}

class PlayerInfoTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    RequestScene(-1);
    GetPlayerData(0).in_use = 1;
    SelectPlayerSlot(0);
  }
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    SetNetworkJobCalls({});
    SetCloneDataMenuMaker(nullptr);
    RequestScene(-1);
  }
  // Made by the list's creation, as the scene makes it, so that its pages,
  // figure and navigator join the list.
  playerInfoCtrlTask* Start() {
    KillTaskList(list_);
    static playerInfoCtrlTask* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(
        list_, [](SYSTEM_TASK* head) { made = CreateTask<playerInfoCtrlTask>(head, head->prev, head); });
    return made;
  }
  playerInfoCtrlTask* Enter() {
    auto* screen = Start();
    Frames(25);  // the fade-in
    return screen;
  }
  testing::GameRecordScope record_;
};

TEST_F(PlayerInfoTest, StartsOnTheMainMenuWithTheDrumsOnTheirThirdPages) {
  auto* screen = Start();
  EXPECT_EQ(GetGameVar(kPersonalInfoRunningVar), 0);
  EXPECT_EQ(screen->step, kInfoMainMenu);
  EXPECT_EQ(screen->statusIndex, 2);
  EXPECT_EQ(screen->recordIndex, 2);
  EXPECT_NE(screen->figure, nullptr);
  EXPECT_NE(screen->naviWindow, nullptr);
  Frames(25);
  EXPECT_EQ(screen->netGate, 2) << "no job manager: idle, the server out of reach";
  Frame(menu_pad::kDown);
  EXPECT_EQ(screen->mainIndex, 1);
  Frame(menu_pad::kUp);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->mainIndex, 2) << "the main menu wraps";
}

TEST_F(PlayerInfoTest, TheStatusDrumWrapsAndRotatesForTwentyFramesIgnoringDecide) {
  auto* screen = Enter();
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->step, kInfoStatusMenu);
  EXPECT_EQ(screen->figure, nullptr);
  EXPECT_EQ(screen->naviWindow, nullptr);
  // Two entries up, with the up arrow's key: 2 -> 1 -> 0.
  for (int expected : {1, 0}) {
    input_.PressKey(platform::dik::kUp);
    Frame(menu_pad::kUp);
    EXPECT_EQ(screen->step, kInfoStatusBack);
    Frames(21);
    EXPECT_EQ(screen->step, kInfoStatusMenu);
    EXPECT_EQ(screen->statusIndex, expected);
  }
  // From 0 up wraps to 3; a pad move without a key rotates back all the same.
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->step, kInfoStatusBack);
  EXPECT_EQ(screen->targetIndex, 3);
  EXPECT_EQ(screen->rotating, 1);
  Frames(10);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->pageOpen, 0) << "decide does nothing while the drum turns";
  EXPECT_EQ(screen->statusIndex, 0);
  Frames(9);
  EXPECT_EQ(screen->step, kInfoStatusBack) << "20 frames of rotation";
  Frame();
  EXPECT_EQ(screen->step, kInfoStatusMenu);
  EXPECT_EQ(screen->statusIndex, 3);
  EXPECT_EQ(screen->rotating, 0);
  // Down from 3 wraps to 0 and rotates on.
  Frame(menu_pad::kDown);
  EXPECT_EQ(screen->step, kInfoStatusOn);
  Frames(21);
  EXPECT_EQ(screen->statusIndex, 0);
}

TEST_F(PlayerInfoTest, ADecidedPageOpensOverTheHubAndItsAnswerBringsTheDrumBack) {
  auto* screen = Enter();
  Frame(menu_pad::kDecide);
  EXPECT_GT(SpritesNamed("main_panel_change.dds"), 0) << "the drum shows the item change panel";
  Frame(menu_pad::kDecide);  // the item change page, the status drum's third
  EXPECT_EQ(screen->pageOpen, 1);
  Frame();
  ASSERT_NE(screen->statusPages[2], nullptr);
  EXPECT_EQ(Alive<StatusItemChangeClass>(), 1);
  Frames(20);
  EXPECT_EQ(SpritesNamed("main_panel_change.dds"), 0) << "the hub draws nothing under an open page";
  Frame(menu_pad::kCancel);  // the page answers
  Frames(2);
  EXPECT_EQ(screen->statusPages[2], nullptr);
  EXPECT_EQ(screen->pageOpen, 0);
  EXPECT_EQ(screen->step, kInfoStatusMenu);
  Frames(30);
  EXPECT_EQ(Alive<StatusItemChangeClass>(), 0) << "the page faded out and ended";
  // Cancel returns to the main menu with the figure and the entry's text.
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->step, kInfoMainMenu);
  EXPECT_NE(screen->figure, nullptr);
  EXPECT_NE(screen->naviWindow, nullptr);
}

TEST_F(PlayerInfoTest, TheRecordDrumOpensTheRecordPageInItsMiddle) {
  auto* screen = Enter();
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->step, kInfoRecordMenu);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->step, kInfoRecordBack);
  Frames(21);
  EXPECT_EQ(screen->recordIndex, 1);
  Frame(menu_pad::kDecide);
  Frame();
  ASSERT_NE(screen->recordPages[1], nullptr);
  EXPECT_EQ(Alive<RecordVsBossClass>(), 1);
}

// The game's own wiring makes the clone data menu; without it the entry
// would have nothing to open.
TEST_F(PlayerInfoTest, TheCloneDataEntryOpensTheCloneMenuUntilItAnswers) {
  InstallCloneDataMenu();
  auto* screen = Enter();
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->mainIndex, 2);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(input_.SoundCount(6), 0);
  EXPECT_EQ(screen->step, kInfoCloneStart);
  EXPECT_EQ(screen->figure, nullptr);
  Frame();
  EXPECT_EQ(screen->step, kInfoCloneRunning);
  ASSERT_NE(screen->cloneMenu, nullptr);
  Frames(3);
  EXPECT_EQ(Alive<CloneDataMainTask>(), 1);
  EXPECT_EQ(static_cast<CloneDataMainTask*>(screen->cloneMenu)->state, kCloneMainBrowsing)
      << "no job manager: browsing without the server";
  Frame(menu_pad::kCancel);  // the clone menu answers
  Frames(2);
  EXPECT_EQ(screen->cloneMenu, nullptr);
  EXPECT_EQ(screen->step, kInfoMainMenu);
  EXPECT_NE(screen->figure, nullptr);
  EXPECT_NE(screen->naviWindow, nullptr);
  Frames(2);
  EXPECT_EQ(Alive<CloneDataMainTask>(), 0);
  SetCloneDataMenuMaker(nullptr);
}

TEST_F(PlayerInfoTest, CancelFadesOutAndLeavesForTheProfileModeSelect) {
  auto* screen = Enter();
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->leaving, 1);
  EXPECT_EQ(screen->step, kInfoLeaving);
  Frames(18);
  EXPECT_EQ(GetGameVar(kPersonalInfoRunningVar), 0);
  EXPECT_EQ(GetPendingSceneRequest(), -1) << "not before the screen is black";
  Frames(5);
  EXPECT_EQ(GetGameVar(kPersonalInfoRunningVar), -1);
  EXPECT_EQ(GetPendingSceneRequest(), 26);
}

// The server check's outcome opens the gate: 1 when it succeeded, 2 when the
// manager is idle (offline, or no server).
TEST_F(PlayerInfoTest, TheServerChecksOutcomeOpensTheGate) {
  struct Cases {
    std::int32_t state;
    std::int32_t code;
    std::int32_t gate;
  };
  for (const Cases c : {Cases{kNetJobStateFinished, 0, 1}, Cases{kNetJobStateIdle, -1, 2}}) {
    SCOPED_TRACE(c.state);
    static std::int32_t state;
    static std::int32_t code;
    state = c.state;
    code = c.code;
    NetworkJobCalls calls;
    calls.state = [] { return state; };
    calls.result_code = [] { return code; };
    SetNetworkJobCalls(calls);
    auto* screen = Enter();
    EXPECT_EQ(screen->netGate, c.gate);
    Frame(menu_pad::kDown);
    EXPECT_EQ(screen->mainIndex, 1);
  }
}

// A check that ends with an error code holds the hub for the frame in which
// the manager reports it; the manager turns idle on its next step, and the
// hub then takes the server as out of reach and takes input.
TEST_F(PlayerInfoTest, AFailedServerCheckHoldsTheHubUntilTheManagerTurnsIdle) {
  static std::int32_t state;
  state = kNetJobStateFinished;
  NetworkJobCalls calls;
  calls.state = [] { return state; };
  calls.result_code = [] { return state == kNetJobStateFinished ? std::int32_t{7} : std::int32_t{-1}; };
  SetNetworkJobCalls(calls);
  auto* screen = Start();
  Frame();
  EXPECT_EQ(screen->netGate, 0) << "the frame in which the check failed";
  state = kNetJobStateIdle;
  Frame();
  EXPECT_EQ(screen->netGate, 2);
  Frames(25);
  Frame(menu_pad::kDown);
  EXPECT_EQ(screen->mainIndex, 1);
}

TEST_F(PlayerInfoTest, WhileTheServerCheckRunsTheHubWaits) {
  static std::int32_t state;
  state = 2;
  NetworkJobCalls calls;
  calls.state = [] { return state; };
  calls.result_code = [] { return std::int32_t{0}; };
  SetNetworkJobCalls(calls);
  auto* screen = Enter();
  Frame(menu_pad::kDown);
  EXPECT_EQ(screen->netGate, 0);
  EXPECT_EQ(screen->mainIndex, 0);
  state = kNetJobStateFinished;
  Frame();
  Frame(menu_pad::kDown);
  EXPECT_EQ(screen->netGate, 1);
  EXPECT_EQ(screen->mainIndex, 1);
}

}  // namespace
}  // namespace kwal
