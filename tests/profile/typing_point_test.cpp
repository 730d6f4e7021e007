// The typing point page: the shown total and its gauge colour, the
// achievement and bonus lists with their new marks and what leaving marks
// seen, the standard score (also with no spread on the server), the page's
// steps from the opening to the lists, the offline menu, and the standard
// score downloaded from the loopback event server through the game's own
// network services (and the message when that fails).
#include "profile/status/status_typing_point.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "frontend/menu_input_fixture.h"
#include "frontend/popup_fixture.h"
#include "game/wiring/net_wiring.h"
#include "gamestate/award_tables.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "modes/net/net_jobs.h"
#include "net/event_server_client.h"
#include "net/event_server_fixture.h"
#include "net/front_end_network_jobs.h"
#include "net/md5_hex.h"
#include "net/network_services.h"
#include "profile/dialogs/message_dialogs.h"
#include "profile/status/typing_point_net_calls.h"
#include "profile/status/typing_point_texts.h"
#include "profile/status/typing_point_rules.h"
#include "support/game_record_scope.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

// Checks the typing point page at three depths: the rules on hand-made player data, the page task
// with faked network calls, and the page with a real request to the loopback server. Both page
// fixtures fill and select slot 0, keep a task list and drive it one pad press a frame, so a test
// reads the page's fields between frames. The network services are shared by the whole process:
// each test that needs them installs them before it opens the page, and the page fixtures clear
// them in TearDown.
constexpr int kSlot = 0;

// An achievement of the table that is earned once (kept when seen) or
// daily (dropped when seen), outside the numbers the list hides.
int FindAchievement(bool once) {
  for (const AchievementRow& row : AchievementTable()) {
    // The list test expects whatever is picked here to be listed, so a hidden number would make it
    // fail for the wrong reason.
    if (row.id < 1 || row.id > 235 || row.id == 39 || row.id == 112 || row.id == 194) continue;
    if ((row.once != 0) == once) return row.id;
  }
  // The caller asserts a number above 0 before it indexes the player's achievements with it.
  return -1;
}

TEST(TypingPointRulesTest, TheGaugeColourFollowsTheShownTotal) {
  // Each colour begins exactly at its threshold: 19999 is still green and 20000 yellow, 59999
  // still orange and 60000 red. A negative total falls in the lowest band.
  const struct {
    std::int32_t shown;
    std::uint32_t colour;
  } cases[] = {{0, 0xFF00FF00},     {19999, 0xFF00FF00}, {20000, 0xFFFFFF00}, {40000, 0xFFFF8000},
               {59999, 0xFFFF8000}, {60000, 0xFFFF0000}, {80000, 0xFFFF0000}, {-5, 0xFF00FF00}};
  for (const auto& c : cases) EXPECT_EQ(TypingPointGaugeColour(c.shown), c.colour) << c.shown;
}

TEST(TypingPointRulesTest, TheShownTotalIsHeldAndTheStandardScoreUsesTheWholeValue) {
  PlayerData profile{};
  DeviationTable table;
  // Mean 50000 and spread 25000. A total of 100000 lies two spreads above the mean, so the score
  // is 50 + 2 x 10 = 70; the shown 80000 would give only 62.
  table.pairs[kTypingPointDeviationPair] = {50000.0f, 25000.0f};
  profile.experience_points = 100000;
  EXPECT_EQ(ShownTypingPoints(profile), 80000);
  EXPECT_FLOAT_EQ(TypingPointStandardScore(profile, table), 70.0f);
  // As a signed number this is -1, which is shown as 0. Unsigned it is about 4.29 billion, far
  // above the mean, so one field gives both results.
  profile.experience_points = 0xFFFFFFFFu;
  EXPECT_EQ(ShownTypingPoints(profile), 0) << "a negative total shows as 0";
  EXPECT_GT(TypingPointStandardScore(profile, table), 1e4f) << "the server ranks the unsigned value";
  profile.experience_points = 12345;
  // With a spread of 0 there is nothing to divide by, so the score is 50 however far the total is
  // from the mean.
  table.pairs[kTypingPointDeviationPair] = {20000.0f, 0.0f};
  EXPECT_FLOAT_EQ(TypingPointStandardScore(profile, table), 50.0f) << "no spread: the middle";
}

class TypingPointListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetPlayerData(kSlot) = PlayerData{};
    GetPlayerData(kSlot).in_use = 1;
    SelectPlayerSlot(kSlot);
  }
  void TearDown() override { SelectGuestDefaults(); }
  testing::GameRecordScope record_;
};

TEST_F(TypingPointListTest, ListsSkipHiddenNumbersAndLeavingMarksTheNewOnesSeen) {
  const int kept = FindAchievement(true);
  const int daily = FindAchievement(false);
  ASSERT_GT(kept, 0);
  ASSERT_GT(daily, 0);
  PlayerData& profile = GetPlayerData(kSlot);
  // State 1 is earned and new; 0x81 is the same with the seen bit 0x80 added.
  profile.achievements[kept].state = 1;
  profile.achievements[daily].state = 1;
  profile.achievements[39].state = 1;  // hidden
  profile.achievements[236].state = 1;  // past the list
  profile.unlocks[2].state = 0x81;
  profile.unlocks[3].state = 1;
  profile.unlocks[8].state = 1;  // hidden
  std::vector<int> expected = {kept, daily};
  // The table decides which of the two numbers is smaller, while the list runs in ascending order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(BuildAwardList(profile, AwardList::kAchievements), expected);
  EXPECT_EQ(BuildAwardList(profile, AwardList::kBonuses), (std::vector<int>{2, 3}));
  EXPECT_TRUE(IsAwardNew(profile, AwardList::kBonuses, 3));
  EXPECT_FALSE(IsAwardNew(profile, AwardList::kBonuses, 2)) << "already seen";

  // This takes the slot and not the record; profile is a reference into that slot, so the checks
  // below see the change.
  MarkAwardsSeen(kSlot);
  EXPECT_EQ(profile.achievements[kept].state, 0x81);
  EXPECT_EQ(profile.achievements[daily].state, 0) << "an award earned again leaves the list";
  EXPECT_EQ(profile.unlocks[3].state, 0x81);
  EXPECT_EQ(profile.unlocks[8].state, 0x81) << "a hidden bonus is marked like the rest";
  EXPECT_EQ(BuildAwardList(profile, AwardList::kAchievements), (std::vector<int>{kept}));
}

class TypingPointPageTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    GetPlayerData(kSlot) = PlayerData{};
    GetPlayerData(kSlot).in_use = 1;
    // Two spreads above the mean of the faked table (10000, 10000), which makes the score 70 in
    // the download test.
    GetPlayerData(kSlot).experience_points = 30000;
    SelectPlayerSlot(kSlot);
  }
  void TearDown() override {
    // Without this a later test would open its page on line; with no services the page counts as
    // offline.
    SetTypingPointNetCalls({});
    SetNetJobServices({});
    ScreenTaskTest::TearDown();
  }
  // Made by the list's creation, as the hub makes it, so that its windows
  // join the list.
  StatusTypingPointClass* Open() {
    KillTaskList(list_);
    // The creation callback captures nothing, so the page comes out through a static. It is
    // cleared first, so that a failed creation returns null and not the page of an earlier call.
    static StatusTypingPointClass* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_,
                     [](SYSTEM_TASK* head) { made = CreateTask<StatusTypingPointClass>(head, head->prev, head); });
    if (made != nullptr) StatusPageFadeIn(made);
    return made;
  }
  // Past the opening and into the menu.
  void ToMenu(StatusTypingPointClass* page) {
    // The limit of 70 frames turns an opening that never ends into a failed assert instead of a
    // hang.
    for (int i = 0; i < 70 && page->subState() == kPointOpening; ++i) Frame();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(page->subState(), kPointView);
    Frame(menu_pad::kDecide);
    ASSERT_EQ(page->subState(), kPointMenu);
    // The sub-state is already the menu here, but the pause has to run out before the tests press
    // the next key.
    Frames(kPointPauseFrames + 1);
  }
  // Moves the cursor one entry a press and then decides. The page must be in its menu and taking
  // input, because the loops end only when the cursor arrives.
  void Choose(StatusTypingPointClass* page, int entry) {
    while (page->cursor.column < entry) Frame(menu_pad::kDown);
    while (page->cursor.column > entry) Frame(menu_pad::kUp);
    Frame(menu_pad::kDecide);
  }
  testing::GameRecordScope record_;
};

TEST_F(TypingPointPageTest, TheOpeningCountsUpThenTheMenuOpensAListWithItsNewMarks) {
  PlayerData& profile = GetPlayerData(kSlot);
  // Only bonus 3 is new, so exactly one row may carry the mark. It is the third number listed,
  // hence rows[2].
  for (int number = 1; number <= 12; ++number) profile.unlocks[number].state = number == 3 ? 1 : 0x81;
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->total, 30000);
  EXPECT_EQ(page->online, 0) << "no network services: offline";
  Frames(30);
  EXPECT_EQ(page->subState(), kPointOpening);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), kPointOpening) << "the opening takes no input";
  ToMenu(page);

  Choose(page, kPointMenuBonuses);
  ASSERT_EQ(page->subState(), kPointList);
  // 1 to 12 less the hidden 8 and 10.
  EXPECT_EQ(page->listLength(), 10);
  EXPECT_EQ(page->rows[2].name, AwardListName(AwardList::kBonuses, 3));
  EXPECT_EQ(page->rows[2].isNew, 1);
  EXPECT_EQ(page->rows[0].isNew, 0);
  Frame();
  EXPECT_EQ(SpritesNamed("_newicon.dds"), 1);

  // Eight of the ten rows fit, so the scroll can reach 2. The third press moves nothing and
  // therefore makes no sound.
  const int sounds = input_.SoundCount(1);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  EXPECT_EQ(page->listScroll, 2) << "at most length - 8";
  EXPECT_EQ(input_.SoundCount(1), sounds + 2);
  // The rows hold the visible part only: scrolled by 2, the first one shows the third bonus.
  EXPECT_EQ(page->rows[0].name, AwardListName(AwardList::kBonuses, 3));

  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->subState(), kPointPause);
  EXPECT_TRUE(page->entryList.empty());
  Frames(kPointPauseFrames + 1);
  EXPECT_EQ(page->subState(), kPointMenu);

  // Back, then cancel from the point view leaves and marks bonus 3 seen.
  Choose(page, kPointMenuBack);
  EXPECT_EQ(page->subState(), kPointView);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->result, kStatusPageRunning) << "the cursor waits for the pulse to end";
  // A cancel during the cursor's pulse is ignored, so the key is pressed again once these frames
  // have passed.
  Frames(41);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->result, 1);
  EXPECT_EQ(profile.unlocks[3].state, 0x81);
}

TEST_F(TypingPointPageTest, AnEmptyListScrollsNowhereAndOfflineTheStandardScoreDoesNothing) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  ToMenu(page);
  // The fresh player has earned nothing. Length - 8 would be -8 here, so the scroll limit must not
  // fall below 0.
  Choose(page, kPointMenuAchievements);
  ASSERT_EQ(page->subState(), kPointList);
  EXPECT_EQ(page->listLength(), 0);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kUp);
  EXPECT_EQ(input_.SoundCount(1), 0);
  EXPECT_EQ(page->listScroll, 0);
  // Decide closes the list just as cancel does in the test above, through the same pause.
  Frame(menu_pad::kDecide);
  Frames(kPointPauseFrames + 1);
  ASSERT_EQ(page->subState(), kPointMenu);

  Choose(page, kPointMenuDeviation);
  EXPECT_EQ(page->subState(), kPointMenu) << "greyed out offline";
  Frame();
  EXPECT_EQ(SpritesNamed("_offlineicon.dds"), 1);
}

// The network as the page sees it: on line, with a download answered by
// the test.
struct FakeDownload {
  // Static because the faked calls capture nothing. The values outlive a test, so each test that
  // uses them sets both first.
  static inline bool succeed = true;
  static inline int windows = 0;
};

void InstallFakeNetwork() {
  NetJobServices services;
  // A server that is not offline and a finished job are what make the page open with online set to
  // 1.
  services.offline = [] { return false; };
  services.state = [] { return kNetJobFinished; };
  SetNetJobServices(services);
  TypingPointNetCalls calls;
  // The number is handed back to the other calls, which ignore it. It must differ from -1, the
  // value the page holds when no request is running.
  calls.start = [] { return std::int32_t{7}; };
  calls.open_window = [](std::int32_t) -> PersonalCloneModeTask* {
    ++FakeDownload::windows;
    // No progress window is made, so the page depends on the state call alone, and that reports
    // the end at once.
    return nullptr;
  };
  calls.state = [](std::int32_t) { return kDeviationRequestFinished; };
  // 0 means success; any other code sends the page to the failure message.
  calls.error = [](std::int32_t) { return FakeDownload::succeed ? 0 : 3; };
  calls.parse = [](std::int32_t, DeviationTable& table) {
    table.pairs[kTypingPointDeviationPair] = {10000.0f, 10000.0f};
    return true;
  };
  SetTypingPointNetCalls(calls);
}

TEST_F(TypingPointPageTest, TheStandardScoreIsFetchedEachTimeAndAFailureIsShownUntilConfirmed) {
  InstallFakeNetwork();
  FakeDownload::succeed = true;
  FakeDownload::windows = 0;
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->online, 1);
  ToMenu(page);
  Choose(page, kPointMenuDeviation);
  Frames(2);
  ASSERT_EQ(page->subState(), kPointDeviationView);
  EXPECT_FLOAT_EQ(page->deviation, 70.0f);
  // The request is given up once its table is read, which lets the next choice start a new one.
  EXPECT_EQ(page->requestId, -1);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), kPointPause);
  Frames(kPointPauseFrames + 1);

  FakeDownload::succeed = false;
  Choose(page, kPointMenuDeviation);
  Frames(3);
  // One window for each choice: the second was not answered from the table already fetched.
  EXPECT_EQ(FakeDownload::windows, 2) << "fetched anew";
  ASSERT_EQ(page->subState(), kPointFailureWait);
  ASSERT_NE(page->messageWindow, nullptr);
  EXPECT_EQ(Alive<inputOkTask>(), 1);
  EXPECT_FLOAT_EQ(page->deviation, 70.0f) << "the score stays as it was";
  // Stands in for the player confirming the message. The page then returns to the menu directly,
  // without the pause that follows the score view.
  page->messageWindow->result = 0;
  Frame();
  EXPECT_EQ(page->subState(), kPointMenu);
  // The message task needs a few frames to close after the page has let go of it.
  Frames(3);
  EXPECT_EQ(Alive<inputOkTask>(), 0);
}

// The download through the game's own network services, from the loopback
// event server over HTTPS, under the real progress window.
class TypingPointDownloadTest : public test::EventServerTest {
 protected:
  TypingPointDownloadTest() {
    // The answer reads refuse_ and table_ when a request arrives, so a test may still change them
    // after construction.
    SetAnswer([this](const testing::LoopbackRequest& request) {
      if (request.path == "/interface/svr-ch/") return testing::LoopbackReply{200, "0"};
      if (request.path == "/interface/dvtn-dl/") {
        if (refuse_) return testing::LoopbackReply{200, "3\t"};
        // A good reply is the code 0, the MD5 of the table in hex and the table itself, separated
        // by tabs. The digest is computed from table_, so the two agree even if the table is
        // changed.
        return testing::LoopbackReply{200,
                                      "0\t" + Md5Hex(table_.data(), table_.size()) + "\t" + table_};
      }
      return testing::LoopbackReply{404, ""};
    });
  }
  ~TypingPointDownloadTest() override {
    // The client stops first, so that no request is under way when the answer is replaced. The old
    // answer holds this object's address and must be gone before the members are destroyed.
    StopEventServerClient();
    SetAnswer([](const testing::LoopbackRequest&) { return testing::LoopbackReply{500, ""}; });
  }
  void SetUp() override {
    ASSERT_TRUE(client_started);
    ForgetTaskHeapContents();
    MallocInit();
    ClearGameVars();
    g_event_server_offline = false;
    InstallNetJobManager();
    InstallFrontEndNetworkJobs();
    input_.Install();
    draws_.Start();
    GetPlayerData(kSlot) = PlayerData{};
    GetPlayerData(kSlot).in_use = 1;
    GetPlayerData(kSlot).experience_points = 3000;
    SelectPlayerSlot(kSlot);
  }
  void TearDown() override {
    // The list is still null when SetUp failed, since TearDown runs even then.
    if (list_ != nullptr) KillTaskList(list_);
    draws_.Stop();
    input_.Uninstall();
    SetNetJobServices({});
    SetTypingPointNetCalls({});
    g_event_server_offline = false;
    ClearGameVars();
    SelectGuestDefaults();
  }
  void Frame(std::uint32_t pad = 0) {
    input_.PressPad(pad);
    // Cleared before the tasks run, so that the recorder holds the draws of the latest frame only.
    draws_.Clear();
    RunTaskList(list_);
    input_.EndFrame();
  }
  // The hub's server check has run by the time the page opens.
  void OpenAfterTheServerCheck() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    // The job manager is a task of this list, so network jobs advance only while frames run.
    TaskListHeadInit(list_, [](SYSTEM_TASK*) { CreateNetJobManager(); });
    StartNetJob(kNetJobServerCheck, 0);
    // The check has to finish before the page is created, or the page would not open on line.
    WaitWhile([] { return GetNetJobState() != kNetJobFinished; });
    page_ = CreateTask<StatusTypingPointClass>(list_, list_->prev, list_);
    ASSERT_NE(page_, nullptr);
    StatusPageFadeIn(page_);
    for (int i = 0; i < 70 && page_->subState() == kPointOpening; ++i) Frame();
    Frame(menu_pad::kDecide);
    for (int i = 0; i < kPointPauseFrames + 1; ++i) Frame();
    // Two steps down from where the cursor opens lead to the standard score.
    Frame(menu_pad::kDown);
    Frame(menu_pad::kDown);
    Frame(menu_pad::kDecide);
    Frame();
  }
  // Runs frames while the condition holds. The request takes real time outside the frame loop, so
  // the limit is 30 seconds on the clock instead of a number of frames, with a short sleep to
  // leave the processor free.
  template <class Condition>
  void WaitWhile(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the request never ended";
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The TP_ row gives mean 1000 and spread 500. The player's 3000 is four spreads above, so the
  // score is 50 + 4 x 10 = 90; the other row must not be taken for it.
  std::string table_ = "PL,VAL,0,0\r\nPL,TP_,1000,500";
  bool refuse_ = false;
  testing::FakeMenuInput input_;
  testing::SheetDrawRecorder draws_;
  testing::GameRecordScope record_;
  SYSTEM_TASK* list_ = nullptr;
  StatusTypingPointClass* page_ = nullptr;
};

TEST_F(TypingPointDownloadTest, TheTypingPointsStandardScoreFromTheServersTable) {
  OpenAfterTheServerCheck();
  ASSERT_EQ(page_->online, 1);
  EXPECT_EQ(page_->subState(), kPointDownloadWait);
  EXPECT_NE(page_->netWindow, nullptr) << "the progress window runs over the download";
  WaitWhile([this] { return page_->subState() == kPointDownloadWait; });
  ASSERT_EQ(page_->subState(), kPointDeviationView);
  EXPECT_FLOAT_EQ(page_->deviation, 90.0f);
  EXPECT_EQ(page_->netWindow, nullptr);
}

TEST_F(TypingPointDownloadTest, ARefusedDownloadEndsInTheFailureMessage) {
  // Set before the page opens, because the helper already sends the download request.
  refuse_ = true;
  OpenAfterTheServerCheck();
  // The progress window shows the refusal until it is confirmed.
  WaitWhile([this] { return page_->netWindow != nullptr && page_->netWindow->result < 0 &&
                            page_->netWindow->subState == 0; });
  // Decide confirms the refusal in the progress window. The presses stop as soon as the page moves
  // on, so that none of them also confirms the failure message.
  for (int i = 0; i < 5 && page_->subState() == kPointDownloadWait; ++i) Frame(menu_pad::kDecide);
  for (int i = 0; i < 3 && page_->subState() != kPointFailureWait; ++i) Frame();
  ASSERT_EQ(page_->subState(), kPointFailureWait);
  // No table ever arrived, so the page holds the middle score; after an earlier success it would
  // keep that one.
  EXPECT_FLOAT_EQ(page_->deviation, 50.0f);
  // The cast checks that the window is the kind with a single OK and gives access to its text.
  auto* message = dynamic_cast<inputOkTask*>(page_->messageWindow);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, std::string(kDeviationDownloadFailed));
}

}  // namespace
}  // namespace kwal
