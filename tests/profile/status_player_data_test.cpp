// The player data page changes the profile's region at once; online it
// sends the change to an event server (the loopback one, over HTTPS) as an
// update, and after an error answer once more as a registration; offline
// it stays local. Nothing is shown about the upload.
#include "profile/status/status_player_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/menu/menu_cursor_context.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "frontend/menu_input_fixture.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/list_windows.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"
#include "net/event_server_fixture.h"
#include "net/front_end_network_jobs.h"
#include "net/loopback_event_server_fixture.h"
#include "net/net_mode_task.h"
#include "net/network_services.h"
#include "support/game_record_scope.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

// Walks the player data page through a change of region and looks at both ends: the prefecture
// code in profile slot 1 and the forms that reach a loopback server. The server's handler records
// each player form and answers with the next scripted code, and the lists it uses are shared with
// the test under a mutex. Open builds a task list with the network task and the page, and
// ChangeRegion answers the page's windows in turn. Tests then step frames until the page is
// browsing again before they count the forms.
class StatusPlayerDataTest : public test::EventServerTest {
 protected:
  StatusPlayerDataTest() {
    SetAnswer([this](const testing::LoopbackRequest& request) {
      // Taken for the whole request, since the test reads and refills the same lists while the
      // server is running.
      std::lock_guard guard(lock_);
      if (request.path == "/interface/pl-up/") {
        forms_.push_back(test::DecodeForm(request.body));
        std::string code = "0";
        // Codes are used up from the front, and an empty list means acceptance. With 3 and 0
        // scripted, the first form gets 3, the second 0, and later ones would get 0 as well.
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
  // The client is stopped before the handler is replaced, because the old handler captures this
  // object and must not be called once it is gone.
  ~StatusPlayerDataTest() override {
    StopEventServerClient();
    SetAnswer([](const testing::LoopbackRequest&) { return testing::LoopbackReply{500, ""}; });
  }

  void SetUp() override {
    ASSERT_TRUE(client_started);
    ForgetTaskHeapContents();
    MallocInit();
    ClearGameVars();
    InitLoadQueue();
    g_event_server_offline = false;
    InstallFrontEndNetworkJobs();
    input_.Install();
    draws_.Start();
    // Comes before the profile is filled in, so that loading cannot replace the values set by hand
    // below.
    loadUserData(user.path(), {});
    PlayerData& profile = GetPlayerData(1);
    profile.in_use = 1;
    profile.name[0] = 'r';
    // The tests expect codes 14, 1 and 48, so starting from 13 makes each of them a real change.
    profile.creation_choices[1] = 13;  // Tokyo
    SelectPlayerSlot(1);
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    draws_.Stop();
    input_.Uninstall();
    SetNetworkJobCalls({});
    g_event_server_offline = false;
    ClearGameVars();
    SelectGuestDefaults();
  }

  // One step of the game: press, clear the recorded draws, run the tasks, end the press. A pad
  // value lasts for this frame alone.
  void Frame(std::uint32_t pad = 0) {
    input_.PressPad(pad);
    draws_.Clear();
    RunTaskList(list_);
    input_.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // For waits that depend on the server and so have no fixed number of frames. The short sleep
  // gives the network time, and the deadline turns a hang into a failure.
  template <typename Condition>
  void FramesWhile(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the network never settled";
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The page with the job manager beside it, as the personal information
  // screen has them, faded in.
  void Open() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK* head) {
      // Created in the same callback as the page, so both are in the list and run in every frame.
      CreateNetModeTask();
      page_ = CreateTask<StatusPlayerDataClass>(head, head->prev, head);
    });
    ASSERT_NE(page_, nullptr);
    StatusPageFadeIn(page_);
    // Waits for the network task to leave states 1 and 2, so that a test does not start its change
    // while that work is going on.
    FramesWhile([] { return NetModeTask::GetState() == 1 || NetModeTask::GetState() == 2; });
    Frames(21);
  }
  // Down to the region row, decide, yes, the region, the prefecture (where
  // the region has more than one), yes.
  void ChangeRegion(std::int16_t region, std::int16_t index) {
    // Four steps reach the region row only from the top row, so the page has to be freshly opened.
    for (int i = 0; i < 4; ++i) Frame(menu_pad::kDown);
    ASSERT_EQ(page_->selectedRow(), kPlayerDataRegionRow);
    Frame(menu_pad::kDecide);
    ASSERT_EQ(page_->subState(), kPlayerDataQuestion);
    Answer([] { return page_->questionWindow; }, 0);
    Answer([] { return page_->placeWindow; }, region);
    // Regions 0 and 8 have no prefecture picker, so the index is ignored for them; waiting for a
    // second window would fail.
    if (region != 0 && region != 8) Answer([] { return page_->placeWindow; }, index);
    Answer([] { return page_->confirmWindow; }, 0);
    Frame();
  }
  // Steps until the window is open, then answers it.
  template <typename Window>
  void Answer(Window window, std::int16_t answer) {
    // A window opens some frames after the press that asks for it, so the page's pointer is read
    // again before each frame, for up to five frames.
    for (int i = 0; i < 5 && window() == nullptr; ++i) Frame();
    ASSERT_NE(window(), nullptr);
    window()->result = answer;
    Frame();
  }
  // The kind of each form in order of arrival, U for an update and R for a registration, copied
  // under the lock so that the caller can compare them freely.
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
  // Static because the list callback and the small condition lambdas capture nothing.
  static inline StatusPlayerDataClass* page_ = nullptr;
};

TEST_F(StatusPlayerDataTest, OnlyTheRegionRowCanBeChangedTheOthersRefuse) {
  Open();
  // The decide sound depends on the row: 6 where the press is refused, 2 on the region row.
  EXPECT_EQ(page_->cursor.decideSound, 6);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page_->subState(), kPlayerDataBrowse);
  EXPECT_EQ(input_.SoundCount(6), 1);
  for (int i = 0; i < 4; ++i) Frame(menu_pad::kDown);
  EXPECT_EQ(page_->cursor.decideSound, 2);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page_->result, 1);
}

TEST_F(StatusPlayerDataTest, AnAcceptedUpdateIsSentOnce) {
  Open();
  ChangeRegion(2, 6);
  // Checked before waiting for the upload, since the profile changes without the server's consent.
  // Kanto's codes run from 8 to 14, so index 6 is 8 + 6 = 14.
  EXPECT_EQ(GetProfilePrefectureCode(GetPlayerData(1)), 14) << "the Kanto region's seventh prefecture";
  FramesWhile([] { return page_->subState() != kPlayerDataBrowse; });
  EXPECT_EQ(Forms(), (std::vector<std::string>{"U"}));
}

TEST_F(StatusPlayerDataTest, AnErrorAnswerIsFollowedByExactlyOneRegistration) {
  struct Case {
    std::vector<std::string> codes;
  };
  // The registration is accepted in the first case and refused in the second; neither may lead to
  // a third form.
  const Case cases[] = {{{"3", "0"}}, {{"3", "5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.back());
    {
      std::lock_guard guard(lock_);
      // The forms of the first case would otherwise be counted in the second.
      forms_.clear();
      player_codes_ = c.codes;
    }
    Open();
    ChangeRegion(0, 0);  // Hokkaido, without the prefecture picker
    EXPECT_EQ(GetProfilePrefectureCode(GetPlayerData(1)), 1);
    FramesWhile([] { return page_->subState() != kPlayerDataBrowse; });
    // Extra frames after the page has settled, so that a further attempt would have time to show
    // up in the list.
    Frames(5);
    EXPECT_EQ(Forms(), (std::vector<std::string>{"U", "R"}));
    KillTaskList(list_);
    // Cleared so that TearDown does not kill the same list again.
    list_ = nullptr;
  }
}

TEST_F(StatusPlayerDataTest, OfflineTheChangeStaysLocal) {
  // Set before Open, so the network task already starts out offline.
  g_event_server_offline = true;
  Open();
  ChangeRegion(8, 0);  // outside Japan
  EXPECT_EQ(page_->subState(), kPlayerDataBrowse) << "back to browsing at once";
  // The 47 prefectures take codes 1 to 47, and 48 stands for a place outside Japan.
  EXPECT_EQ(GetProfilePrefectureCode(GetPlayerData(1)), 48);
  // An upload started late would have these frames to reach the server before the list is checked.
  Frames(30);
  EXPECT_TRUE(Forms().empty());
}

}  // namespace
}  // namespace kwal
