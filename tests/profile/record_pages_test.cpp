// The record pages: each mode's history read oldest first with the page's
// sign, the graph's range and scale, the list window, the play chosen in
// the graph, and the standard score against a deviation table downloaded
// from the loopback event server (and the message when that fails).
#include "profile/record/record_pages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "frontend/menu_input_fixture.h"
#include "frontend/popup_fixture.h"
#include "game/wiring/net_wiring.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_tables.h"
#include "modes/net/net_jobs.h"
#include "net/event_server_fixture.h"
#include "net/md5_hex.h"
#include "net/network_services.h"
#include "support/game_record_scope.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

// Fills slot 0's history and best-record tables with made-up plays, then checks what the history
// loader, the graph scaling, the standard score and the record pages make of them. Store writes
// the shared tables directly, so it has to run before a history is loaded or a page opened. The
// page tests step tasks a frame at a time with pad input and read the page's fields afterwards.
// The download tests add a loopback server whose answer can be held back under a mutex while the
// frames go on.
constexpr int kSlot = 0;

// A used play entry as the result screens write it.
RecordEntry Play(std::int32_t value, std::int32_t clear_ms = 0, int day = 1) {
  // The entry is raw bytes, so each field is copied to its offset: the used flag at 0, the value
  // at 16, the time at 20, six counts from 36 and the clear time at 60. An entry left all zero
  // counts as unused.
  RecordEntry entry{};
  entry.bytes[0] = 1;
  std::memcpy(entry.bytes + 16, &value, sizeof value);
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 5;
  time.day = static_cast<std::uint16_t>(day);
  time.hour = 21;
  time.minute = 7;
  std::memcpy(entry.bytes + 20, &time, sizeof time);
  // The counts are 1 to 6 in order, so a reader that is off by one place gets a wrong number; the
  // last, at byte 56, is 6.
  for (int i = 0; i < 6; ++i) {
    const std::int32_t count = i + 1;
    std::memcpy(entry.bytes + 36 + 4 * i, &count, sizeof count);
  }
  std::memcpy(entry.bytes + 60, &clear_ms, sizeof clear_ms);
  return entry;
}

// The first table of each mode's group in the profile.
int FirstTable(RecordMode mode) {
  // The modes share one run of tables, so each start is the previous start plus that group's size.
  // The drills begin at 33 and the next group at 49, which leaves 16 tables: drill table 15 is 33
  // + 15 = 48, the last before the next group.
  switch (mode) {
    case RecordMode::kStory:
      return 0;
    case RecordMode::kMission:
      return 10;
    case RecordMode::kVsBoss:
      return 23;
    case RecordMode::kDrill:
      return 33;
    case RecordMode::kBrain:
      return 49;
  }
  return 0;
}

// Plays newest first, as the history keeps them, and the best record.
void Store(RecordMode mode, int table, std::initializer_list<RecordEntry> newest_first,
           const RecordEntry* best = nullptr) {
  std::span<RecordEntry> history = GetPlayHistoryTable(kSlot, FirstTable(mode) + table);
  // The whole history is cleared first, so plays stored by an earlier case or by SetUp cannot be
  // counted again.
  std::fill(history.begin(), history.end(), RecordEntry{});
  std::size_t n = 0;
  // Nothing checks the length here: the list must not hold more plays than the history has room
  // for.
  for (const RecordEntry& entry : newest_first) history[n++] = entry;
  std::span<RecordEntry> top = GetTopRecordTable(kSlot, FirstTable(mode) + table);
  // Cleared even when no best is given, because a best left by an earlier case would still widen
  // the graph's range.
  std::fill(top.begin(), top.end(), RecordEntry{});
  if (best != nullptr) top[0] = *best;
}

// Reads histories without any page or task. Slot 0 is marked used and selected before each test,
// and the guest defaults are selected again afterwards.
class RecordHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetPlayerData(kSlot).in_use = 1;
    SelectPlayerSlot(kSlot);
  }
  void TearDown() override { SelectGuestDefaults(); }
  // As a member it is built before SetUp and destroyed after TearDown, so it spans every change a
  // test makes to the record.
  testing::GameRecordScope record_;
};

TEST_F(RecordHistoryTest, PlaysComeOldestFirstWithThePagesSignAndTheBestWidensTheRange) {
  // One page row with the results expected from the same three plays. The row is the page's own
  // number, which RecordTableOfRow turns into a table.
  struct Case {
    const char* name;
    RecordMode mode;
    int row;
    std::vector<std::int32_t> plotted;  // oldest first
    // In these cases graphBase equals rangeLow, and bestMark equals rangeHigh.
    std::int32_t rangeHigh, rangeLow, bestMark, graphBase;
  };
  // Every case holds the plays 30, 10, 20 (values, and clear times in
  // seconds for the bosses), newest first, and a best record of 50 / 5 s.
  const Case cases[] = {
      {"story: the best raises the top", RecordMode::kStory, 2, {20, 10, 30}, 50, 10, 50, 10},
      {"boss: times negated, the best time is the top",
       RecordMode::kVsBoss,
       1,
       {-20000, -10000, -30000},
       -5000,
       -30000,
       -5000,
       -30000},
      {"mission: as the story", RecordMode::kMission, 12, {20, 10, 30}, 50, 10, 50, 10},
      {"drill row 0: a lower value is better", RecordMode::kDrill, 0, {-20, -10, -30}, -10, -30, -10, -30},
      {"drill row 12: a time, kept as it is", RecordMode::kDrill, 12, {20, 10, 30}, 50, 10, 50, 10},
      {"word quiz row 4: higher is better", RecordMode::kBrain, 4, {20, 10, 30}, 50, 10, 50, 10},
      {"word quiz row 0: lower is better", RecordMode::kBrain, 0, {-20, -10, -30}, -10, -30, -10, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the value and the clear time are set, so one best record serves the modes that plot
    // values and the boss mode that plots times. On a negated drill or quiz row the 50 would
    // become -50, below all three plays; the range there stays -30 to -10 and the mark is the best
    // play, -10.
    const RecordEntry best = Play(50, 5000);
    Store(c.mode, RecordTableOfRow(c.mode, c.row), {Play(30, 30000), Play(10, 10000), Play(20, 20000)},
          &best);
    const RecordHistory history = LoadRecordHistory(c.mode, kSlot, c.row);
    // An assertion, since the loop below reads three plays and means nothing with another count.
    ASSERT_EQ(history.count, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(history.plays[static_cast<std::size_t>(i)].value, c.plotted[static_cast<std::size_t>(i)]);
      // The index is the play's place in the stored, newest-first history, not in the plotted
      // order: the oldest play is plotted at 0 but stored at 2.
      EXPECT_EQ(history.plays[static_cast<std::size_t>(i)].index, 2 - i);
    }
    EXPECT_EQ(history.rangeHigh, c.rangeHigh);
    EXPECT_EQ(history.rangeLow, c.rangeLow);
    EXPECT_EQ(history.bestMark, c.bestMark);
    EXPECT_EQ(history.graphBase, c.graphBase);
  }
}

TEST_F(RecordHistoryTest, TheDrillsLastRowShowsDrill15AndUnusedEntriesAreSkipped) {
  // Table 14 is emptied so that a page reading it for row 14 would find no plays instead of
  // passing by chance.
  Store(RecordMode::kDrill, 14, {});
  Store(RecordMode::kDrill, 15, {Play(7), RecordEntry{}, Play(9)});
  const RecordHistory history = LoadRecordHistory(RecordMode::kDrill, kSlot, 14);
  ASSERT_EQ(history.count, 2);
  // The unused entry at 1 is skipped without renumbering the others, so the two plays keep their
  // stored places 2 and 0.
  EXPECT_EQ(history.plays[0].index, 2);
  EXPECT_EQ(history.plays[1].index, 0);
  // The deviation pair makes the same jump as the table: row 14 lies 15 pairs after row 0, not 14.
  EXPECT_EQ(RecordDeviationPair(RecordMode::kDrill, 14), RecordDeviationPair(RecordMode::kDrill, 0) + 15);
}

// Negating -2147483648 would give 2147483648, one more than 32 signed bits hold, so the expected
// result is the largest value, 2147483647.
TEST_F(RecordHistoryTest, ADamagedValueIsNegatedWithoutOverflow) {
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  // The bosses plot the clear time, so the lowest number goes there; the drill below plots the
  // value, so it goes into the value.
  Store(RecordMode::kVsBoss, 0, {Play(0, kLowest)});
  EXPECT_EQ(LoadRecordHistory(RecordMode::kVsBoss, kSlot, 0).plays[0].value,
            std::numeric_limits<std::int32_t>::max());
  Store(RecordMode::kDrill, 0, {Play(kLowest)});
  EXPECT_EQ(LoadRecordHistory(RecordMode::kDrill, kSlot, 0).plays[0].value,
            std::numeric_limits<std::int32_t>::max());
}

TEST_F(RecordHistoryTest, TheGraphsRangeAndScale) {
  // The four range numbers are put into the history by hand and need not agree with the plays,
  // which lets a case try a best beyond them.
  struct Case {
    const char* name;
    std::vector<std::int32_t> plays;
    std::int32_t high, low, best, base;
    // The span is the distance between best and base, the step the pixels from play to play, and
    // gridStep the pixels between grid lines.
    float span, step, gridStep;
    float firstX, firstY;
  };
  // The plot is 214 wide and 108 high, with its left edge at x 45 and its low end at y 366. Two
  // plays give a step of 214 / 2 = 107 and a first point at 45 + 107 = 152. With best -30 and base
  // -10 the span is 20 and the scale 108 / 20 = 5.4; the play of -10 is 20 above the low end, so
  // it stands at 366 - 108 = 258.
  const Case cases[] = {
      {"one play: one point at the right end", {40}, 40, 40, 40, 40, 2, 214, 10, 259, 366},
      {"all equal: span 2, points on the low end", {7, 7, 7, 7}, 7, 7, 7, 7, 2, 53.5f, 10, 98.5f, 366},
      {"a spread", {0, 54}, 54, 0, 108, 0, 108, 107, 10, 152, 366},
      {"the best below the base: the two ends swap",
       {-10},
       -30,
       -10,
       -30,
       -10,
       20,
       214,
       10,
       259,
       366 - 20 * 5.4f},
      {"no play", {}, 0, 0, 0, 0, 2, 107, 10, 152, 366},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordHistory history;
    for (std::int32_t value : c.plays) history.plays[static_cast<std::size_t>(history.count++)].value = value;
    history.rangeHigh = c.high;
    history.rangeLow = c.low;
    history.bestMark = c.best;
    history.graphBase = c.base;
    const RecordGraphScale graph = ScaleRecordGraph(history);
    EXPECT_FLOAT_EQ(graph.span, c.span);
    // A span of 0 would divide by zero here; equal ends are expected to give 2, so the scale is
    // then 54.
    EXPECT_FLOAT_EQ(graph.scale, 108.0f / c.span);
    EXPECT_FLOAT_EQ(graph.step, c.step);
    EXPECT_FLOAT_EQ(RecordGridStepX(history, graph), c.gridStep);
    EXPECT_FLOAT_EQ(graph.PointX(0), c.firstX);
    // With no play there is no first value to place, and reading element 0 of the empty vector
    // would be out of bounds.
    if (!c.plays.empty()) EXPECT_FLOAT_EQ(graph.PointY(c.plays[0]), c.firstY);
  }
  RecordHistory thirty;
  // The count alone decides the spacing, so the values stay at their defaults. Below ten plays the
  // grid step is 10 whatever the count.
  thirty.count = 30;
  const RecordGraphScale graph = ScaleRecordGraph(thirty);
  EXPECT_FLOAT_EQ(RecordGridStepX(thirty, graph), 214.0f / 30.0f) << "from ten plays the grid follows them";
}

TEST(RecordStandardScoreTest, FiftyAtTheMeanOrWithoutADeviation) {
  // The score is 50 plus ten points for each deviation above the mean: 140 is 40 above 100, two
  // deviations of 20, which gives 70.
  EXPECT_FLOAT_EQ(RecordStandardScore(140, {100.0f, 20.0f}), 70.0f);
  EXPECT_FLOAT_EQ(RecordStandardScore(100, {100.0f, 20.0f}), 50.0f);
  // A deviation of 0 must give 50 instead of a division by zero, however far the value lies from
  // the mean.
  EXPECT_FLOAT_EQ(RecordStandardScore(12345, {100.0f, 0.0f}), 50.0f);
}

// Offline (no job manager installed), stepped with synthetic input.
class RecordPageTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    GetPlayerData(kSlot).in_use = 1;
    SelectPlayerSlot(kSlot);
    // Value, clear time and day differ from play to play, so the details show which one was read.
    // The newest is 300, on day 3.
    Store(RecordMode::kStory, 0, {Play(300, 61000, 3), Play(100, 62000, 2), Play(200, 63000, 1)});
    // This loop also empties row 5, so the single play for that row has to be stored after it.
    for (int row = 1; row < 10; ++row) Store(RecordMode::kStory, row, {});
    Store(RecordMode::kStory, 5, {Play(5)});
  }
  testing::GameRecordScope record_;
};

TEST_F(RecordPageTest, TheNewestPlayIsChosenAndLeftAndRightChooseAnother) {
  auto* page = Create<RecordStoryClass>();
  RecordPageFadeIn(page);
  Frame();
  EXPECT_EQ(page->rowCount, 10);
  EXPECT_EQ(page->entryCount, 3);
  // selectedEntry counts in plotted order, oldest first, so the newest of three plays is 2, though
  // the history stores it at 0.
  EXPECT_EQ(page->selectedEntry, 2);
  EXPECT_EQ(page->details.value, 300);
  EXPECT_EQ(page->details.clearTime, 61000);
  EXPECT_EQ(page->details.playDate, (std::array<std::int32_t, 5>{2026, 5, 3, 21, 7}));
  EXPECT_EQ(page->details.grades[5], 6);
  Frame(menu_pad::kLeft);
  // Left goes one play back in time, to the middle one of day 2.
  EXPECT_EQ(page->selectedEntry, 1);
  EXPECT_EQ(page->details.value, 100);
  EXPECT_EQ(page->details.playDate[2], 2);
}

// The deviation view needs both a table and a chosen play. Row 0 has plays but no table; row 1 is
// then given the flag but has no play, so each condition is tried alone.
TEST_F(RecordPageTest, ANeverPlayedStageLoadsNothingAndOfflineTheViewStaysShut) {
  auto* page = Create<RecordStoryClass>();
  RecordPageFadeIn(page);
  Frame();
  EXPECT_EQ(page->deviationAvailable, 0);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->view, kRecordPageView) << "no deviation table offline";
  Frame(menu_pad::kDown);
  EXPECT_EQ(page->table, 1);
  EXPECT_EQ(page->entryCount, 0);
  // With no play there is no choice, shown by -1, and the details go back to zero instead of
  // keeping those of row 0.
  EXPECT_EQ(page->selectedEntry, -1);
  EXPECT_EQ(page->details.value, 0);
  EXPECT_EQ(page->details.playDate[0], 0);
  // Set by hand, so that only the lack of a play can still keep the view shut.
  page->deviationAvailable = 1;
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->view, kRecordPageView) << "no play to place";
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->result, 1);
}

// windowPos is the cursor's place inside the window, so table minus windowPos is the first row
// shown. The window holds five rows, places 0 to 4.
TEST_F(RecordPageTest, TheListWindowFollowsTheCursor) {
  auto* page = Create<RecordStoryClass>();
  RecordPageFadeIn(page);
  Frame();
  Frame(menu_pad::kUp);
  EXPECT_EQ(page->table, 0);
  EXPECT_EQ(page->windowPos, 0) << "up at the top row";
  // Four steps reach the window's last place; the fifth scrolls, so row 5 stands at place 4 and
  // the first row shown is 1.
  for (int i = 0; i < 5; ++i) Frame(menu_pad::kDown);
  EXPECT_EQ(page->table, 5);
  EXPECT_EQ(page->windowPos, 4);
  EXPECT_EQ(page->entryCount, 1);
  // Going up moves the cursor inside the window without scrolling: from row 5 at place 4 to row 3
  // at place 2.
  Frame(menu_pad::kUp);
  Frame(menu_pad::kUp);
  ASSERT_EQ(page->table, 3);
  ASSERT_EQ(page->windowPos, 2);
  Frame(menu_pad::kUp);
  EXPECT_EQ(page->windowPos, 1);
  EXPECT_EQ(page->table - page->windowPos, 1) << "the window's first row stays";
  // Twelve steps are more than the seven left from row 2 to row 9, which also shows that the
  // cursor stops at the end instead of wrapping.
  for (int i = 0; i < 12; ++i) Frame(menu_pad::kDown);
  EXPECT_EQ(page->table, 9);
  EXPECT_EQ(page->table - page->windowPos, 5) << "the last window ends on the last row";
}

TEST_F(RecordPageTest, ThePlaysAreJoinedByLinesAndOnePlayHasNone) {
  // The graph's lines are the quads in its yellow; the best-record mark is
  // the one at x 294.
  auto lines = [this](bool best_mark) {
    int count = 0;
    for (const QuadBlock& quad : draws_.quads) {
      if (quad.colour != 0xFFFFFF00) continue;
      const bool at_mark = quad.corners[0].x == 293.0f && quad.corners[2].x == 293.0f;
      // Comparing with the argument lets one loop count either kind: the mark when it is true, the
      // joining lines when it is false.
      if (at_mark == best_mark) ++count;
    }
    return count;
  };
  auto* page = Create<RecordStoryClass>();
  RecordPageFadeIn(page);
  DrainLoadQueue();
  Frame();
  // A line joins two neighbouring plays, so three plays need two lines and a single play needs
  // none.
  EXPECT_EQ(lines(false), 2) << "three plays";
  EXPECT_EQ(lines(true), 1);
  for (int i = 0; i < 5; ++i) Frame(menu_pad::kDown);
  ASSERT_EQ(page->entryCount, 1);
  EXPECT_EQ(lines(false), 0) << "one play";
  EXPECT_EQ(lines(true), 1);
  // Row 4 was stored empty, so the best-record mark has to go too, not just the lines.
  Frame(menu_pad::kUp);
  ASSERT_EQ(page->entryCount, 0);
  EXPECT_EQ(lines(false) + lines(true), 0) << "nothing played";
}

TEST_F(RecordPageTest, EveryPageHasItsRowsAndClosesOnceItsFadeEnds) {
  struct Case {
    // A plain function pointer gives the five page classes one signature; the lambdas capture
    // nothing, so they convert to it.
    PersonalRecordModeTask* (*make)(SYSTEM_TASK* list);
    int rows;
  };
  const Case cases[] = {
      {[](SYSTEM_TASK* l) -> PersonalRecordModeTask* {
         return CreateTask<RecordStoryClass>(l, l->prev, nullptr);
       },
       10},
      {[](SYSTEM_TASK* l) -> PersonalRecordModeTask* {
         return CreateTask<RecordVsBossClass>(l, l->prev, nullptr);
       },
       9},
      {[](SYSTEM_TASK* l) -> PersonalRecordModeTask* {
         return CreateTask<RecordMiClass>(l, l->prev, nullptr);
       },
       13},
      {[](SYSTEM_TASK* l) -> PersonalRecordModeTask* {
         return CreateTask<RecordDrillClass>(l, l->prev, nullptr);
       },
       15},
      {[](SYSTEM_TASK* l) -> PersonalRecordModeTask* {
         return CreateTask<RecordBrainClass>(l, l->prev, nullptr);
       },
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    PersonalRecordModeTask* page = c.make(list_);
    ASSERT_NE(page, nullptr);
    RecordPageFadeIn(page);
    Frames(25);
    EXPECT_EQ(page->rowCount, c.rows);
    EXPECT_EQ(page->cursor.columnCount, c.rows);
    // Two steps more than the page has rows, so the cursor has to stop on the last one.
    for (int i = 0; i < c.rows + 2; ++i) Frame(menu_pad::kDown);
    EXPECT_EQ(page->table, c.rows - 1);
    Frame(menu_pad::kCancel);
    ASSERT_EQ(RecordPageResult(page), 1);
    // The close is asked for while the fade still runs, so the task must outlive the request: it
    // is there after 10 frames and gone after 25. Every case has to end with no page left, or the
    // next count would be wrong.
    RecordPageFadeOut(page);
    RecordPageClose(page);
    Frames(10);
    EXPECT_EQ(Alive<PersonalRecordModeTask>(), 1) << "alive until the fade ends";
    Frames(15);
    EXPECT_EQ(Alive<PersonalRecordModeTask>(), 0);
  }
}

// The deviation download through the game's own job manager, from the
// loopback event server over HTTPS.
class RecordDeviationTest : public test::EventServerTest {
 protected:
  // The handler is set before the page asks for anything. It waits before it builds the download's
  // answer, so holding delays a refusal as well as a table.
  RecordDeviationTest() {
    SetAnswer([this](const testing::LoopbackRequest& request) {
      if (request.path == "/interface/svr-ch/") return testing::LoopbackReply{200, "0"};
      if (request.path == "/interface/dvtn-dl/") {
        WaitWhileHeld();
        if (refuse_) return testing::LoopbackReply{200, "3\t"};
        // An accepted answer is 0, the table's MD5 in hex and the table, separated by tabs. The
        // digest is taken from the string being sent, so the two agree when the table is edited.
        return testing::LoopbackReply{
            200, "0\t" + Md5Hex(deviations_.data(), deviations_.size()) + "\t" + deviations_};
      }
      return testing::LoopbackReply{404, ""};
    });
  }
  // The order matters: a handler that is still waiting is released first, then the client is
  // stopped, and last the handler is replaced, because the old one captures this object.
  ~RecordDeviationTest() override {
    ReleaseAnswers();
    StopEventServerClient();
    SetAnswer([](const testing::LoopbackRequest&) { return testing::LoopbackReply{500, ""}; });
  }
  void SetUp() override {
    ASSERT_TRUE(client_started);
    ForgetTaskHeapContents();
    MallocInit();
    ClearGameVars();
    g_event_server_offline = false;
    // This is what sets these tests apart from the offline page tests, which have no job manager
    // to start a download.
    InstallNetJobManager();
    input_.Install();
    draws_.Start();
    GetPlayerData(kSlot).in_use = 1;
    SelectPlayerSlot(kSlot);
    // Row 0 (chapter 0): a mean of 250 and no spread; row 1: 100 and 20.
    Store(RecordMode::kStory, 0, {Play(300), Play(100)});
    Store(RecordMode::kStory, 1, {Play(140)});
  }
  void TearDown() override {
    // The list is still null when SetUp gave up early or a test never opened the page.
    if (list_ != nullptr) KillTaskList(list_);
    draws_.Stop();
    input_.Uninstall();
    SetNetJobServices({});
    g_event_server_offline = false;
    ClearGameVars();
    SelectGuestDefaults();
  }
  void Open() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    // The page is made inside the list head's own callback. That callback captures nothing, so it
    // hands the page over through the static page_.
    TaskListHeadInit(list_,
                     [](SYSTEM_TASK* head) { page_ = CreateTask<RecordStoryClass>(head, head->prev, head); });
    ASSERT_NE(page_, nullptr);
    RecordPageFadeIn(page_);
  }
  // Draws are cleared before the tasks run, so the recorder holds just this frame, and the press
  // is ended after it.
  void Frame(std::uint32_t pad = 0) {
    input_.PressPad(pad);
    draws_.Clear();
    RunTaskList(list_);
    input_.EndFrame();
  }
  void FramesWhileDownloading() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Both states mean the download is still under way. The loop ends when the job's state
    // changes, which the page may not have seen yet, so callers step at least one more frame.
    while (GetNetJobState() == kNetJobStartRequested || GetNetJobState() == kNetJobWaiting) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the download never ended";
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The server's answer to the download waits while held, so the page can be
  // seen waiting for it however fast the loopback server is.
  void HoldAnswers() {
    const std::lock_guard<std::mutex> guard(hold_lock_);
    held_ = true;
  }
  void ReleaseAnswers() {
    {
      const std::lock_guard<std::mutex> guard(hold_lock_);
      held_ = false;
    }
    // Notified after the lock is let go, so the woken handler does not have to wait for it again.
    released_.notify_all();
  }
  void WaitWhileHeld() {
    std::unique_lock<std::mutex> guard(hold_lock_);
    // The condition is tested before waiting, so an answer that is not held goes out at once. The
    // 30 second limit keeps a missed release from blocking the server for good.
    released_.wait_for(guard, std::chrono::seconds(30), [this] { return !held_; });
  }

  std::mutex hold_lock_;
  std::condition_variable released_;
  bool held_ = false;
  std::string deviations_ = "ST,C0S,250,0\r\nST,C1L,100,20";
  // The handler reads this without the lock, so a test sets it before Open starts the download.
  bool refuse_ = false;
  testing::FakeMenuInput input_;
  testing::SheetDrawRecorder draws_;
  testing::GameRecordScope record_;
  SYSTEM_TASK* list_ = nullptr;
  static inline RecordStoryClass* page_ = nullptr;
};

TEST_F(RecordDeviationTest, TheStandardScoreOfTheChosenPlayFromTheDownloadedTable) {
  // Held before the page opens, or the answer could arrive before the busy message is seen.
  HoldAnswers();
  Open();
  // Already 1 while the download is still running, so this alone does not show that the table has
  // arrived.
  EXPECT_EQ(page_->deviationAvailable, 1);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(page_->netMessage, kRecordServerBusy) << "frame " << frame;
  }
  ReleaseAnswers();
  FramesWhileDownloading();
  Frame();
  EXPECT_EQ(page_->netMessage, kRecordNoMessage);
  EXPECT_EQ(page_->netLoopRunning, 0);
  ASSERT_EQ(page_->deviationAvailable, 1);
  const DeviationTable& table = GetNetJobDeviations();
  EXPECT_FLOAT_EQ(table.pairs[static_cast<std::size_t>(RecordDeviationPair(RecordMode::kStory, 1))].mean,
                  100.0f);
  // Chapter 0's deviation is 0: the play stands at 50 whatever its value.
  EXPECT_FLOAT_EQ(
      RecordStandardScore(page_->details.value,
                          table.pairs[static_cast<std::size_t>(RecordDeviationPair(RecordMode::kStory, 0))]),
      50.0f);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page_->view, kRecordDeviationView);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page_->view, kRecordPageView);
  EXPECT_EQ(page_->result, kRecordPageRunning) << "cancel in the view only goes back";
  Frame(menu_pad::kDown);
  const DeviationPair& row1 =
      table.pairs[static_cast<std::size_t>(RecordDeviationPair(RecordMode::kStory, 1))];
  // Row 1 holds the play 140 against a mean of 100 and a deviation of 20: 50 + 10 * 40 / 20 = 70.
  EXPECT_FLOAT_EQ(RecordStandardScore(page_->details.value, row1), 70.0f);
}

TEST_F(RecordDeviationTest, AFailedDownloadShowsItsMessageUntilDecideAndTheViewStaysShut) {
  refuse_ = true;
  Open();
  FramesWhileDownloading();
  Frame();
  EXPECT_EQ(page_->netMessage, kRecordDownloadFailed);
  EXPECT_EQ(page_->deviationAvailable, 0);
  Frame();
  EXPECT_EQ(page_->netMessage, kRecordDownloadFailed);
  // This press is used up by the message: it closes the message and does not open the view.
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page_->view, kRecordPageView);
  Frame();
  EXPECT_EQ(page_->netMessage, kRecordNoMessage);
  EXPECT_EQ(page_->result, kRecordPageRunning);
}

TEST_F(RecordDeviationTest, TheFailureMessageGoesByItselfAfterTenSeconds) {
  refuse_ = true;
  Open();
  FramesWhileDownloading();
  // Stops one frame short of the limit. The bound of 700 makes a counter that stands still fail
  // the test instead of looping forever.
  for (int i = 0; i < 700 && page_->failFrames < 599; ++i) Frame();
  ASSERT_EQ(page_->failFrames, 599);
  EXPECT_EQ(page_->netMessage, kRecordDownloadFailed);
  Frame();
  // 600 frames are ten seconds at 60 frames a second; the message goes in the very frame that
  // reaches the count.
  EXPECT_EQ(page_->failFrames, 600);
  EXPECT_EQ(page_->netMessage, kRecordNoMessage);
  EXPECT_EQ(page_->netLoopRunning, 0);
}

}  // namespace
}  // namespace kwal
