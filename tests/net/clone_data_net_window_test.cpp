// The network progress window over real requests to the loopback HTTPS
// server: what it shows while a request runs and after it ends, what it
// answers, and that closing it erases the request's result.
#include "net/clone_data_net_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "net/clone_data_net_window_texts.h"
#include "net/event_server_client.h"
#include "net/event_server_fixture.h"
#include "net/event_server_status.h"
#include "platform/game_path.h"

namespace kwal {
namespace {

using testing::LoopbackFault;
using testing::LoopbackReply;
using testing::LoopbackRequest;

EventServerRequest RequestTo(const std::string& path) {
  EventServerRequest request;
  request.path.assign(path.begin(), path.end());
  request.path.push_back(0);
  request.body.push_back(0);
  return request;
}

TEST(NetWindowSafeTextTest, KeepsCharactersDropsControlsAndBrokenPairsAndFitsTheScreen) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string kanji = "\x93\x6f";  // a two-byte character
  const Case cases[] = {
      {"refused", "refused"},
      {"a\r\nb\tc\x1b[2Jd\x7f", "abc[2Jd"},
      {kanji + "\x81", kanji},  // a lead byte at the end
      {"\x81\x0a"
       "x",
       "x"},                             // a lead byte before a control byte
      {std::string("ab\0cd", 5), "ab"},  // the text ends at its zero
      {"\xb1\xb2\x80\xfd", "\xb1\xb2"},  // half-width kana kept; 0x80, 0xFD are no characters
      {std::string(100, 'x'), std::string(kNetWindowTextMax, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NetWindowSafeText(reinterpret_cast<const std::uint8_t*>(c.in.data()), c.in.size()), c.out)
        << c.in;
  }
  // A two-byte character that would pass the limit is left out whole.
  std::string pairs = "x";
  for (int i = 0; i < 40; ++i) pairs += kanji;
  const std::string cut =
      NetWindowSafeText(reinterpret_cast<const std::uint8_t*>(pairs.data()), pairs.size());
  EXPECT_EQ(cut.size(), kNetWindowTextMax - 1);
  EXPECT_EQ(cut.substr(cut.size() - 2), kanji);
}

class NetWindowTest : public test::EventServerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client_started);
    MallocInit();
    platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
  }
  CloneDataNetWindowTask* Open(std::int32_t id) {
    if (list_ != nullptr) KillTaskList(list_);
    static CloneDataNetWindowTask* made;
    static std::int32_t request;
    made = nullptr;
    request = id;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK* head) {
      made = CreateTask<CloneDataNetWindowTask>(head, head->prev, head, request);
    });
    return made;
  }
  // Frames until the window leaves its waiting step.
  void RunUntilAnswered(CloneDataNetWindowTask* window) {
    for (int i = 0; i < 4000 && window->subState == kNetWindowPending; ++i) {
      RunTaskList(list_);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunTaskList(list_);
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(NetWindowTest, EachOutcomeShowsItsTextAndAnswers) {
  struct Case {
    const char* name;
    LoopbackFault fault;
    std::string body;
    std::int32_t timeout_ms;
    std::int32_t step;
    std::string shown;
  };
  const Case cases[] = {
      {"success", LoopbackFault::kNone, "0\tOK", 4000, kNetWindowDone, kNetWindowWaiting},
      {"refusal", LoopbackFault::kNone, "5\t\x93\x6f\x98\x5e\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1", 4000,
       kNetWindowFailed, "\x93\x6f\x98\x5e\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1"},
      {"a reply with control bytes", LoopbackFault::kNone, "7\tbad\r\n\x1b[31mday\x07", 4000,
       kNetWindowFailed, "bad[31mday"},
      {"time-out", LoopbackFault::kDelay, "0\tlate", 300, kNetWindowFailed,
       NetStatusMessage(kRequestTimedOut)},
      {"HTTP 500", LoopbackFault::kHttp500Html, "", 4000, kNetWindowFailed,
       NetStatusMessage(kRequestHttpRefused)},
      {"no TAB", LoopbackFault::kNoTab, "", 4000, kNetWindowFailed, NetStatusMessage(kRequestBadResponse)},
  };
  server.set_delay(std::chrono::seconds(3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.set_fault(c.fault);
    const std::string body = c.body;
    // The answer is held until the window was seen waiting: a quick server
    // could otherwise answer before the window opens.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    SetAnswer([body, released](const LoopbackRequest&) {
      released.wait();
      return LoopbackReply{200, body};
    });
    const std::int32_t id = NetEnqueueRequest(RequestTo("interface/svr-ch/"), c.timeout_ms, 1);
    CloneDataNetWindowTask* window = Open(id);
    EXPECT_EQ(window->shownMessage, kNetWindowWaiting);
    release.set_value();
    RunUntilAnswered(window);
    EXPECT_EQ(window->subState, c.step);
    EXPECT_EQ(window->shownMessage, c.shown);
    if (c.step == kNetWindowDone) {
      EXPECT_EQ(window->result, 0);
    } else {
      EXPECT_EQ(window->result, kScreenRunning) << "a failure waits for the player";
      window->OnCancel();
      EXPECT_EQ(window->result, 1);
    }
    KillTaskList(list_);
    list_ = nullptr;
    EXPECT_EQ(NetGetResultState(id), 4) << "closing the window erased the result";
  }
}

TEST_F(NetWindowTest, ARequestNeverBuiltSaysSoAndDecideAnswersZero) {
  CloneDataNetWindowTask* window = Open(-1);
  RunUntilAnswered(window);
  // The window fades in by itself: its box is drawn fully once it is open.
  EXPECT_GT(window->fadeAlpha, 0.0f);
  for (int frame = 0; frame < 21; ++frame) RunTaskList(list_);
  EXPECT_EQ(window->fadeAlpha, 1.0f);
  EXPECT_EQ(window->active, 1);
  EXPECT_EQ(window->subState, kNetWindowFailed);
  EXPECT_EQ(window->shownMessage, kNetWindowNotBuilt);
  window->OnDecide();
  EXPECT_EQ(window->result, 0);
}

}  // namespace
}  // namespace kwal
