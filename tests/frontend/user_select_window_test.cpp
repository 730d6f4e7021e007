// The start-with-this-profile question registers the player with an event
// server (the loopback one) through the network job manager before it
// answers, frame by frame, and falls back as its failures say.
#include "frontend/popups/user_select_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/menu_input_fixture.h"
#include "frontend/network_jobs.h"
#include "gamestate/player_slot.h"
#include "net/event_server_fixture.h"
#include "net/front_end_network_jobs.h"
#include "net/net_mode_task.h"
#include "net/network_services.h"

namespace kwal {
namespace {

constexpr int kOpeningFrames = 21;

class UserSelectWindowTest : public test::EventServerTest {
 protected:
  UserSelectWindowTest() {
    SetAnswer([this](const testing::LoopbackRequest& request) {
      std::lock_guard guard(lock_);
      paths_.push_back(request.path);
      if (request.path == "/interface/svr-ch/") return testing::LoopbackReply{200, server_check_};
      if (request.path == "/interface/pl-up/" && !player_codes_.empty()) {
        const std::string code = player_codes_.front();
        player_codes_.erase(player_codes_.begin());
        return testing::LoopbackReply{200, code};
      }
      return testing::LoopbackReply{404, ""};
    });
  }
  ~UserSelectWindowTest() override {
    StopEventServerClient();
    SetAnswer([](const testing::LoopbackRequest&) { return testing::LoopbackReply{500, ""}; });
  }

  void SetUp() override {
    ASSERT_TRUE(client_started);
    ForgetTaskHeapContents();
    MallocInit();
    g_event_server_offline = false;
    InstallFrontEndNetworkJobs();
    input_.Install();
    SelectGuestDefaults();
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    input_.Uninstall();
    SetNetworkJobCalls({});
    g_event_server_offline = false;
    SelectGuestDefaults();
  }

  // The profile selection's tasks: its job manager (which checks the server
  // at once) and the question for slot 1, opened.
  void OpenQuestion() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK*) { CreateNetModeTask(); });
    window_ = CreateTask<YnUserSelectWindowClass>(list_, list_->prev, nullptr, std::uint8_t{1});
    window_->SetPos(80, 176);
    window_->Open();
  }
  void Frame(std::uint32_t pad = 0) {
    input_.PressPad(pad);
    RunTaskList(list_);
    input_.EndFrame();
  }
  // Frames until the job manager is no longer busy with the network; the
  // worker thread answers on its own time.
  void FramesUntilSettled() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      Frame();
      const bool job_busy =
          NetModeTask::GetState() == kNetJobWaiting || NetModeTask::GetState() == kNetJobStartRequested;
      const bool registering =
          window_->sub_state == kUserSelectUpdating || window_->sub_state == kUserSelectRegistering;
      if (!job_busy && (!registering || window_->GetResult() >= 0)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    std::string seen;
    for (const std::string& path : paths_) seen += path + " ";
    FAIL() << "the network never settled: job state " << NetModeTask::GetState() << ", sub-state "
           << window_->sub_state << ", requests " << seen;
  }
  int PlayerUploads() {
    std::lock_guard guard(lock_);
    int count = 0;
    for (const std::string& path : paths_) count += path == "/interface/pl-up/" ? 1 : 0;
    return count;
  }

  std::mutex lock_;
  std::vector<std::string> paths_;
  std::string server_check_ = "0";
  std::vector<std::string> player_codes_;
  testing::FakeMenuInput input_;
  SYSTEM_TASK* list_ = nullptr;
  YnUserSelectWindowClass* window_ = nullptr;
};

TEST_F(UserSelectWindowTest, YesRegistersThePlayerAndAnswersOnceTheServerAccepts) {
  player_codes_ = {"0\t"};
  OpenQuestion();
  for (int i = 0; i < kOpeningFrames; ++i) Frame();
  FramesUntilSettled();
  ASSERT_EQ(NetModeTask::GetState(), kNetJobFinished) << "the server check answered";
  Frame(menu_pad::kUp);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(GetPlayerSlot(), 1);
  EXPECT_EQ(window_->sub_state, kUserSelectUpdating);
  EXPECT_EQ(window_->GetResult(), -1) << "no answer while the player is registered";
  FramesUntilSettled();
  EXPECT_EQ(window_->GetResult(), 0);
  EXPECT_EQ(PlayerUploads(), 1);
}

TEST_F(UserSelectWindowTest, AFailedUpdateTriesTheNewRegistrationAndCodeTenGoesOffline) {
  struct Case {
    std::vector<std::string> codes;
    std::int16_t result;
    std::int16_t sub_state;
    int uploads;
    bool offline;
  };
  const Case cases[] = {
      {{"3\t", "0\t"}, 0, kUserSelectRegistering, 2, false},
      {{"3\t", "10\tno more"}, -1, kUserSelectMessage, 2, true},
      {{"4\trefused"}, -1, kUserSelectMessage, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.back());
    {
      std::lock_guard guard(lock_);
      paths_.clear();
      player_codes_ = c.codes;
    }
    g_event_server_offline = false;
    OpenQuestion();
    for (int i = 0; i < kOpeningFrames; ++i) Frame();
    FramesUntilSettled();
    Frame(menu_pad::kUp);
    Frame(menu_pad::kDecide);
    FramesUntilSettled();
    EXPECT_EQ(window_->GetResult(), c.result);
    EXPECT_EQ(window_->sub_state, c.sub_state);
    EXPECT_EQ(PlayerUploads(), c.uploads);
    EXPECT_EQ(IsNetworkOffline(), c.offline);
    if (c.result < 0) {
      // The server's message is shown; deciding again starts the game.
      Frame(menu_pad::kDecide);
      EXPECT_EQ(window_->GetResult(), 0);
    }
    KillTaskList(list_);
    list_ = nullptr;
  }
}

TEST_F(UserSelectWindowTest, NoOrCancelLeavesTheGuestAndOfflineYesStartsAtOnce) {
  OpenQuestion();
  for (int i = 0; i < kOpeningFrames; ++i) Frame();
  FramesUntilSettled();
  SelectPlayerSlot(1);
  Frame(menu_pad::kDecide);  // on no
  EXPECT_EQ(window_->GetResult(), 1);
  EXPECT_EQ(GetPlayerSlot(), kGuestSlot);
  KillTaskList(list_);

  g_event_server_offline = true;
  OpenQuestion();
  for (int i = 0; i < kOpeningFrames; ++i) Frame();
  Frame(menu_pad::kUp);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(window_->GetResult(), 0);
  EXPECT_EQ(GetPlayerSlot(), 1);
  EXPECT_EQ(PlayerUploads(), 0);
}

TEST_F(UserSelectWindowTest, WithoutAnAnsweredServerCheckTheGameStartsUnregistered) {
  server_check_ = "3\t";
  OpenQuestion();
  for (int i = 0; i < kOpeningFrames; ++i) Frame();
  FramesUntilSettled();
  Frame(menu_pad::kUp);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(window_->GetResult(), 0);
  EXPECT_EQ(window_->sub_state, kUserSelectMessage);
  EXPECT_EQ(PlayerUploads(), 0);
}

}  // namespace
}  // namespace kwal
