// The clone screens against the loopback event server over HTTPS: the main
// menu's server check, the search by every kind and by code, downloads and
// their refusals, the refresh, the upload with its code, the code menu's
// clipboard copy, the delete, and everything off without a server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "frontend/menu_input_fixture.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/text_entry/kwal_edit_window.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "net/clone/clone_card.h"
#include "net/clone/clone_code_dialogs.h"
#include "net/clone/clone_data_main.h"
#include "net/clone/clone_dna_window.h"
#include "net/clone/clone_download.h"
#include "net/clone/clone_other_menu.h"
#include "net/clone/clone_own_menu.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_change.h"
#include "net/clone_data_net_window.h"
#include "net/clone_record_fields.h"
#include "net/clone_record_fixture.h"
#include "net/event_server_client.h"
#include "net/event_server_fixture.h"
#include "net/loopback_event_server_fixture.h"
#include "modes/net/net_jobs.h"
#include "net/net_mode_task.h"
#include "net/network_services.h"
#include "net/request_fixture.h"
#include "platform/clipboard/clipboard.h"
#include "platform/input/dik_codes.h"
#include "profile/dialogs/list_pickers.h"
#include "profile/dialogs/message_dialogs.h"
#include "support/game_record_scope.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

using namespace clone_layout;
using test::ReplyFault;

// The sound number counted in refusal checks. Sounds pile up over frames, so a test clears
// input_.sounds right before the press it wants to judge.
constexpr int kRefusalSound = 6;

// Runs the screens as tasks in one list, stepped frame by frame, while a worker carries their
// requests to the loopback server and events answers them. A test opens a screen, sets its cursor
// or conditions directly, presses a button through Frame and then waits with FramesUntil, because
// replies arrive in real time and not after a fixed number of frames.
class CloneScreenTest : public test::EventServerTest {
 protected:
  // The handler reads events through this, so it must not outlive the fixture; the destructor
  // replaces it.
  CloneScreenTest() {
    SetAnswer([this](const testing::LoopbackRequest& request) { return events.Answer(request); });
  }
  // The client stops first, so that no request of its own is still under way. The handler is then
  // swapped for one that captures nothing: events is destroyed before the base class, and a late
  // request would otherwise reach a dead object.
  ~CloneScreenTest() override {
    StopEventServerClient();
    SetAnswer([](const testing::LoopbackRequest&) { return testing::LoopbackReply{500, ""}; });
  }
  // The order matters: the task heap is made anew before the list head is allocated from it, and
  // the game variables are cleared before slot 0 is marked in use and selected. Derived fixtures
  // call this first, since records they stored earlier would be wiped.
  void SetUp() override {
    ASSERT_TRUE(client_started);
    ForgetTaskHeapContents();
    MallocInit();
    ClearGameVars();
    test::ResetRequestRecord();
    g_event_server_offline = false;
    input_.Install();
    draws_.Start();
    platform::SetClipboardBackend(&clipboard_);
    GetPlayerData(0).in_use = 1;
    SelectPlayerSlot(0);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, [](SYSTEM_TASK*) { CreateNetModeTask(); });
    RunTaskList(list_);
  }
  // GoogleTest calls this even when SetUp stopped at its assertion, so list_ can still be null.
  // The tasks are killed while input, drawing and clipboard are still in place; the clipboard
  // backend is detached because clipboard_ dies with the fixture.
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    list_ = nullptr;
    draws_.Stop();
    input_.Uninstall();
    platform::SetClipboardBackend(nullptr);
    g_event_server_offline = false;
    ClearGameVars();
    test::ResetRequestRecord();
  }

  template <class T, class... Args>
  T* Open(Args&&... args) {
    // The list is a ring, so list_->prev is its last node and a new screen goes in behind those
    // already open.
    return CreateTask<T>(list_, list_->prev, nullptr, std::forward<Args>(args)...);
  }
  // One step of the game: input is pressed, the tasks run, then the input frame ends, so a press
  // lasts for this frame. A negative key means no key. Clearing the recorder first leaves it with
  // the draws of the latest frame alone.
  void Frame(std::uint32_t pad = 0, int key = -1) {
    input_.PressPad(pad);
    if (key >= 0) input_.PressKey(key);
    draws_.Clear();
    RunTaskList(list_);
    input_.EndFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until `done`, giving the worker time between them.
  void FramesUntil(const std::function<bool()>& done) {
    // The limit is wall-clock time, not a frame count, because the wait is for a worker and a
    // server and their speed varies.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      // A fatal failure leaves only this helper. The calling test goes on with its next line, so
      // further failures after this message are usually its consequences.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the screen never got there";
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The live task of the class in the list, or null.
  template <class T>
  T* Find() const {
    // Walks the ring once from the node after the head. A task whose result is no longer negative
    // has ended and is skipped even while it is still linked, so a closing message is not taken
    // for an open one. With several of a class, the first in list order is returned.
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (auto* task = dynamic_cast<T*>(ClassTaskOf(node)); task != nullptr && task->result < 0) return task;
    }
    return nullptr;
  }
  // Answers the OK message that is open with decide.
  void ConfirmMessage(const char* expected) {
    FramesUntil([this] { return Find<inputOkTask>() != nullptr; });
    EXPECT_EQ(Find<inputOkTask>()->text, expected);
    Frame(menu_pad::kDecide);
    Frames(2);
  }
  // Presses decide on a failed request's network window.
  void ConfirmNetWindowFailure() {
    // The window is looked up again in every frame, as it may not exist yet or may still be
    // waiting for its reply. Only the failed state ends the wait.
    FramesUntil([this] {
      auto* window = Find<CloneDataNetWindowTask>();
      return window != nullptr && window->subState == kNetWindowFailed;
    });
    Frame(menu_pad::kDecide);
    Frames(2);
  }
  // Counts since the start of the test. A test that sends to a path repeatedly takes the count
  // beforehand and compares the difference.
  int Requests(const std::string& path) const { return static_cast<int>(events.FormsTo(path).size()); }
  // Returns once the menu is browsing, when its server check is over and IsCloneNetworkOn can be
  // read.
  CloneDataMainTask* OpenMain() {
    auto* main = Open<CloneDataMainTask>();
    FramesUntil([main] { return main->state == kCloneMainBrowsing; });
    return main;
  }

  test::LoopbackEventServer events;
  testing::FakeMenuInput input_;
  testing::SheetDrawRecorder draws_;
  testing::GameRecordScope record_;
  platform::MemoryClipboard clipboard_;
  // Head of the task ring; null before SetUp has made it and again after TearDown.
  SYSTEM_TASK* list_ = nullptr;
};

// ----- the main menu and the server

TEST_F(CloneScreenTest, TheServerCheckTurnsTheNetworkOnAndTheCursorFoldsToTheOwnClone) {
  auto* main = OpenMain();
  EXPECT_TRUE(IsCloneNetworkOn());
  // At least one and not exactly one, because the job manager also checks the server when it
  // starts.
  EXPECT_GE(Requests("/interface/svr-ch/"), 1);
  Frame(menu_pad::kDown);  // row 0, column 1: still the own clone
  EXPECT_EQ(main->cursor.column, 0);
  EXPECT_EQ(main->slot, 0);
  Frame(menu_pad::kDecide);
  Frames(2);
  EXPECT_EQ(main->child, nullptr) << "an own clone that is not ready opens nothing";
  // From the own clone, right and then down reaches slot 5, whereas down alone stayed on slot 0
  // above.
  Frame(menu_pad::kRight);
  Frame(menu_pad::kDown);
  EXPECT_EQ(main->slot, 5);
  Frame(menu_pad::kCancel);
  // A result of 0 marks the screen as ended; while it runs the result is negative, which is what
  // Find relies on.
  EXPECT_EQ(main->result, 0);
}

// The first pass sets the offline flag with the client still running, and the second stops the
// client as well. Both must look the same to the player and send nothing.
TEST_F(CloneScreenTest, WithoutAServerEveryServerEntryIsOffAndNothingIsSent) {
  *GetCurrentCloneRecord(0) = test::MakeReadyClone({}, "CL000001");
  *GetCurrentCloneRecord(1) = test::MakeReadyClone({}, "CL000002");
  // The job manager's own check at its start is over before the counting.
  FramesUntil([] { return NetModeTask::GetState() != kNetJobStartRequested && NetModeTask::GetState() != kNetJobWaiting; });
  for (const bool client_stopped : {false, true}) {
    if (client_stopped) {
      StopEventServerClient();
    } else {
      g_event_server_offline = true;
    }
    // Counts requests to every path, taken before the main menu opens, so a server check made by
    // that menu would show up too.
    const int before = static_cast<int>(server.requests().size());
    auto* main = OpenMain();
    EXPECT_FALSE(IsCloneNetworkOn());
    auto* menu = Open<CloneDataOnotherMenuTask>(std::uint8_t{1});
    // Entry 2 is the refresh and entry 3 the new download, the two that need the server. Slot 1
    // holds a ready clone, so the missing network is what stops them.
    for (int entry : {2, 3}) {
      menu->cursor.column = entry;
      Frame(menu_pad::kDecide);
      Frames(3);
      EXPECT_EQ(menu->subState, 0) << entry << " does nothing";
    }
    PersonalCloneModeTask::Close(menu);
    auto* own = Open<CloneDataOwnMenuTask>();
    // Entry 1 of the own clone's menu is the upload. It is refused with a sound and the menu stays
    // in state 0.
    own->cursor.column = 1;
    input_.sounds.clear();
    Frame(menu_pad::kDecide);
    Frames(3);
    EXPECT_EQ(own->subState, 0);
    EXPECT_EQ(input_.SoundCount(kRefusalSound), 1);
    PersonalCloneModeTask::Close(own);
    // Everything opened in this pass is closed before the next one, so a second main menu never
    // runs beside the first.
    PersonalCloneModeTask::Close(main);
    Frames(2);
    EXPECT_EQ(static_cast<int>(server.requests().size()), before) << "client stopped: " << client_stopped;
  }
}

// ----- the search

TEST_F(CloneScreenTest, EachSearchKindSendsItsTermsAndShowsTheHits) {
  events.AddClone("CL000001", test::MakeReadyClone());
  events.AddClone("CL000002", test::MakeReadyClone({"\x82\xa0\x82\xa2", 1985, 12, 24, 0}));
  // One search: its kind, up to two values with -1 for a value not given, and a form field that
  // must not be empty.
  struct Case {
    std::int32_t kind;
    std::int32_t value1;
    std::int32_t value2;
    const char* field;  // one field the search must carry ("" none)
  };
  // Kind 2 appears twice because its field depends on the second value: with 2 and 1 the form
  // carries loc, with 8 alone it carries rgn. Kinds 7 and 8 share the field scnt.
  const Case cases[] = {
      {0, -1, -1, ""},
      {1, 3, 4, "bdm"},
      {2, 2, 1, "loc"},
      {2, 8, -1, "rgn"},
      {3, 1, -1, "srfr[PL][VAL]"},
      {4, 0, 1, "srfr[TA][TSE]"},
      {5, 2, 2, "srfr[WG][TRD]"},
      {6, 2, -1, "bdfr"},
      {7, 5, -1, "scnt"},
      {8, 3, -1, "scnt"},
  };
  for (const Case& c : cases) {
    auto* screen = Open<CloneDataDownloadTask>();
    screen->conditions.kind = c.kind;
    screen->conditions.value1 = c.value1;
    screen->conditions.value2 = c.value2;
    // The row states must match the values, as a player's choices would leave them. Kind 0 gives
    // chosen, disabled, disabled; kind 2 with 8 and -1 gives chosen, chosen, disabled; kind 2 with
    // 2 and 1 has all three chosen.
    screen->conditions.rowState = {kRowChosen, c.kind > 0 ? kRowChosen : kRowDisabled,
                                   c.value2 >= 0 ? kRowChosen : kRowDisabled};
    // Column 3 starts the search by conditions; column 4 opens the entry for a code.
    screen->conditionCursor.column = 3;
    const int before = Requests("/interface/clif-dl/");
    Frame();
    Frame(menu_pad::kDecide);
    FramesUntil([screen] { return screen->subState == kDownloadResults; });
    // Exactly one request per search. This is an assertion because the next check reads back(),
    // which needs a form to be there.
    ASSERT_EQ(Requests("/interface/clif-dl/"), before + 1) << c.kind;
    if (c.field[0] != 0) {
      EXPECT_NE(test::FieldValue(events.FormsTo("/interface/clif-dl/").back(), c.field), "")
          << "kind " << c.kind << " sends " << c.field;
    }
    EXPECT_EQ(screen->summaries.count, 2) << c.kind;
    EXPECT_EQ(ClonePreviewRecords()[0].bytes[kInUse], 1);
    // Two hits fill preview records 0 and 1, so record 2 must be unused, also after the searches
    // of earlier passes.
    EXPECT_EQ(ClonePreviewRecords()[2].bytes[kInUse], 0);
    PersonalCloneModeTask::Close(screen);
    Frames(2);
  }
}

TEST_F(CloneScreenTest, ACodeSearchTakesLettersAndDigitsOnlyAndSendsTheCodeAlone) {
  events.AddClone("CL000001", test::MakeReadyClone());
  events.AddClone("CL000002", test::MakeReadyClone());
  auto* screen = Open<CloneDataDownloadTask>();
  screen->conditionCursor.column = 4;
  Frame();
  Frame(menu_pad::kDecide);
  // The entry task can exist before its text box does, and the box is written to below, so both
  // are awaited.
  FramesUntil([this] {
    auto* entry = Find<YnNoWindowClass>();
    return entry != nullptr && entry->box != nullptr;
  });
  Frames(30);  // the entry's opening
  auto* entry = Find<YnNoWindowClass>();
  // The first text has the length of a real code, so its hyphen alone is the reason to refuse it.
  // The second ends in the bytes 0x82 and 0x60, neither of which is an ASCII letter or digit.
  for (const char* refused : {"CL-00002", "CL\x82\x60"}) {
    entry->box->SetText(refused);
    input_.sounds.clear();
    Frame(menu_pad::kDecide);
    EXPECT_EQ(input_.SoundCount(kRefusalSound), 1) << refused;
    EXPECT_EQ(screen->subState, kDownloadDialog) << refused << " leaves the entry open";
  }
  entry->box->SetText("CL000002");
  Frame(menu_pad::kDecide);
  FramesUntil([screen] { return screen->subState == kDownloadResults; });
  ASSERT_FALSE(events.FormsTo("/interface/clif-dl/").empty());
  const test::FormFields form = events.FormsTo("/interface/clif-dl/").back();
  EXPECT_EQ(test::FieldValue(form, "clcd"), "CL000002");
  // The server holds two clones, so a single hit shows that the code narrowed the search.
  EXPECT_EQ(screen->summaries.count, 1);
}

// A line that lacks fields is still a hit: the results open with its empty
// frame, which refuses to open a card.
TEST_F(CloneScreenTest, ALineLackingFieldsIsAHitShownAsAnEmptyFrame) {
  events.AddClone("CL000001", test::MakeReadyClone());
  events.set_fault(ReplyFault::kMissingFields);
  auto* screen = Open<CloneDataDownloadTask>();
  // Only the kind row is marked as chosen and the kind keeps its initial value, which is enough to
  // start a search.
  screen->conditions.rowState[kKindRow] = kRowChosen;
  screen->conditionCursor.column = 3;
  Frame();
  Frame(menu_pad::kDecide);
  FramesUntil([screen] { return screen->subState == kDownloadResults; });
  // The count comes from the lines received, not from the records filled, so it is 1 while preview
  // record 0 stays unused.
  EXPECT_EQ(screen->summaries.count, 1);
  EXPECT_EQ(ClonePreviewRecords()[0].bytes[kInUse], 0);
  EXPECT_EQ(Find<inputOkTask>(), nullptr) << "no message that nothing was found";
  input_.sounds.clear();
  Frame(menu_pad::kDecide);
  Frames(2);
  EXPECT_EQ(screen->subState, kDownloadResults);
  EXPECT_EQ(input_.SoundCount(kRefusalSound), 1);
  EXPECT_EQ(Find<CloneDataInfoClass>(), nullptr);
  PersonalCloneModeTask::Close(screen);
  Frames(2);
}

// Both replies lead back to the conditions, and only the message tells them apart: a digest that
// does not match means the search failed, a valid reply without lines means nothing was found.
TEST_F(CloneScreenTest, ASearchReplyFailingItsDigestIsAFailedSearchNotNoHit) {
  events.AddClone("CL000001", test::MakeReadyClone());
  for (const bool spoiled : {true, false}) {
    events.set_fault(spoiled ? ReplyFault::kWrongDigest : ReplyFault::kEmptySearch);
    auto* screen = Open<CloneDataDownloadTask>();
    screen->conditions.rowState[kKindRow] = kRowChosen;
    screen->conditionCursor.column = 3;
    Frame();
    Frame(menu_pad::kDecide);
    ConfirmMessage(spoiled ? kSearchFailed : kSearchNoHit);
    EXPECT_EQ(screen->subState, kDownloadConditions);
    PersonalCloneModeTask::Close(screen);
    Frames(2);
  }
}

// ----- downloads through the downloaded-clone menu

class CloneDownloadScreenTest : public CloneScreenTest {
 protected:
  // The served record carries the code SERVERS but is listed as CL000001, so a test can tell which
  // of the two ends up in the slot. Slot 3 already holds another clone, and kept_ is the copy that
  // shows whether a refusal touched it.
  void SetUp() override {
    CloneScreenTest::SetUp();
    events.AddClone("CL000001", test::MakeReadyClone({"\x82\xa4", 1979, 7, 7, 0}, "SERVERS"));
    *GetCurrentCloneRecord(3) = test::MakeReadyClone({"\x82\xa0", 2000, 1, 1, 0}, "CL000009");
    kept_ = *GetCurrentCloneRecord(3);
    main_ = OpenMain();
  }
  // New download into slot 3 up to the save question's yes.
  CloneDataOnotherMenuTask* DownloadToTheSaveQuestion() {
    // Leaves the save question open with yes under the cursor, so the caller's next decide starts
    // the download. In between, the caller can still change the server's fault.
    auto* menu = Open<CloneDataOnotherMenuTask>(std::uint8_t{3});
    menu->cursor.column = 3;
    Frame(menu_pad::kDecide);
    Frames(2);
    CloneDataDownloadTask* screen = menu->downloadTask;
    EXPECT_NE(screen, nullptr);
    // GoogleTest's fatal assertions return without a value and cannot be used in a function that
    // returns one. Hence the plain check and early return; a caller that needs the screen tests
    // downloadTask itself.
    if (screen == nullptr) return menu;
    EXPECT_EQ(main_->visible, 0) << "the main menu hides under the search";
    screen->conditions.rowState[kKindRow] = kRowChosen;
    screen->conditionCursor.column = 3;
    Frame(menu_pad::kDecide);
    FramesUntil([screen] { return screen->subState == kDownloadResults; });
    // Picks the first hit, as the cursor has not moved since the results opened.
    Frame(menu_pad::kDecide);
    Frames(2);
    EXPECT_EQ(screen->subState, kDownloadSaveQuestion);
    return menu;
  }
  CloneDataMainTask* main_ = nullptr;
  CloneRecord kept_{};
};

TEST_F(CloneDownloadScreenTest, ASavedDownloadFillsTheSlotUnderTheSearchedCode) {
  auto* menu = DownloadToTheSaveQuestion();
  Frame(menu_pad::kDecide);
  ConfirmMessage(kCloneUpdated);
  // The menu drops its pointer once the search screen has ended, and the main menu that was hidden
  // beneath it shows again.
  EXPECT_EQ(menu->downloadTask, nullptr);
  EXPECT_EQ(main_->visible, 1);
  const CloneRecord& slot = *GetCurrentCloneRecord(3);
  EXPECT_EQ(CloneCodeText(slot), "CL000001") << "not the record's own code";
  EXPECT_EQ(Load<std::uint16_t>(slot, kWins), 3);
  EXPECT_TRUE(IsCloneReady(3));
}

TEST_F(CloneDownloadScreenTest, EachRefusedDownloadExplainsItselfReturnsToTheResultsAndLeavesTheSlot) {
  struct Case {
    const char* name;
    ReplyFault fault;
    // When true, the fault must be active during the search too, since the hit itself carries the
    // wrong owner. The other faults are held back until the hit is chosen, or the search would
    // fail before any download began.
    bool from_the_search;  // the search's hit already names another owner
  };
  const Case cases[] = {
      {"a short record", ReplyFault::kShortClone, false},
      {"another version", ReplyFault::kWrongVersion, false},
      {"another owner", ReplyFault::kOtherOwner, true},
      {"a bad digest", ReplyFault::kWrongDigest, false},
  };
  for (const Case& c : cases) {
    events.set_fault(c.from_the_search ? c.fault : ReplyFault::kNone);
    auto* menu = DownloadToTheSaveQuestion();
    CloneDataDownloadTask* screen = menu->downloadTask;
    ASSERT_NE(screen, nullptr);
    events.set_fault(c.fault);
    Frame(menu_pad::kDecide);
    SCOPED_TRACE(c.name);
    // Waits for either way the download can end. If a bad record were accepted, the wait would
    // still finish and the checks below would fail at once instead of running into the time limit.
    FramesUntil([screen] { return screen->subState == kDownloadRefused || screen->subState == kDownloadOver; });
    EXPECT_EQ(screen->refusal, kDownloadBroken) << c.name;
    EXPECT_EQ(screen->card, nullptr) << c.name;
    // The refusal is closed with the keyboard's Return here, while the other steps use the pad.
    Frame(0, platform::dik::kReturn);
    EXPECT_EQ(screen->subState, kDownloadResults) << c.name << ": another hit can be tried at once";
    EXPECT_EQ(ClonePreviewRecords()[0].bytes[kInUse], 1) << c.name;
    // Compares the whole record, so even a partly written download would be noticed.
    EXPECT_EQ(std::memcmp(GetCurrentCloneRecord(3)->bytes, kept_.bytes, sizeof kept_.bytes), 0) << c.name;
    Frame(menu_pad::kCancel);  // back to the conditions
    Frame(menu_pad::kCancel);  // out of the search
    Frames(2);
    EXPECT_EQ(menu->downloadTask, nullptr);
    EXPECT_EQ(menu->subState, 0);
    PersonalCloneModeTask::Close(menu);
    Frames(2);
  }
}

// ----- refresh and delete

TEST_F(CloneScreenTest, ARefreshTakesTheServersRecordButNotFromAnEmptyReply) {
  // The served record differs from the stored one in its own code and its DNA. After the refresh
  // the slot must have the new DNA, 46, and still the code CL000004, not OTHER.
  CloneRecord served = test::MakeReadyClone({}, "OTHER");
  Store<std::uint16_t>(served, kDna, 46);
  events.AddClone("CL000004", served);
  CloneRecord stored = test::MakeReadyClone({}, "CL000004");
  *GetCurrentCloneRecord(2) = stored;
  OpenMain();
  auto* menu = Open<CloneDataOnotherMenuTask>(std::uint8_t{2});

  // A refresh works in two steps: it searches for the slot's code, then downloads the hit. With an
  // empty search the second request must not go out and the stored record must stay as it is.
  events.set_fault(ReplyFault::kEmptySearch);
  menu->cursor.column = 2;
  Frame(menu_pad::kDecide);
  ConfirmMessage(kCloneDownloadFailed);
  EXPECT_EQ(std::memcmp(GetCurrentCloneRecord(2)->bytes, stored.bytes, sizeof stored.bytes), 0);
  EXPECT_EQ(Requests("/interface/cl-dl/"), 0) << "no download without the hit";

  events.set_fault(ReplyFault::kNone);
  // The menu is back at its entries with the cursor still on the refresh, so one press tries
  // again.
  Frame(menu_pad::kDecide);
  ConfirmMessage(kCloneUpdated);
  const CloneRecord& slot = *GetCurrentCloneRecord(2);
  EXPECT_EQ(CloneCodeText(slot), "CL000004");
  EXPECT_EQ(Load<std::uint16_t>(slot, kDna), 46);
  EXPECT_EQ(Load<std::uint16_t>(slot, kLosses), 2);
}

// A slot that holds only part of a clone (in use, its typing counts not all
// there) offers no entry that needs the whole clone: registering it for a
// battle, moving or deleting it does nothing.
TEST_F(CloneScreenTest, AnIncompleteSlotsMenuOffersOnlyANewDownload) {
  CloneRecord partial = test::MakeReadyClone({}, "CL000006");
  // Zeroing this one value leaves the slot in use but no longer ready. The two assertions below
  // confirm that, since with an empty or a ready slot the test would show nothing.
  Store<std::uint32_t>(partial, 6824, 0);
  *GetCurrentCloneRecord(6) = partial;
  ASSERT_FALSE(IsCloneSlotEmpty(6));
  ASSERT_FALSE(IsCloneReady(6));
  auto* menu = Open<CloneDataOnotherMenuTask>(std::uint8_t{6});
  for (int entry : {0, 1, 4}) {
    menu->cursor.column = entry;
    Frame(menu_pad::kDecide);
    Frames(3);
    EXPECT_EQ(menu->subState, 0) << entry << " does nothing";
  }
  EXPECT_FALSE(IsCloneSlotEmpty(6)) << "not deleted";
}

// The question is asked twice: no must keep the clone and return to the menu, yes must empty the
// slot and end the menu. The question opens on yes, so only the first round needs a step down.
TEST_F(CloneScreenTest, DeletingAsksEmptiesTheSlotAndClosesTheMenu) {
  *GetCurrentCloneRecord(5) = test::MakeReadyClone({}, "CL000005");
  auto* menu = Open<CloneDataOnotherMenuTask>(std::uint8_t{5});
  menu->cursor.column = 4;
  Frame(menu_pad::kDecide);
  Frames(2);
  Frame(menu_pad::kDown);  // no
  Frame(menu_pad::kDecide);
  Frames(2);
  EXPECT_FALSE(IsCloneSlotEmpty(5));
  EXPECT_EQ(menu->subState, 0);
  // The menu cursor is still on entry 4, so this opens the question anew.
  Frame(menu_pad::kDecide);
  Frames(2);
  Frame(menu_pad::kDecide);  // yes
  ConfirmMessage(kCloneDeleted);
  EXPECT_TRUE(IsCloneSlotEmpty(5));
  EXPECT_EQ(menu->result, 0);
}

// ----- the own clone's upload

class CloneUploadTest : public CloneScreenTest {
 protected:
  // The own clone starts without a code, which makes the first upload a registration. It is stored
  // before the menus open.
  void SetUp() override {
    CloneScreenTest::SetUp();
    *GetCurrentCloneRecord(0) = test::MakeReadyClone();
    OpenMain();
    menu_ = Open<CloneDataOwnMenuTask>();
  }
  // Only presses the entry and does not wait. Each caller waits for the outcome it expects: the
  // code window, a failed network window or a message.
  void Upload() {
    menu_->cursor.column = 1;
    Frame(menu_pad::kDecide);
  }
  CloneDataOwnMenuTask* menu_ = nullptr;
};

TEST_F(CloneUploadTest, TheUploadStoresTheServersCodeAndShowsIt) {
  Upload();
  FramesUntil([this] { return menu_->codeWindow != nullptr; });
  EXPECT_EQ(CloneCodeText(*GetCurrentCloneRecord(0)), "CL000001");
  EXPECT_EQ(test::FieldValue(events.FormsTo("/interface/cl-up/").back(), "prcl"), "R");
  EXPECT_EQ(Requests("/interface/pl-up/"), 1) << "the player's update answered 0";
  EXPECT_EQ(menu_->codeWindow->code, "CL000001");
  // The code window has to be gone before the second upload, or the wait for it below would be met
  // at once by the old one.
  Frame(menu_pad::kCancel);
  Frames(2);
  EXPECT_EQ(menu_->subState, 0);

  // A second upload searches its code and sends an update.
  Upload();
  FramesUntil([this] { return menu_->codeWindow != nullptr; });
  EXPECT_EQ(test::FieldValue(events.FormsTo("/interface/clif-dl/").back(), "clcd"), "CL000001");
  EXPECT_EQ(test::FieldValue(events.FormsTo("/interface/cl-up/").back(), "prcl"), "U");
  EXPECT_EQ(Load<std::uint16_t>(*GetCurrentCloneRecord(0), kWins), 3) << "the server's counts";
}

// The first refusal, 603, turns the registration R into an update U; the second, 604, would turn
// it back, but only one change is allowed. The result is two requests, two failed windows to
// confirm, one message and no code stored.
TEST_F(CloneUploadTest, A603Or604FlipsTheKindOnceAndThenFails) {
  events.set_fault(ReplyFault::kCodeFlip);
  Upload();
  ConfirmNetWindowFailure();  // 603 as a registration
  ConfirmNetWindowFailure();  // 604 as an update: no second flip
  ConfirmMessage(kCloneUploadFailed);
  const auto uploads = events.FormsTo("/interface/cl-up/");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(test::FieldValue(uploads[0], "prcl"), "R");
  EXPECT_EQ(test::FieldValue(uploads[1], "prcl"), "U");
  EXPECT_EQ(CloneCodeText(*GetCurrentCloneRecord(0)), "");
  EXPECT_EQ(menu_->subState, 0);
}

// The server does reply with a code here, but the code is checked before it is stored, so the own
// clone stays without one.
TEST_F(CloneUploadTest, ACodeThatIsNoCloneCodeIsRefusedAndTheRecordKept) {
  events.set_fault(ReplyFault::kLongCode);
  Upload();
  ConfirmMessage(kCloneUploadFailed);
  EXPECT_EQ(CloneCodeText(*GetCurrentCloneRecord(0)), "");
}

TEST_F(CloneUploadTest, TheCodeMenuChangesTheCodeAfterTheWarning) {
  Upload();
  FramesUntil([this] { return menu_->codeWindow != nullptr; });
  Frames(2);
  Frame(menu_pad::kDecide);  // the code menu
  Frames(2);
  auto* codeMenu = Find<inputOwnCloneCodeMenuTask>();
  ASSERT_NE(codeMenu, nullptr);
  // Entry 2 changes the code. It asks first, and only yes sends the upload marked C.
  codeMenu->cursor.column = 2;
  Frame(menu_pad::kDecide);
  Frames(3);
  ASSERT_NE(codeMenu->question, nullptr);
  Frame(menu_pad::kDecide);  // yes
  // The code window alone would not do as a sign, because the one from the first upload may still
  // be open. The second request must have arrived as well.
  FramesUntil([this] { return Requests("/interface/cl-up/") == 2 && menu_->codeWindow != nullptr; });
  EXPECT_EQ(test::FieldValue(events.FormsTo("/interface/cl-up/").back(), "prcl"), "C");
  EXPECT_EQ(CloneCodeText(*GetCurrentCloneRecord(0)), "CL000002");
}

TEST_F(CloneUploadTest, TheCopyShowsItsOutcome) {
  *GetCurrentCloneRecord(0) = test::MakeReadyClone({}, "CL000077");
  for (const bool available : {true, false}) {
    // Emptied in each pass, or the text copied in the first would remain and spoil the check of
    // the failed copy.
    clipboard_.text.clear();
    clipboard_.unavailable = !available;
    auto* codeMenu = Open<inputOwnCloneCodeMenuTask>();
    Frame();
    codeMenu->cursor.column = 1;
    Frame(menu_pad::kDecide);
    Frame();
    ASSERT_NE(codeMenu->message, nullptr);
    EXPECT_EQ(codeMenu->message->text, available ? kCodeCopied : kCodeCopyFailed);
    EXPECT_EQ(clipboard_.text, available ? "CL000077" : "");
    Frame(menu_pad::kDecide);
    Frames(2);
    // State 1 is where this menu takes choices, unlike the clone menus, which do so in state 0.
    EXPECT_EQ(codeMenu->subState, 1) << "back to the menu";
    codeMenu->cursor.column = 0;
    Frame(menu_pad::kDecide);
    Frame();
    EXPECT_EQ(codeMenu->result, 0);
    EXPECT_EQ(codeMenu->value, 0);
    PersonalCloneModeTask::Close(codeMenu);
    Frames(2);
  }
}

// ----- the slot change and the DNA items

TEST_F(CloneScreenTest, TheSlotChangeAsksBeforeOverwritingAndTheSelectionFollowsTheClone) {
  const CloneRecord moved = test::MakeReadyClone({}, "CL000002");
  *GetCurrentCloneRecord(2) = moved;
  *GetCurrentCloneRecord(3) = test::MakeReadyClone({}, "CL000003");
  // The selection points at the clone about to move. Afterwards it must be 3, because it follows
  // the clone and does not stay with the emptied slot.
  SetSelectedCloneIndex(2);
  auto* window = Open<CloneDataSlotTask>(1);
  Frame();
  input_.sounds.clear();
  Frame(menu_pad::kDecide);  // its own slot
  Frames(2);
  EXPECT_EQ(input_.SoundCount(kRefusalSound), 1);
  EXPECT_EQ(window->confirmWindow, nullptr);
  Frame(menu_pad::kRight);  // slot 3, taken
  Frame(menu_pad::kDecide);
  Frames(2);
  ASSERT_NE(window->confirmWindow, nullptr);
  EXPECT_EQ(window->confirmWindow->text, kSlotOverwriteQuestion);
  Frame(menu_pad::kDecide);  // yes
  ConfirmMessage(kCloneSlotChanged);
  EXPECT_EQ(window->result, 0);
  EXPECT_TRUE(IsCloneSlotEmpty(2));
  EXPECT_EQ(CloneCodeText(*GetCurrentCloneRecord(3)), "CL000002");
  EXPECT_EQ(GetSelectedCloneIndex(), 3);
}

TEST_F(CloneScreenTest, TheDnaWindowListsOwnedItemsAndItsChoiceIsGivenToTheOwnClone) {
  *GetCurrentCloneRecord(0) = test::MakeReadyClone();
  *GetProfileValue(0, 45) = 1;
  auto* menu = Open<CloneDataOwnMenuTask>();
  Frame();
  menu->cursor.column = 2;
  Frame(menu_pad::kDecide);
  Frames(2);
  ASSERT_NE(menu->itemWindow, nullptr);
  CloneDataItemClass* items = menu->itemWindow;
  // One item is owned but the list has two entries. The owned one comes first, so the decide below
  // picks item 45 without moving the cursor.
  ASSERT_EQ(items->items.size(), 2u);
  EXPECT_EQ(items->items[0].item, 45);
  Frame(menu_pad::kCancel);  // backing out gives nothing
  Frames(2);
  EXPECT_EQ(menu->itemWindow, nullptr);
  EXPECT_EQ(Load<std::uint16_t>(*GetCurrentCloneRecord(0), kDna), kPlainDna);
  Frame(menu_pad::kDecide);
  Frames(2);
  ASSERT_NE(menu->itemWindow, nullptr);
  Frame(menu_pad::kDecide);  // item 45
  Frame(menu_pad::kDecide);  // yes
  ConfirmMessage(kCloneDnaGiven);
  EXPECT_EQ(Load<std::uint16_t>(*GetCurrentCloneRecord(0), kDna), 45);
  EXPECT_EQ(*GetProfileValue(0, 45), 1) << "giving an item does not use it up";
}

}  // namespace
}  // namespace kwal
