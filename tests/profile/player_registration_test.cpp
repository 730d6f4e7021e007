// The profile creation registers its new player with an event server (the
// loopback one, over HTTPS with the certificate checked) through the
// network job manager: the register form first, the update form once after
// a refusal, and on to the greeting whatever the server says.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "frontend/menu_input_fixture.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "net/event_server_fixture.h"
#include "net/front_end_network_jobs.h"
#include "net/loopback_event_server_fixture.h"
#include "net/net_mode_task.h"
#include "net/network_services.h"
#include "profile/player_create/player_create_scene.h"
#include "support/game_record_scope.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

// Drives the profile creation screen frame by frame against a loopback server that records the
// player forms it receives and answers them with queued result codes. SetUp prepares an empty task
// heap, the front end's network jobs and a named player in slot 1. CreateTheProfile then builds
// the task list, moves the screen to its card, answers yes and runs frames until the registering
// step is over. The tests compare the forms that arrived with the step the screen reached. The
// server's handler and the test body share forms_ and player_codes_, so both go through lock_.
class PlayerRegistrationTest : public test::EventServerTest {
 protected:
  PlayerRegistrationTest() {
    // Each player form takes the front code off the queue: with {"3", "0"} the first form is
    // answered "3" and a tab, the second "0" and a tab. An empty queue answers "0", so a test that
    // queues nothing sees a success.
    SetAnswer([this](const testing::LoopbackRequest& request) {
      std::lock_guard guard(lock_);
      if (request.path == "/interface/pl-up/") {
        forms_.push_back(test::DecodeForm(request.body));
        std::string code = "0";
        if (!player_codes_.empty()) {
          code = player_codes_.front();
          player_codes_.erase(player_codes_.begin());
        }
        return testing::LoopbackReply{200, code + "\t"};
      }
      if (request.path == "/interface/svr-ch/") return testing::LoopbackReply{200, "0"};
      return testing::LoopbackReply{404, ""};
    });
  }
  // The handler captures this, and the members it uses are destroyed before the base class is. The
  // client is therefore stopped first, and then a handler without captures takes its place.
  ~PlayerRegistrationTest() override {
    StopEventServerClient();
    SetAnswer([](const testing::LoopbackRequest&) { return testing::LoopbackReply{500, ""}; });
  }

  void SetUp() override {
    ASSERT_TRUE(client_started);
    ForgetTaskHeapContents();
    MallocInit();
    ClearGameVars();
    InitLoadQueue();
    RequestScene(-1);
    g_event_server_offline = false;
    InstallFrontEndNetworkJobs();
    input_.Install();
    draws_.Start();
    loadUserData(user.path(), {});
    SelectPlayerSlot(1);
    // Slot 1 is the second slot, which the form reports as "2".
    GetPlayerData(1).name[0] = 'r';
  }
  void TearDown() override {
    // The list is null when a test has already killed it or when SetUp stopped at its first
    // assertion.
    if (list_ != nullptr) KillTaskList(list_);
    ReleasePauseTextures();
    draws_.Stop();
    input_.Uninstall();
    SetNetworkJobCalls({});
    g_event_server_offline = false;
    ClearGameVars();
    SelectGuestDefaults();
    RequestScene(-1);
  }

  void Frame(std::uint32_t pad = 0) {
    // The pad is set before the tasks run and cleared after them, so a press lasts one frame.
    // Clearing the recorder keeps the draws of the current frame alone.
    input_.PressPad(pad);
    draws_.Clear();
    RunTaskList(list_);
    input_.EndFrame();
  }
  // The screen with its job manager, as the scene makes them, at the card,
  // answered yes.
  void CreateTheProfile() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    // The callback has no captures, which is why screen_ is a static member. The job manager is
    // created before the screen that depends on it.
    TaskListHeadInit(list_, [](SYSTEM_TASK* head) {
      CreateNetModeTask();
      screen_ = CreateTask<PlayerCreateCtrlTask>(head, head->prev, head);
    });
    ASSERT_NE(screen_, nullptr);
    // The server check of the job manager's start first.
    FramesWhile([] { return NetModeTask::GetState() != kNetJobStateFinished; });
    // Writing the step and the birth date directly skips the pages before the card. The date 1990,
    // 4, 5 is later expected in the form as "1990-04-05".
    screen_->step = kStepCard;
    screen_->input_ready = 1;
    screen_->birth_year = 1990;
    screen_->birth_month = 4;
    screen_->birth_day = 5;
    Frames(22);
    ASSERT_NE(screen_->create_window, nullptr);
    // Result 0 is the yes answer. It is written straight into the window, and the next frame lets
    // the screen act on it.
    screen_->create_window->result = 0;
    Frame();
    ASSERT_EQ(screen_->step, kStepRegistering);
    FramesWhile([] { return screen_->step == kStepRegistering; });
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  template <typename Condition>
  void FramesWhile(Condition condition) {
    // The limit is wall-clock time rather than a frame count, because the replies arrive in real
    // time. The short sleep in the loop leaves the network time to work between frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the network never settled";
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Takes lock_ itself, so a caller must not already hold it: the mutex is not recursive.
  std::vector<std::string> Forms() {
    std::lock_guard guard(lock_);
    std::vector<std::string> kinds;
    for (const test::FormFields& form : forms_) kinds.push_back(test::FieldValue(form, "prpl"));
    return kinds;
  }

  std::mutex lock_;
  std::vector<test::FormFields> forms_;
  std::vector<std::string> player_codes_;
  testing::FakeMenuInput input_;
  testing::SheetDrawRecorder draws_;
  testing::GameRecordScope record_;
  SYSTEM_TASK* list_ = nullptr;
  static inline PlayerCreateCtrlTask* screen_ = nullptr;
};

TEST_F(PlayerRegistrationTest, TheNewPlayerIsRegistered) {
  CreateTheProfile();
  EXPECT_EQ(Forms(), (std::vector<std::string>{"R"}));
  EXPECT_EQ(screen_->step, kStepCreated);
  std::lock_guard guard(lock_);
  ASSERT_EQ(forms_.size(), 1u);
  EXPECT_EQ(test::FieldValue(forms_[0], "slot"), "2") << "counted from 1";
  EXPECT_EQ(test::FieldValue(forms_[0], "bday"), "1990-04-05");
}

TEST_F(PlayerRegistrationTest, ARefusalIsFollowedByOneUpdateAndASecondRefusalIsLeftBehind) {
  struct Case {
    std::vector<std::string> codes;
    std::vector<std::string> forms;
  };
  const Case cases[] = {{{"3", "0"}, {"R", "U"}}, {{"3", "5"}, {"R", "U"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.back());
    {
      // The inner scope frees the lock before the profile is created, since the handler needs it
      // to answer.
      std::lock_guard guard(lock_);
      forms_.clear();
      player_codes_ = c.codes;
    }
    CreateTheProfile();
    EXPECT_EQ(Forms(), c.forms);
    EXPECT_EQ(screen_->step, kStepCreated) << "on to the greeting whatever the server said";
    // Five more frames give a third form the chance to show up; the count must stay at R and U.
    Frames(5);
    EXPECT_EQ(Forms().size(), 2u) << "nothing more is sent";
    KillTaskList(list_);
    // Cleared so that TearDown does not kill the last round's list a second time.
    list_ = nullptr;
  }
}

}  // namespace
}  // namespace kwal
