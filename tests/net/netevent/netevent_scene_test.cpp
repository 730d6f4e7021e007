// The network event entrance against the loopback event server (HTTPS, the
// certificate checked), with the page window recorded: the checks, the
// buttons and messages of each status, the prize winner's prize page, the
// refusals and failures, and the way back to the profile mode select.
#include "net/netevent/netevent_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "gamestate/game_record.h"
#include "gamestate/network_identity.h"
#include "gamestate/stage_number.h"
#include "net/clone_data_net_window.h"
#include "net/event_server_fixture.h"
#include "net/loopback_event_server_fixture.h"
#include "net/netevent/netevent_texts.h"
#include "net/web/web_browser.h"
#include "platform/game_path.h"
#include "profile/dialogs/message_dialogs.h"
#include "support/game_record_scope.h"

namespace kwal {
namespace {

constexpr int kModeSelect = 26;

// Joins the screen under test to events_, which answers its requests, and to pages_, which notes
// page window calls in place of a browser. list_ holds the running screen; a test that starts
// several must kill each list and set it to null, because TearDown kills whatever is left.
class NeteventSceneTest : public test::EventServerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client_started);
    MallocInit();
    platform::SetDataFolder(KWAL_TEST_DATA_DIR);
    // The requests carry the installation's network key from the record.
    loadUserData(user.path(), {});
    // Written after the load, so the known key stands whatever the load brings.
    std::memcpy(GetIdentityField2(), "ABCDEFGH12345678", kIdentityField2Size);
    SetWebBrowserBackend(&pages_);
    g_event_server_offline = false;
    // Walk stops at any request of 0 or more, so one left from an earlier test would end it on the
    // first frame.
    RequestScene(-1);
    SetAnswer([this](const testing::LoopbackRequest& request) { return events_.Answer(request); });
  }
  void TearDown() override {
    // The screen goes before the recorder is taken away, because ending it still sends "close" to
    // the page window.
    if (list_ != nullptr) KillTaskList(list_);
    list_ = nullptr;
    SetWebBrowserBackend(nullptr);
    g_event_server_offline = false;
    RequestScene(-1);
  }
  // The task is handed out through a static because the list callback captures nothing. It is
  // cleared first, so a failed creation gives null and not the task of an earlier call.
  neteventMainCtrlTask* Start() {
    static neteventMainCtrlTask* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK* head) {
      made = CreateTask<neteventMainCtrlTask>(head, head->prev, head);
    });
    return made;
  }
  // Frames until the screen waits for the player (its menu or a message)
  // or has asked for a scene; failing network windows are confirmed.
  void Walk(neteventMainCtrlTask& screen) {
    // Each turn runs one frame and then sleeps a millisecond to give the requests time to be
    // answered, so the limit is at least five seconds.
    for (int frame = 0; frame < 5000; ++frame) {
      RunTaskList(list_);
      if (screen.netWindow != nullptr && screen.netWindow->subState == kNetWindowFailed) {
        screen.netWindow->OnDecide();
      }
      // Read after OnDecide, so a state changed by confirming the window is seen in the same turn.
      const std::int32_t state = screen.state;
      if (state == kNeteventMenu || state == kNeteventMessage || state == kNeteventPrizeMenu ||
          GetPendingSceneRequest() >= 0) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // This failure does not stop the test, so the tests check the state themselves after walking.
    ADD_FAILURE() << "the screen never waited; state " << screen.state;
  }
  // Calls the cursor's handler directly, without input or a frame. What the handler does itself
  // shows at once; what the screen does in reply to a new state needs another frame.
  void Decide(neteventMainCtrlTask& screen, std::int32_t row) {
    screen.cursor.row = row;
    ASSERT_NE(screen.cursor.decide, nullptr);
    screen.cursor.decide(screen.cursor, 0, screen.cursor.decideData);
  }
  // Builds the entry expected in pages_.calls when a page is opened: the word "open", a space and
  // the full address, with the port the test server runs on.
  std::string Page(const std::string& page, const std::string& code) const {
    return "open https://127.0.0.1:" + std::to_string(server.port()) + "/event/" + page + "?EventCode=" + code;
  }

  testing::GameRecordScope record_;
  test::LoopbackEventServer events_;
  RecordingWebBrowser pages_;
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(NeteventSceneTest, EachStatusShowsTheEventPageAndItsButton) {
  struct Case {
    int status;
  };
  // The prize code differs from each event code, so no case is a winner and the menu keeps a
  // single row.
  const Case cases[] = {{0}, {1}, {2}, {3}, {4}};
  for (const Case& c : cases) {
    pages_.calls.clear();
    RequestScene(-1);
    events_.set_event("EVT0000" + std::to_string(c.status), c.status, "NOPRIZE1");
    neteventMainCtrlTask* screen = Start();
    ASSERT_NE(screen, nullptr);
    Walk(*screen);
    ASSERT_EQ(screen->state, kNeteventMenu) << c.status;
    EXPECT_EQ(screen->eventStatus, c.status);
    EXPECT_EQ(screen->prizeWinner, 0);
    EXPECT_EQ(screen->cursor.rowCount, 1);
    EXPECT_EQ(screen->messageWindow, nullptr);
    EXPECT_EQ(pages_.calls, (std::vector<std::string>{Page("eventtest.php", "EVT0000" + std::to_string(c.status))}));
    // Starting from 0 shows whether the decision set the stage: status 0 must change it, the
    // others must leave it alone.
    SetStageNumber(0);
    Decide(*screen, 0);
    // The stage play's scene is asked for through the record services, which
    // the game wires (its walk test goes there).
    if (c.status == 0) {
      EXPECT_EQ(GetStageNumber(), kNeteventStage);
    } else {
      EXPECT_EQ(GetPendingSceneRequest(), kModeSelect) << c.status;
      EXPECT_EQ(GetStageNumber(), 0);
    }
    KillTaskList(list_);
    list_ = nullptr;
    EXPECT_EQ(pages_.calls.back(), "close");
  }
}

TEST_F(NeteventSceneTest, APrizeWinnerGetsThePrizePageAndTheCheckRunsAgain) {
  // Event code and prize code are equal, which makes the player a winner and adds the second row.
  events_.set_event("WIN00001", 0, "WIN00001");
  neteventMainCtrlTask* screen = Start();
  Walk(*screen);
  ASSERT_EQ(screen->state, kNeteventMenu);
  EXPECT_EQ(screen->prizeWinner, 1);
  EXPECT_EQ(screen->cursor.rowCount, 2);
  Decide(*screen, 1);
  Walk(*screen);
  ASSERT_EQ(screen->state, kNeteventPrizeMenu);
  const std::string prize = Page("prize.php", "WIN00001");
  // substr(4) drops "open" but keeps the space, so the expected call is "navigate" with the same
  // address: the open window is led to the prize page.
  EXPECT_EQ(pages_.calls.back(), "navigate" + prize.substr(4));
  Decide(*screen, 0);  // the prize page's decide
  EXPECT_EQ(screen->state, kNeteventAskPrize);
  Walk(*screen);
  EXPECT_EQ(screen->state, kNeteventMenu);
  // One prize check came from the first walk and one from the return out of the prize page.
  EXPECT_EQ(events_.FormsTo("/interface/pzwn-ch/").size(), 2u);
  EXPECT_EQ(pages_.calls.back(), Page("eventtest.php", "WIN00001"));
  SetStageNumber(0);
  Decide(*screen, 0);
  EXPECT_EQ(GetStageNumber(), kNeteventStage);
}

TEST_F(NeteventSceneTest, ARefusedWinnersStartAsksForTheModeSelect) {
  events_.set_event("WIN00002", 2, "WIN00002");
  neteventMainCtrlTask* screen = Start();
  Walk(*screen);
  ASSERT_EQ(screen->cursor.rowCount, 2);
  Decide(*screen, 0);
  // The decision only changes the state here; the scene is asked for on the next frame, unlike the
  // one-row menu, where the decision asks for it directly.
  EXPECT_EQ(screen->state, kNeteventCannotPlay);
  RunTaskList(list_);
  EXPECT_EQ(GetPendingSceneRequest(), kModeSelect);
}

TEST_F(NeteventSceneTest, FailuresShowTheirMessageThenLeadBack) {
  struct Case {
    const char* name;
    bool offline;
    test::EventRefusal refusal;
    std::string code;
    int status;
    const char* message;  // null: straight back to the mode select
  };
  // "EVT01" has five characters where the accepted codes have eight, and "EVT-0001" has eight but
  // with a dash. Both end in the offline message although the server answers with code 0. For a
  // refused prize check the status decides: 3 shows a message, 0 leads straight back.
  const Case cases[] = {
      {"offline", true, test::EventRefusal::kNone, "EVT00001", 0, kNeteventTexts[kNeteventOffline]},
      {"the server check refused", false, test::EventRefusal::kServerCheck, "EVT00001", 0,
       kNeteventTexts[kNeteventOffline]},
      {"the event information refused", false, test::EventRefusal::kEventInfo, "EVT00001", 0,
       kNeteventTexts[kNeteventOffline]},
      {"a short code", false, test::EventRefusal::kNone, "EVT01", 0, kNeteventTexts[kNeteventOffline]},
      {"a code with other characters", false, test::EventRefusal::kNone, "EVT-0001", 0,
       kNeteventTexts[kNeteventOffline]},
      {"the prize check refused, status 3", false, test::EventRefusal::kPrizeCheck, "EVT00001", 3,
       kNeteventTexts[7]},
      {"the prize check refused, status 0", false, test::EventRefusal::kPrizeCheck, "EVT00001", 0, nullptr},
  };
  for (const Case& c : cases) {
    pages_.calls.clear();
    RequestScene(-1);
    g_event_server_offline = c.offline;
    events_.set_refusal(c.refusal);
    events_.set_event(c.code, c.status, "NOPRIZE1");
    neteventMainCtrlTask* screen = Start();
    Walk(*screen);
    // No failure may open the event page, not even one found after the event information has
    // arrived.
    EXPECT_TRUE(pages_.calls.empty()) << c.name;
    if (c.message == nullptr) {
      EXPECT_EQ(GetPendingSceneRequest(), kModeSelect) << c.name;
    } else {
      ASSERT_EQ(screen->state, kNeteventMessage) << c.name;
      ASSERT_NE(screen->messageWindow, nullptr) << c.name;
      EXPECT_EQ(screen->messageWindow->text, c.message) << c.name;
      // Stands in for the player closing the message; the screen picks the result up on the next
      // frame.
      screen->messageWindow->result = 0;
      RunTaskList(list_);
      EXPECT_EQ(screen->state, kNeteventMenu) << c.name;
      EXPECT_EQ(screen->cursor.rowCount, 1) << c.name;
      // With one row and no cancel handler, deciding that row is the way out of this menu.
      EXPECT_EQ(screen->cursor.cancel, nullptr) << c.name;
      Decide(*screen, 0);
      RunTaskList(list_);
      EXPECT_EQ(GetPendingSceneRequest(), kModeSelect) << c.name;
    }
    // Start overwrites list_, so the old screen has to be ended before the next case.
    KillTaskList(list_);
    list_ = nullptr;
  }
  events_.set_refusal(test::EventRefusal::kNone);
}

}  // namespace
}  // namespace kwal
