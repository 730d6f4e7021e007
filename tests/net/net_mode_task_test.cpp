#include "net/net_mode_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "gamestate/ability_rating.h"
#include "gamestate/clone_slots.h"
#include "net/event_server_client.h"
#include "net/event_server_requests.h"
#include "net/event_server_status.h"
#include "net/event_server_transport.h"
#include "net/md5_hex.h"
#include "net/network_services.h"
#include "net/request_fixture.h"
#include "platform/game_path.h"

namespace kwal {
namespace {

// A transport that answers from a table by endpoint path, at once, and
// remembers what it was sent.
class FakeTransport final : public EventServerTransport {
 public:
  struct Sent {
    std::string path;
    std::string form;
  };

  TransportAttempt Send(const EventServerRequest& request, const std::string&) override {
    const std::string path(request.path.begin(), request.path.end() - 1);
    std::lock_guard guard(lock_);
    sent_.push_back({path, std::string(request.body.begin(), request.body.end() - 1)});
    auto answer = answers_.find(path);
    if (answer == answers_.end()) return {kRequestConnectFailed, {}, false};
    return {kRequestDone, std::vector<std::uint8_t>(answer->second.begin(), answer->second.end()), false};
  }
  void Abort() override {}

  // A null response makes the path unreachable.
  void Answer(const std::string& path, const char* response) {
    std::lock_guard guard(lock_);
    if (response == nullptr) {
      answers_.erase(path);
    } else {
      answers_[path] = response;
    }
  }
  std::vector<Sent> sent() const {
    std::lock_guard guard(lock_);
    return sent_;
  }

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::string> answers_;
  std::vector<Sent> sent_;
};

class NetModeTaskTest : public test::RequestRecordTest {
 protected:
  void SetUp() override {
    test::RequestRecordTest::SetUp();
    MallocInit();
    platform::SetDataFolder(KWAL_TEST_DATA_DIR);
    auto transport = std::make_unique<FakeTransport>();
    fake_ = transport.get();
    ASSERT_TRUE(StartEventServerClientWith(std::move(transport)));
    g_event_server_offline = false;
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    StopEventServerClient();
    g_event_server_offline = false;
    SetRankThresholds(false, {});
    test::RequestRecordTest::TearDown();
  }

  // A screen's child list with a job manager in it, run once.
  NetModeTask* Create() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK*) { CreateNetModeTask(); });
    return GetNetModeTask();
  }
  void Frame() { RunTaskList(list_); }
  // Runs frames until the job is no longer waiting (the worker answers at once).
  void RunUntilSettled() {
    for (int i = 0; i < 2000; ++i) {
      Frame();
      if (NetModeTask::GetState() != kNetJobWaiting && NetModeTask::GetState() != kNetJobStartRequested)
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the job never finished";
  }

  FakeTransport* fake_ = nullptr;
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(NetModeTaskTest, OfflineItStaysIdleShowsTheIndicatorAndSendsNothing) {
  g_event_server_offline = true;
  NetModeTask* task = Create();
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(NetModeTask::GetState(), kNetJobIdle);
  EXPECT_EQ(task->indicator_shown, 1);
  Frame();
  // No slide-in: the first frame already traces.
  EXPECT_EQ(task->indicator_phase, 2);
  NetModeTask::StartRequest(kNetJobDeviation, 0);
  EXPECT_EQ(NetModeTask::GetState(), kNetJobStartRequested);
  Frame();
  EXPECT_EQ(NetModeTask::GetState(), kNetJobIdle);
  EXPECT_TRUE(fake_->sent().empty());
}

TEST_F(NetModeTaskTest, TheServerCheckEndsFinishedOnlyWhenTheServerAnswersZero) {
  struct Case {
    const char* answer;
    std::int32_t state;
    std::int32_t code;
  };
  const Case cases[] = {{"0", kNetJobFinished, 0}, {"3\t", kNetJobIdle, -1}, {nullptr, kNetJobIdle, -1}};
  for (const Case& c : cases) {
    fake_->Answer("interface/svr-ch/", c.answer);
    NetModeTask* task = Create();
    RunUntilSettled();
    EXPECT_EQ(NetModeTask::GetState(), c.state) << (c.answer ? c.answer : "no answer");
    EXPECT_EQ(NetModeTask::GetResultCode(), c.code);
    // The check's message is dropped.
    EXPECT_EQ(NetModeTask::GetReply(), nullptr);
    EXPECT_EQ(task->indicator_phase, 1);
    KillTaskList(list_);
    list_ = nullptr;
    EXPECT_EQ(GetNetModeTask(), nullptr);
  }
}

TEST_F(NetModeTaskTest, JobsSendTheirRequestsAndKeepTheirResults) {
  fake_->Answer("interface/svr-ch/", "0");
  fake_->Answer("interface/pl-up/", "4\tname taken");
  const std::string rank = "r,SA,90\r\nr,AB,70\r\nr,BC,55\r\nr,CD,40\r\nr,DE,20";
  const std::string rank_answer = "0\t" + Md5Hex(rank.data(), rank.size()) + "\t" + rank;
  fake_->Answer("interface/rank-dl/", rank_answer.c_str());
  Create();
  RunUntilSettled();

  // The guest's player upload goes out for the first slot.
  NetModeTask::StartRequest(kNetJobUpdatePlayer, 0);
  RunUntilSettled();
  EXPECT_EQ(NetModeTask::GetState(), kNetJobFinished);
  EXPECT_EQ(NetModeTask::GetResultCode(), 4);
  ASSERT_NE(NetModeTask::GetReply(), nullptr);
  EXPECT_STREQ(NetModeTask::GetReply(), "name taken");
  EXPECT_NE(fake_->sent().back().form.find("&slot=1&prpl=U&"), std::string::npos)
      << fake_->sent().back().form;

  NetModeTask::StartRequest(kNetJobRankBoundaries, 0);
  RunUntilSettled();
  EXPECT_EQ(NetModeTask::GetResultCode(), 0);
  EXPECT_EQ(NetModeTask::GetReply(), nullptr);
  EXPECT_EQ(GetNetRankBoundaries().valid, 1);
  EXPECT_EQ(GetRankThresholds(), (RankThresholds{90, 70, 55, 40, 20, 0}));

  // A transport failure: code -1 and the status text.
  NetModeTask::StartRequest(kNetJobEventInfo, 0);
  RunUntilSettled();
  EXPECT_EQ(NetModeTask::GetResultCode(), -1);
  ASSERT_NE(NetModeTask::GetReply(), nullptr);
  EXPECT_STREQ(NetModeTask::GetReply(), NetStatusMessage(kRequestConnectFailed));
}

// A screen with its job manager opens a page that makes its own (a record
// page does): while the page lives its manager is the current one, and once
// the page closes the screen's manager is current again and still runs the
// screen's jobs. A manager ending while a newer one is current leaves that.
TEST_F(NetModeTaskTest, WhenAPagesOwnManagerEndsTheScreensOwnIsCurrentAgain) {
  fake_->Answer("interface/svr-ch/", "0");
  NetModeTask* screen = Create();
  ASSERT_NE(screen, nullptr);
  RunUntilSettled();

  SYSTEM_TASK* page = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(page, [](SYSTEM_TASK*) { CreateNetModeTask(); });
  NetModeTask* pages = GetNetModeTask();
  ASSERT_NE(pages, nullptr);
  EXPECT_NE(pages, screen);
  KillTaskList(page);
  EXPECT_EQ(GetNetModeTask(), screen);

  NetModeTask::StartRequest(kNetJobUpdatePlayer, 0);
  RunUntilSettled();
  EXPECT_EQ(NetModeTask::GetState(), kNetJobFinished);
  EXPECT_NE(fake_->sent().back().form.find("&prpl=U&"), std::string::npos) << fake_->sent().back().form;

  // The older one ending first leaves the newer current.
  SYSTEM_TASK* later = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(later, [](SYSTEM_TASK*) { CreateNetModeTask(); });
  NetModeTask* newer = GetNetModeTask();
  KillTaskList(list_);
  list_ = nullptr;
  EXPECT_EQ(GetNetModeTask(), newer);
  KillTaskList(later);
  EXPECT_EQ(GetNetModeTask(), nullptr);
}

TEST_F(NetModeTaskTest, AKindWithoutARequestEndsAtOnceAsFailed) {
  fake_->Answer("interface/svr-ch/", "0");
  Create();
  RunUntilSettled();
  const std::size_t sent = fake_->sent().size();
  // Kinds 8 and 9 make no request; kind 10 without a selected clone's code neither.
  for (std::int32_t kind : {8, 9, 13, kNetJobCloneResult}) {
    NetModeTask::StartRequest(kind, 1);
    Frame();
    EXPECT_EQ(NetModeTask::GetState(), kNetJobFinished) << kind;
    EXPECT_EQ(NetModeTask::GetResultCode(), -1) << kind;
  }
  EXPECT_EQ(fake_->sent().size(), sent);
}

// A request made while the client is not running (never started, or stopped)
// is not left waiting for a worker that will never take it: the job ends
// with the status of a request that could make no transfer.
TEST_F(NetModeTaskTest, AJobWhileTheClientIsStoppedEndsWithTheNoConnectionStatus) {
  fake_->Answer("interface/svr-ch/", "0");
  Create();
  RunUntilSettled();
  StopEventServerClient();
  NetModeTask::StartRequest(kNetJobDeviation, 0);
  Frame();
  EXPECT_EQ(NetModeTask::GetState(), kNetJobFinished);
  EXPECT_EQ(NetModeTask::GetResultCode(), -1);
  ASSERT_NE(NetModeTask::GetReply(), nullptr);
  EXPECT_STREQ(NetModeTask::GetReply(), NetStatusMessage(kRequestNoInternet));

  const std::int32_t id = RequestRankDownload();
  EXPECT_FALSE(NetIsRequestPending(id));
  EXPECT_EQ(NetGetResultState(id), kRequestNoInternet);
  EXPECT_EQ(NetGetReplyLength(id), 0);
  NetEraseResult(id);
  EXPECT_EQ(NetGetResultState(id), 4);
}

TEST_F(NetModeTaskTest, TheIndicatorRunsItsPhasesAndSetPanelRestartsItOnce) {
  g_event_server_offline = true;
  NetModeTask* task = Create();
  NetModeTask::SetPanel(0);
  EXPECT_EQ(task->indicator_shown, 0);
  NetModeTask::SetPanel(1);
  EXPECT_EQ(task->indicator_phase, 1);
  EXPECT_EQ(task->indicator_timer, 30);
  Frame();
  NetModeTask::SetPanel(1);
  EXPECT_EQ(task->indicator_timer, 29);
  // Slide in 30, trace 50, hold 10, broken 60, slide out 30.
  const std::pair<int, int> marks[] = {{29, 1}, {30, 2}, {80, 3}, {90, 4}, {150, 5}, {180, kIndicatorOver}};
  int frame = 1;
  for (const auto& [until, phase] : marks) {
    while (frame <= until) {
      Frame();
      ++frame;
    }
    EXPECT_EQ(task->indicator_phase, phase) << until;
  }
  EXPECT_EQ(task->indicator_shown, 0);
}

}  // namespace
}  // namespace kwal
