// The boss battle on the task heap: the controller's three events in their
// order, the pause, both players out; the results' records, best and
// previous times, history, clear marks, the guest, the typing test, the
// stage without a record row, the clone battle and the game over.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "game/wiring/net_wiring.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/boss_mode/boss_mode_task.h"
#include "modes/boss_mode/boss_result_task.h"
#include "modes/mode_carry_record.h"
#include "modes/net/net_jobs.h"
#include "modes/stage_scene_spawner.h"
#include "modes/story/story_result_task.h"
#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"
#include "stage/enemy_counts.h"
#include "stage/event/spawn_table.h"
#include "stage/mode_display/mode_clock.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"

namespace kwal::testing {
namespace {

// The decide button as the results see it: SetUp installs Decide as their source, and Frame raises
// the flag for a single run of the list.
bool g_decide = false;
bool Decide() { return g_decide; }

// The results read this instead of the real clock, which makes the dates in records and history
// predictable.
LocalTimeRecord g_time{};
LocalTimeRecord NowTime() { return g_time; }

LocalTimeRecord Day(int day) {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = static_cast<std::uint16_t>(day);
  return time;
}

// Runs a callable once from inside the task list, then removes its own state. Callables may
// capture locals by reference as long as a Frame follows before those go out of scope.
class CallOnceTask : public virtual SystemTask2 {
 public:
  explicit CallOnceTask(std::function<void()> call) : call_(std::move(call)) {
    AddState(this, &CallOnceTask::Run, 0, "&CallOnceTask::Run", this);
  }
  void Run() {
    call_();
    RemoveState(this);
  }

 private:
  std::function<void()> call_;
};

// The modes, results and records talk to each other through globals, so this fixture resets them
// around every test and gives each a fresh task list. Tests build tasks with Make, raise signals
// by hand and advance with Frame.
class BossModeTest : public SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    NewList();
    ClearGameVars();
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    g_event_server_offline = true;
    InstallNetJobManager();
    SetResultDecideSource(&Decide);
    g_time = Day(15);
    SetLocalTimeSource(&NowTime);
    GetResultFlags() = ResultFlags{};
    GetPauseBlock().paused = false;
    GameFlags = 0;
    // The time arithmetic in these tests rests on this rate: 600 play frames are 10000 ms and 1200
    // are 20000 ms.
    FrameRate = 60;
    SetCloneEnabled(false);
    SetCloneActive(false);
    ClearModeSignalBytes();
    ClearEnemyCounts();
    GetLastClockRecord() = LastClockRecord{};
    GetStagePlayGlobals().play_frames = 0;
    GetUserData().difficulty = 0;
    // Both sides begin out of play and without lives; a test that needs a living player calls
    // SideAlive.
    for (int side = 0; side < 2; ++side) {
      ClearSideTypingStats(side);
      PlayerSideRecord& record = GetSideRecord(side);
      record.flags = 0;
      record.lives = 0;
      SetSidePlayState(side, 9);
    }
    // Stage 10 belongs to clear slot 1, which is why the record and grade checks below use index
    // 1.
    SetStageNumber(10);
    SetSubStageNumber(0);
  }
  void TearDown() override {
    // Tasks go before the globals are cleared, since ending one can itself write to them: the
    // game-over result sets kGameFlag010 as it ends.
    KillTaskList(list_);
    ClearTextureRequests();
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    SetResultDecideSource(nullptr);
    SetLocalTimeSource(nullptr);
    g_event_server_offline = false;
    SetNetJobServices({});
    ClearGameVars();
    SelectGuestDefaults();
    ClearModeSignalBytes();
    ClearStageHooks();
    SetEventHook(nullptr, kModeSignalEventHook);
    GetStagePlayGlobals().play_time_flag = 0;
    GetPauseBlock().paused = false;
    SetCloneEnabled(false);
    SetCloneActive(false);
    for (int side = 0; side < 2; ++side) SetSidePlayState(side, 9);
  }

  void NewList() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  // Lets a loop run several cases in one test without tasks left over from the case before.
  // Globals such as the mode signals are not touched and need their own reset.
  void EndTasks() {
    KillTaskList(list_);
    NewList();
  }
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return CreateTask<T>(list_, list_->prev, nullptr, std::forward<Args>(args)...);
  }
  // The decide flag is lowered again afterwards, so a press lasts exactly one frame.
  void Frame(bool decide = false) {
    g_decide = decide;
    RunTaskList(list_);
    g_decide = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Walks the ring from the node after the head until it is back at the head, and returns the
  // first task of the type, or null.
  template <class T>
  T* Find() const {
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (T* task = dynamic_cast<T*>(ClassTaskOf(node))) return task;
    }
    return nullptr;
  }
  // Stands in for the stage raising an event. The matching "Seen" bytes are what the controller
  // writes back once it has handled one.
  static void Signal(int index) { ModeSignalBytes()[static_cast<std::size_t>(index)] = 1; }
  static std::uint8_t SignalAt(int index) { return ModeSignalBytes()[static_cast<std::size_t>(index)]; }
  // Both parts are needed: a side in the playing state with no lives does not count as alive.
  static void SideAlive(int side) {
    SetSidePlayState(side, kSideStatePlaying);
    GetSideRecord(side).lives = 3;
  }
  // A boss battle timed for `frames` of play and ended by the boss's down.
  BossModeTask* TimedFight(int frames) {
    BossModeTask* mode = Make<BossModeTask>();
    SideAlive(0);
    Signal(kSignalPlayStarted);
    // This frame starts the clock and sets play_frames to 0. The fight's length is then added by
    // hand, and the second frame sees the boss down and freezes the clock at exactly that number.
    Frame();
    GetStagePlayGlobals().play_frames += frames;
    Signal(kSignalStageCleared);
    Frame();
    return mode;
  }
  // A stored run of the given length and day, built from side 0's current typing statistics.
  static RecordEntry StoredRun(std::int32_t ms, int day) {
    return MakeStoryRecordEntry(GetPlayerTypingStats(0), ms, ms, Day(day));
  }

  SYSTEM_TASK* list_ = nullptr;
};

// --- The controller ---------------------------------------------------------

TEST_F(BossModeTest, TheThreeEventsRunInTheirOrderWithinOneFrame) {
  // Each row adds one more event to the same frame. In the last one the clock is started, frozen
  // and the battle left, all in a single run of the list.
  const struct {
    bool start, down, over;
    bool frozen, left;
  } kCases[] = {
      {true, false, false, false, false},
      {true, true, false, true, false},  // the down freezes a clock started in the same frame
      {true, true, true, true, true},
  };
  for (const auto& c : kCases) {
    ClearModeSignalBytes();
    // A value other than 0, so that the reset by the start event can be seen.
    GetStagePlayGlobals().play_frames = 500;
    BossModeTask* mode = Make<BossModeTask>();
    SideAlive(0);
    if (c.start) Signal(kSignalPlayStarted);
    if (c.down) Signal(kSignalStageCleared);
    if (c.over) Signal(kSignalStageEnded);
    Frame();
    EXPECT_EQ(SignalAt(kSignalPlayStartedSeen), 1);
    EXPECT_EQ(GetStagePlayGlobals().play_frames, 0) << "the start initialises the clock";
    EXPECT_EQ(mode->clock.frozen, c.frozen);
    EXPECT_EQ(SignalAt(kSignalStageClearedSeen), c.down ? 1 : 0);
    EXPECT_EQ(SignalAt(kSignalStageEndedSeen), c.over ? 1 : 0);
    // Leaving requests the next scene and puts both sides out of play, including side 0, which was
    // alive until then.
    if (c.left) {
      EXPECT_EQ(GetPendingSceneRequest(), 26);
      EXPECT_EQ(GetSidePlayState(0), 9);
      EXPECT_EQ(GetSidePlayState(1), 9);
    }
    EndTasks();
  }
}

TEST_F(BossModeTest, AnEarlierBattlesEventsDoNotHideThisOnes) {
  // Raises every byte, the "Seen" ones too, as a finished battle would leave them. Unless the new
  // controller cleared them, it would leave at once or ignore its own events.
  for (int index = 0; index < kModeSignalCount; ++index) Signal(index);
  BossModeTask* mode = Make<BossModeTask>();
  SideAlive(0);
  Frame();
  EXPECT_EQ(SignalAt(kSignalStageEndedSeen), 0);
  Signal(kSignalPlayStarted);
  Signal(kSignalStageCleared);
  Frame();
  EXPECT_TRUE(mode->clock.frozen);
  EXPECT_EQ(SignalAt(kSignalStageClearedSeen), 1);
}

TEST_F(BossModeTest, TheDownStopsTheClockAtTheFightsTime) {
  BossModeTask* mode = TimedFight(1234);
  EXPECT_TRUE(mode->clock.frozen);
  EXPECT_EQ(mode->clock.stopped_time, 1234);
  // Elapsed must keep returning the stopped time although the counter it was taken from has moved
  // on by 600.
  GetStagePlayGlobals().play_frames += 600;  // play time runs on; the clock does not
  Frame();
  EXPECT_EQ(mode->clock.Elapsed(), 1234);
}

TEST_F(BossModeTest, WhilePausedNothingIsClearedAndTheScriptIsNotMoved) {
  // No side is alive here, so the script would start on the first frame; only the pause holds it
  // back, as the frame after the pause shows.
  BossModeTask* mode = Make<BossModeTask>();
  GetPauseBlock().paused = true;
  Frames(3);
  EXPECT_EQ(mode->paused, 1);
  EXPECT_EQ(mode->script_started, 0);
  GetPauseBlock().paused = false;
  Frame();
  EXPECT_EQ(mode->paused, 0);
  EXPECT_EQ(mode->script_started, 1);
}

TEST_F(BossModeTest, TheBranchStartsOnlyWhileNoSideIsInPlayWithALifeLeft) {
  // One side that is playing with at least one life is enough to hold the branch back, whichever
  // side it is. Lives alone do not count, as the last row shows.
  const struct {
    int state0;
    int lives0;
    int state1;
    int lives1;
    bool started;
  } kCases[] = {
      {kSideStatePlaying, 3, 9, 0, false},
      {9, 0, kSideStatePlaying, 1, false},
      {kSideStatePlaying, 0, 9, 0, true},  // in play but out of lives
      {4, 3, 4, 3, true},                  // waiting to continue
  };
  for (const auto& c : kCases) {
    BossModeTask* mode = Make<BossModeTask>();
    SetSidePlayState(0, c.state0);
    GetSideRecord(0).lives = c.lives0;
    SetSidePlayState(1, c.state1);
    GetSideRecord(1).lives = c.lives1;
    Frame();
    EXPECT_EQ(mode->script_started != 0, c.started) << c.state0 << " " << c.lives0;
    EndTasks();
  }
}

// --- The result's rules -----------------------------------------------------

TEST(BossResultRulesTest, RecordsOrderByTimeWithEntriesFirst) {
  // A row with an entry comes before one without, even at 900 against 100. Equal times and two
  // empty rows give false both ways, which a sort needs from its comparison.
  const struct {
    bool a_has;
    std::int32_t a;
    bool b_has;
    std::int32_t b;
    bool before;
  } kCases[] = {{true, 100, true, 200, true},  {true, 200, true, 100, false},  {true, 100, true, 100, false},
                {true, 900, false, 100, true}, {false, 100, true, 900, false}, {false, 1, false, 2, false}};
  for (const auto& c : kCases) EXPECT_EQ(BossRecordBefore(c.a_has, c.a, c.b_has, c.b), c.before);
}

TEST(BossResultRulesTest, BossStagesMapToTheirClearSlots) {
  // Stages 10 and 11 swap places, while 12, 18 and 19 map to the stage minus 10. Stages 9 and 20
  // lie just outside the range and give -1.
  const struct {
    int stage;
    int slot;
  } kCases[] = {{10, 1}, {11, 0}, {12, 2}, {18, 8}, {19, 9}, {9, -1}, {20, -1}};
  for (const auto& c : kCases) EXPECT_EQ(BossClearSlot(c.stage), c.slot) << c.stage;
}

TEST(BossResultRulesTest, DayGroupsStartAtOneAndRiseWithEachNewDate) {
  // A previous key of 0 matches no date, so the first entry opens group 1. Each key is compared
  // only with the one before it: the first of December returning after the third opens group 3 and
  // does not rejoin group 1.
  std::int32_t previous = 0;
  std::uint8_t group = 0;
  const struct {
    std::int32_t key;
    std::uint8_t group;
  } kSteps[] = {{20261201, 1}, {20261201, 1}, {20261203, 2}, {20261201, 3}};
  for (const auto& s : kSteps) {
    group = NextDayGroup(s.key, &previous, group);
    EXPECT_EQ(group, s.group) << s.key;
  }
}

TEST(BossResultRulesTest, TheGameOverPictureFlattensThenShrinks) {
  // The count runs down. From 30 to 22 the width grows from 1 to 2.1 while the height drops from 1
  // to 0.05, so 26 lies halfway at 1.55 and 0.525. Below 22 the width shrinks by 0.105 a count:
  // 1.89 at 20 and 1.05 at 12. In languages 1 and 2 the frame number changes with the count as
  // well.
  const struct {
    std::int32_t c;
    int language;
    int frame;
    float x, y;
  } kCases[] = {
      {270, 0, 163, 1.0f, 1.0f}, {30, 0, 163, 1.0f, 1.0f},   {26, 0, 163, 1.55f, 0.525f},
      {22, 0, 163, 2.1f, 0.05f}, {12, 0, 163, 1.05f, 0.05f}, {270, 1, 170, 1.0f, 1.0f},
      {42, 2, 164, 1.0f, 1.0f},  {36, 1, 167, 1.0f, 1.0f},   {20, 1, 170, 1.89f, 0.05f},
  };
  for (const auto& c : kCases) {
    const GameOverPose pose = BossGameOverPose(c.c, c.language);
    EXPECT_EQ(pose.frame, c.frame) << c.c << " " << c.language;
    EXPECT_NEAR(pose.scale_x, c.x, 1e-4) << c.c;
    EXPECT_NEAR(pose.scale_y, c.y, 1e-4) << c.c;
  }
}

// --- The result on the heap -------------------------------------------------

TEST_F(BossModeTest, ASlowerRunShowsTheStoredBestAndThePreviousRunAndIsRecorded) {
  const std::span<RecordEntry> top = GetVsBossTopRecords(0, 1);
  ASSERT_FALSE(top.empty());
  top[0] = StoredRun(15000, 1);
  // The best run is the older one and the slower run the latest, so the checks can tell best_time
  // from previous_time.
  PushHistoryEntry(GetPlayHistoryTable(0, 23 + 1), StoredRun(15000, 1));
  PushHistoryEntry(GetPlayHistoryTable(0, 23 + 1), StoredRun(25000, 3));
  GetUserData().difficulty = 2;
  TimedFight(1200);  // 20 s
  // No frame is run after this: the times, the history and the stored records are all settled by
  // creating the task.
  BossResultTask* result = Make<BossResultTask>();
  EXPECT_EQ(result->row, 1);
  EXPECT_EQ(result->kind, 1);
  EXPECT_EQ(result->run_time, 20000);
  EXPECT_EQ(result->best_time, 15000);
  EXPECT_EQ(result->new_record, 0);
  EXPECT_EQ(result->previous_time, 25000);
  EXPECT_EQ(result->value, 20000);
  // The history, oldest first, negated, in day groups from 1.
  ASSERT_EQ(result->history_count, 3);
  // The runs fall on the 1st, 3rd and 15th, three different dates, hence three groups. Negated
  // times make a faster run the larger value: -15000 is above -20000.
  EXPECT_EQ(result->history[0].colour, 1);
  EXPECT_EQ(result->history[0].value, -15000);
  EXPECT_EQ(result->history[1].colour, 2);
  EXPECT_EQ(result->history[1].value, -25000);
  EXPECT_EQ(result->history[2].colour, 3);
  EXPECT_EQ(result->history[2].value, -20000);
  // Ranked behind the faster run; the boss cleared at the difficulty.
  EXPECT_EQ(StoryRecordValue(top[1]), 20000);
  // The mark is set for difficulty 2, the one played, and not for the easier index 1.
  EXPECT_TRUE(GetGradeFlag(2, 1));
  EXPECT_FALSE(GetGradeFlag(1, 1));
}

TEST_F(BossModeTest, AFasterRunIsTheNewBest) {
  GetVsBossTopRecords(0, 1)[0] = StoredRun(30000, 1);
  // 600 frames are 10000 ms against a stored 30000, so the run becomes its own best and takes the
  // first place in the table.
  TimedFight(600);
  BossResultTask* result = Make<BossResultTask>();
  EXPECT_EQ(result->best_time, 10000);
  EXPECT_EQ(result->new_record, 1);
  EXPECT_EQ(StoryRecordValue(GetVsBossTopRecords(0, 1)[0]), 10000);
}

// The result writes the play into side 0's typing statistics: its time in
// milliseconds, and the mode's answered questions as the words completed and
// the misses.
TEST_F(BossModeTest, TheResultWritesThePlaysTimeAndMissesIntoTheStatistics) {
  BossModeTask* mode = TimedFight(600);
  // One right answer out of three gives one completed word, and the two wrong ones give two
  // misses.
  mode->questions.SetQuestions(3);
  mode->questions.Answer(true);
  mode->questions.Answer(false);
  mode->questions.Answer(false);
  Make<BossResultTask>();
  const PlayerTypingStats& stats = GetPlayerTypingStats(0);
  EXPECT_EQ(stats.play_time_ms, 10000);
  EXPECT_EQ(stats.words_completed, 1u);
  EXPECT_EQ(stats.miss_total, 2u);
}

TEST_F(BossModeTest, GuestAndTypingTestRunsShowOnePointAndChangeNoRecord) {
  // The first pass plays from slot 4 as the guest; the second uses the ordinary slot 0 with game
  // variable 19 set for the typing test.
  for (const bool guest : {true, false}) {
    if (guest) {
      SelectPlayerSlot(4);
    } else {
      SelectPlayerSlot(0);
      SetGameVar(19, 1);
    }
    TimedFight(600);
    BossResultTask* result = Make<BossResultTask>();
    ASSERT_EQ(result->history_count, 1);
    EXPECT_EQ(result->history[0].colour, 1);
    // The single point is the run itself and is not negated, unlike the history of a recorded run.
    EXPECT_EQ(result->history[0].value, 10000);
    // The first byte is still 0, so no entry was written to the table, and the grade flag is not
    // set either.
    EXPECT_EQ(GetVsBossTopRecords(0, 1)[0].bytes[0], 0);
    EXPECT_FALSE(GetGradeFlag(0, 1));
    EndTasks();
    // Signals and game variables outlive the tasks and would carry over into the second pass.
    ClearModeSignalBytes();
    ClearGameVars();
  }
}

TEST_F(BossModeTest, TheStoryLastBossStageHasNoRowAndStaysNeutral) {
  SetStageNumber(19);
  TimedFight(600);
  BossResultTask* result = Make<BossResultTask>();
  // Having no record row does not stop the clear from counting: the grade flag for slot 9 is still
  // set.
  EXPECT_EQ(result->row, -1);
  EXPECT_EQ(result->history_count, 0);
  EXPECT_TRUE(GetGradeFlag(0, 9));
  // The reply is marked valid, so the neutral 50 comes from the row of -1 and not from an
  // unanswered request.
  DeviationTable reply{};
  reply.valid = 1;
  EXPECT_FLOAT_EQ(DeviationFromReply(reply, kBossResultKind, result->row, 0, 19, result->run_time), 50.0f);
  Frames(200);  // draws and pages without a row
}

TEST_F(BossModeTest, DecideDuringTheRevealShowsEveryBlock) {
  TimedFight(600);
  BossResultTask* result = Make<BossResultTask>();
  // One frame leaves the reveal unfinished, which makes the jump to the last page in the next
  // frame the work of the decide press.
  Frame();
  EXPECT_LT(result->reveal_page, kBossRevealLast);
  Frame(true);
  EXPECT_EQ(result->reveal_page, kBossRevealLast);
}

TEST_F(BossModeTest, TheResultKindFollowsWhoIsLeft) {
  InstallModes();
  // The spawner receives raw bytes. The sub code sits in the last four of the 24, at offset 20,
  // and is copied in with memcpy because the array has no integer type; the rest stays zero.
  std::array<std::uint8_t, 24> record{};
  const std::int32_t sub_code = kStageSceneBossResult;
  std::memcpy(record.data() + 20, &sub_code, sizeof sub_code);
  std::vector<std::string> stand_ins;
  // Collects every call reported to the trace while the cases run; the test ends by expecting
  // none.
  SetCallTraceObserver([&](std::string_view call) { stand_ins.emplace_back(call); });
  const struct {
    bool alive;
    bool clone;
    bool result;
  } kCases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
  // A living side gets the normal result and nobody left gets the game over, but with the clone
  // battle enabled the normal result appears even when nobody is left.
  for (const auto& c : kCases) {
    Make<CallOnceTask>([] { GetSpawner(18)({}); });
    Frame();
    ASSERT_NE(CurrentModeAs<BossModeTask>(), nullptr);
    // Set after the battle has been spawned and before the result is, so it is the result's spawn
    // that has to read it.
    SetCloneEnabled(c.clone);
    if (c.alive) SideAlive(0);
    Make<CallOnceTask>([&] { GetSpawner(kSpawnKindStageScene)(record); });
    Frame();
    BossResultTask* shown = Find<BossResultTask>();
    const bool game_over = Find<BossGameOverResultTask>() != nullptr;
    EXPECT_EQ(GetResultFlags().result_active, 1);
    EXPECT_EQ(shown != nullptr, c.result) << c.alive << c.clone;
    EXPECT_EQ(game_over, !c.result);
    // A clone result covers both sides and has no run time, which is shown as -1.
    if (c.clone && shown != nullptr) {
      EXPECT_EQ(shown->two_sided, 1);
      EXPECT_EQ(shown->run_time, -1);
    }
    // Each case starts again from an empty list, no clone battle and side 0 out of play.
    EndTasks();
    SetCloneEnabled(false);
    SetSidePlayState(0, 9);
  }
  // The observer refers to the local vector, so it is removed before that goes. The front() below
  // is evaluated only when the check fails, when the vector has an element.
  SetCallTraceObserver({});
  EXPECT_TRUE(stand_ins.empty()) << stand_ins.front();
}

TEST_F(BossModeTest, TheGameOverPictureEndsAfterFourAndAHalfSeconds) {
  BossGameOverResultTask* result = Make<BossGameOverResultTask>();
  // 270 frames at 60 a second are the four and a half seconds.
  EXPECT_EQ(result->countdown, 270);
  Frames(270);
  EXPECT_EQ(result->countdown, 0);
  // One more frame at zero does not set the flag; it appears only once the task itself is ended.
  Frame();
  EXPECT_EQ(GameFlags & kGameFlag010, 0u);
  EndTasks();
  EXPECT_NE(GameFlags & kGameFlag010, 0u);
}

}  // namespace
}  // namespace kwal::testing
