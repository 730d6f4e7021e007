// The page panel against the loopback HTTPS server (the certificate and host
// checked): it shows the event page as text without what would run or load,
// and refuses other hosts, redirects, plain HTTP and untrusted servers.
#include "net/web/web_page_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "net/event_server_fixture.h"
#include "net/loopback_event_server_fixture.h"
#include "net/network_settings.h"
#include "net/web/web_browser.h"
#include "platform/game_path.h"
#include "platform/text_encoding.h"

namespace kwal {
namespace {

// Each test opens a panel as a task in its own list and drives it frame by frame with RunTaskList.
// The panel's address, the answers and the state that the tests compare all meet in the fixture:
// events_ answers for the server, and list_ owns the panel's task.
class WebPagePanelTest : public test::EventServerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client_started);
    // Comes before Open, which takes the list head from TaskAlloc.
    MallocInit();
    platform::SetDataFolder(KWAL_TEST_DATA_DIR);
    // With no backend set, the calls go to the panel itself; the last test puts a recorder in its
    // place.
    SetWebBrowserBackend(nullptr);
    // The tests read kShown or kFailed right after a single RunTaskList, so a page load has to be
    // over within the frame that polls it.
    SetWebPagesSettleWhenPolled(true);
    GameFlags = 0;
    // The handler keeps a pointer to this fixture, because events_ is a member.
    SetAnswer([this](const testing::LoopbackRequest& request) { return events_.Answer(request); });
  }
  void TearDown() override {
    // list_ is null if no panel was opened or the test has killed the list itself, so a list isn't
    // killed twice.
    if (list_ != nullptr) KillTaskList(list_);
    list_ = nullptr;
    SetWebPagesSettleWhenPolled(false);
    GameFlags = 0;
  }
  std::string Base() const { return "https://127.0.0.1:" + std::to_string(server.port()); }
  // A panel on `url`, after its first frame.
  WebBrowserTask* Open(const std::string& url) {
    // Static, because the lambda below captures nothing and still has to reach the address when
    // the list calls it.
    static std::string opened;
    opened = url;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK*) { OpenWebBrowser(opened); });
    // The first run is what calls OpenWebBrowser; before it there is no panel to return.
    RunTaskList(list_);
    return LivingWebBrowser();
  }
  // Looks within one line at a time, so text that the panel has wrapped over two lines is not
  // found. Keep the wanted texts short.
  bool Shows(const WebBrowserTask& panel, const std::string& utf8) const {
    const std::string wanted = platform::Utf8ToCp932(utf8);
    for (const std::string& line : panel.lines) {
      if (line.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  test::LoopbackEventServer events_;
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(WebPagePanelTest, ShowsTheEventPageAsTextWithoutScriptsImagesOrForms) {
  WebBrowserTask* panel = Open(Base() + "/event/eventtest.php?EventCode=AB12CD34");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->state, PanelState::kShown);
  EXPECT_TRUE(Shows(*panel, "ネットワークイベント & 大会"));
  EXPECT_TRUE(Shows(*panel, "参加は何度でもできます"));
  EXPECT_TRUE(Shows(*panel, "イベントコード: AB12CD34"));
  // Markers that stand in the page's script, form, image and style parts; one of them in the lines
  // means that a part which should be dropped came through.
  for (const char* dropped : {"SCRIPT-RAN", "FORM-TEXT", "FORM-FIELD", "IMAGE-ALT", "color"}) {
    EXPECT_FALSE(Shows(*panel, dropped)) << dropped;
  }
  EXPECT_NE(GameFlags & kGameFlagWebPageShown, 0u);
  EXPECT_EQ(OpenWebBrowserCount(), 1);

  // The new page is loaded by the next frame, in the same panel, so the pointer from Open stays in
  // use.
  NavigateWebBrowser(Base() + "/event/prize.php?EventCode=AB12CD34");
  RunTaskList(list_);
  EXPECT_EQ(panel->state, PanelState::kShown);
  EXPECT_TRUE(Shows(*panel, "当選登録を受け付けました。"));
  // Compares the whole list, so a page asked for twice or in another order fails too.
  EXPECT_EQ(events_.PagesAsked(), (std::vector<std::string>{"/event/eventtest.php?EventCode=AB12CD34",
                                                            "/event/prize.php?EventCode=AB12CD34"}));

  CloseWebBrowser();
  // The close is followed by two frames before the panel has to be gone and its flag cleared.
  RunTaskList(list_);
  RunTaskList(list_);
  EXPECT_EQ(LivingWebBrowser(), nullptr);
  EXPECT_EQ(OpenWebBrowserCount(), 0);
  EXPECT_EQ(GameFlags & kGameFlagWebPageShown, 0u);
  // Closing or navigating with no panel open does nothing.
  CloseWebBrowser();
  NavigateWebBrowser(Base() + "/event/prize.php");
}

TEST_F(WebPagePanelTest, RefusesOtherHostsRedirectsPlainHttpAndUntrustedServers) {
  struct Case {
    const char* name;
    std::string url;
    test::PageFault page_fault;
    testing::LoopbackFault fault;
    bool reaches_server;
  };
  const std::string page = "/event/eventtest.php?EventCode=AB12CD34";
  const Case cases[] = {
      {"another host", "https://localhost:" + std::to_string(server.port()) + page, test::PageFault::kNone,
       testing::LoopbackFault::kNone, false},
      {"plain http", "http://127.0.0.1:" + std::to_string(server.port()) + page, test::PageFault::kNone,
       testing::LoopbackFault::kNone, false},
      {"a redirect elsewhere", Base() + page, test::PageFault::kRedirectElsewhere, testing::LoopbackFault::kNone,
       true},
      {"a redirect to http", Base() + page, test::PageFault::kRedirectToHttp, testing::LoopbackFault::kNone, true},
      {"an untrusted certificate", Base() + page, test::PageFault::kNone,
       testing::LoopbackFault::kUntrustedCertificate, true},
  };
  for (const Case& c : cases) {
    events_.set_page_fault(c.page_fault);
    server.set_fault(c.fault);
    // The count runs on over the cases, so each case compares with its own starting value.
    const int before = server.connections();
    WebBrowserTask* panel = Open(c.url);
    ASSERT_NE(panel, nullptr) << c.name;
    EXPECT_EQ(panel->state, PanelState::kFailed) << c.name;
    // A refused page leaves none of its text behind.
    EXPECT_TRUE(panel->lines.empty()) << c.name;
    EXPECT_EQ(server.connections() > before, c.reaches_server) << c.name;
    // Still shown (with its message) until it is closed.
    EXPECT_NE(GameFlags & kGameFlagWebPageShown, 0u) << c.name;
    // Ends the panel without CloseWebBrowser, and its flag has to be cleared on this way out too.
    // Clearing list_ keeps TearDown from killing the list again.
    KillTaskList(list_);
    list_ = nullptr;
    EXPECT_EQ(GameFlags & kGameFlagWebPageShown, 0u) << c.name;
  }
  // The last case leaves the certificate fault set.
  server.set_fault(testing::LoopbackFault::kNone);
}

TEST_F(WebPagePanelTest, TheRecordingBackendTakesTheCallsInsteadOfThePanel) {
  RecordingWebBrowser recorder;
  SetWebBrowserBackend(&recorder);
  OpenWebBrowser("https://x/a");
  NavigateWebBrowser("https://x/b");
  RelayoutWebBrowsers();
  CloseWebBrowser();
  // The backend is a pointer to a local object, so it has to be taken out before the recorder goes
  // out of scope.
  SetWebBrowserBackend(nullptr);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"open https://x/a", "navigate https://x/b", "relayout", "close"}));
  // The calls went to the recorder alone; no panel task was made.
  EXPECT_EQ(LivingWebBrowser(), nullptr);
}

}  // namespace
}  // namespace kwal
