// Mission mode and time attack on the task heap: the command tables and
// checks, the visible commands of a progressive mission, the mission
// counters' hooks, the controller's start, banners and continuation, the
// result's bonus and records, and the time-attack clock, lives and tips.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/pause/game_state_stack.h"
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
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/local_time_record.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/boss_mode/boss_mode_task.h"
#include "modes/brain_shock/brain_shock_mode_task.h"
#include "modes/mission/mi_mode_task.h"
#include "modes/mission/mi_result_task.h"
#include "modes/mission/mission_check.h"
#include "modes/mission/mission_commands.h"
#include "modes/mission/mission_counters.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_event_script.h"
#include "modes/mode_task_fixture.h"
#include "modes/net/net_jobs.h"
#include "modes/stage_scene_spawner.h"
#include "modes/time_attack/time_attack_ctrl_task.h"
#include "render2d/game_sheet_host.h"
#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"
#include "stage/enemy_counts.h"
#include "stage/event/spawn_table.h"
#include "stage/mode_display/mode_clock.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/player/player_task.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/single_word_box.h"

namespace kwal::testing {
namespace {

// The mode tasks get the decide button as a plain function pointer, which cannot carry a captured
// variable, so the pressed state has to live at namespace scope.
bool g_decide = false;
bool Decide() { return g_decide; }

// A constant time keeps the records that the result task writes independent of the day the test
// runs. The fields not set here stay zero.
LocalTimeRecord FixedTime() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  return time;
}

// Runs a call once from inside the task runner, where spawners create their
// tasks.
class CallOnceTask : public virtual SystemTask2 {
 public:
  // The call is only stored here; it runs when the runner reaches the state. Anything it captured
  // by reference must still be alive at that frame.
  explicit CallOnceTask(std::function<void()> call) : call_(std::move(call)) {
    AddState(this, &CallOnceTask::Run, 0, "&CallOnceTask::Run", this);
  }
  // The task removes its own state after the call, so later frames do not repeat it.
  void Run() {
    call_();
    RemoveState(this);
  }

 private:
  std::function<void()> call_;
};

// The fixture sets the globals that the mode tasks read and write, and gives the tests three ways
// to drive them: running frames, writing signal bytes and advancing the play time. Running a frame
// does not advance the play time by itself, so a test has to do both when a clock should move and
// be noticed.
class MissionModeTest : public ModeTaskTest {
 protected:
  // Counters and signals are globals that outlive a test, so they are cleared here. Stage 36, a
  // mission with five commands, is the default; a test that needs another stage must set it before
  // it makes its mode.
  void SetUp() override {
    StartModeTasks(&Decide, &FixedTime);
    ClearMissionCounters();
    ClearModeSignalBytes();
    SetStageNumber(36);
  }
  // The tasks go first, while the signals and the hook they use are still in place. Clearing the
  // hook afterwards keeps a test that stopped early from leaving it to the next one.
  void TearDown() override {
    EndModeTasks();
    ClearModeSignalBytes();
    SetEventHook(nullptr, kModeSignalEventHook);
  }

  // The button counts as pressed for this one pass of the task list and is released again, so a
  // press cannot leak into a later frame.
  void Frame(bool decide = false) {
    g_decide = decide;
    RunTaskList(list_);
    g_decide = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // This writes the byte directly, without going through the event hook, so it also works when no
  // mode has installed one. The value is cut to eight bits.
  static void Signal(int index, int value) {
    ModeSignalBytes()[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
  }
  // The stage's play time, as the stage-play step counts it.
  static void PlayFrames(int n) { GetStagePlayGlobals().play_frames += n; }
};

// --- Command tables ---------------------------------------------------------

TEST(MissionCommandTableTest, ListsTextsAndCountsAnswerNothingOutsideTheirTables) {
  // Five commands mean indexes 0 to 4, which is why index 5 is among the cases that give nothing
  // below.
  EXPECT_EQ(MissionCommandCount(36), 5);
  EXPECT_EQ(GetMissionCommand(36, 0), 59);
  EXPECT_EQ(GetMissionCommand(36, 4), 70);
  EXPECT_EQ(GetMissionCommand(48, 2), 62);
  // Stages outside the mission range can have commands too: 20 and 53 each answer here, although
  // 53 has no mission index.
  EXPECT_EQ(GetMissionCommand(20, 0), 5);
  EXPECT_EQ(GetMissionCommand(53, 0), 3);
  // The cases cover an index just past a list, a negative index, and stage numbers below and above
  // the table, up to 32767. All must give -1 and a null text without reading outside the tables.
  const struct {
    int stage;
    int index;
  } kNothing[] = {{36, 5}, {36, -1}, {37, 3}, {19, 0}, {0, 0}, {63, 0}, {-1, 0}, {32767, 0}};
  for (const auto& c : kNothing) {
    EXPECT_EQ(GetMissionCommand(c.stage, c.index), -1) << c.stage << " " << c.index;
    EXPECT_EQ(GetMissionCommandText(c.stage, c.index), nullptr) << c.stage << " " << c.index;
  }
  // A stage without a list counts as 0 commands, so a loop over its commands does not run.
  EXPECT_EQ(MissionCommandCount(63), 0);
  EXPECT_EQ(MissionCommandCount(-5), 0);
  // "ノーダメージでクリアせよ" in Shift-JIS, and command 92's own text.
  EXPECT_STREQ(MissionCommandTextOf(0),
               "\x83m\x81[\x83_\x83\x81\x81[\x83W\x82\xc5\x83N\x83\x8a\x83"
               "A\x82\xb9\x82\xe6");
  EXPECT_STREQ(MissionCommandTextOf(10), "alive150");
  EXPECT_STREQ(GetMissionCommandText(35, 0), MissionCommandTextOf(92));
  // 93 and beyond read as the default text.
  EXPECT_STREQ(MissionCommandTextOf(93), "");
  EXPECT_STREQ(MissionCommandTextOf(1000), "");
  // A negative number gives a null pointer, unlike a number that is too high, which still gives a
  // string. Callers have to check for null before they print.
  EXPECT_EQ(MissionCommandTextOf(-1), nullptr);
}

TEST(MissionCommandTableTest, MissionStagesMapToTheirMissionsAndKinds) {
  // Parts of one mission share an index: 46 and 47 are both 10, and 48, 49 and 51 are all 11. Only
  // the later parts count as continuations. Stages 35 and 53, on either side of the range, have no
  // mission and get -1.
  const struct {
    int stage;
    int index;
    bool continuation;
    bool progressive;
  } kStages[] = {{35, -1, false, false}, {36, 0, false, false},  {37, 1, false, true},  {45, 9, false, true},
                 {46, 10, false, false}, {47, 10, true, false},  {48, 11, false, true}, {49, 11, true, true},
                 {51, 11, true, true},   {52, 12, false, false}, {53, -1, false, false}};
  for (const auto& s : kStages) {
    EXPECT_EQ(MissionIndexOf(s.stage), s.index) << s.stage;
    EXPECT_EQ(IsMissionContinuation(s.stage), s.continuation) << s.stage;
    EXPECT_EQ(IsProgressiveMission(s.stage), s.progressive) << s.stage;
  }
}

// --- MissionCheck -----------------------------------------------------------

TEST_F(MissionModeTest, MissionCheckTestsEachCommandFamily) {
  // A live mode is needed because some commands are judged by its clock, its questions and its
  // counters, not only by the globals.
  MiModeTask* mode = Make<MiModeTask>();
  ASSERT_NE(mode, nullptr);
  // Each case names a command, prepares what it reads and gives the expected answer. Many come in
  // pairs on both sides of a limit, so a changed comparison shows up. The setups start from
  // cleared state and must set whatever they need themselves, the stage-cleared signal included.
  const struct {
    const char* what;
    int command;
    std::function<void()> setup;
    bool passes;
  } kCases[] = {
      {"no damage, cleared", 0, [] { Signal(kSignalStageCleared, 1); }, true},
      {"no damage, not cleared", 0, [] {}, false},
      {"no damage, hit once", 0,
       [] {
         Signal(kSignalStageCleared, 1);
         GetSideRecord(0).damage_count = 1;
       },
       false},
      {"no miss, cleared", 1, [] { Signal(kSignalStageCleared, 1); }, true},
      {"no miss, a word missed", 1,
       [] {
         Signal(kSignalStageCleared, 1);
         GetPlayerTypingStats(0).missed_word = 1;
       },
       false},
      {"30 s, one frame short", 2,
       [&] {
         Signal(kSignalStageCleared, 1);
         // A time limit is strict: one frame under 30 seconds passes, while exactly 1800 frames
         // already fails. The alive150 command works the other way round, where reaching 150
         // seconds is a pass and one frame less is not.
         mode->clock.stopped_time = 30 * 60 - 1;
       },
       true},
      {"30 s, on the limit", 2,
       [&] {
         Signal(kSignalStageCleared, 1);
         mode->clock.stopped_time = 30 * 60;
       },
       false},
      {"30 s, not cleared", 2, [&] { mode->clock.stopped_time = 10; }, false},
      {"alive150 without a clear", 10, [&] { mode->clock.stopped_time = 150 * 60; }, true},
      {"alive150, a frame short", 10, [&] { mode->clock.stopped_time = 150 * 60 - 1; }, false},
      {"rank S, all S", 11,
       [] {
         Signal(kSignalStageCleared, 1);
         // The grade counts run from the best grade down, so index 0 is S and index 1 is A. One A
         // spoils the rank S command but is good enough for rank B.
         GetPlayerTypingStats(0).grade_counts[0] = 4;
       },
       true},
      {"rank S, an A typed", 11,
       [] {
         Signal(kSignalStageCleared, 1);
         GetPlayerTypingStats(0).grade_counts[1] = 1;
       },
       false},
      {"rank B, an A typed", 13,
       [] {
         Signal(kSignalStageCleared, 1);
         GetPlayerTypingStats(0).grade_counts[1] = 1;
       },
       true},
      {"rank B, enemies left", 13,
       [] {
         Signal(kSignalStageCleared, 1);
         // Clearing the stage is not enough for this command while an enemy is still active.
         AddActiveEnemies(1);
       },
       false},
      {"all questions right", 16,
       [&] {
         // The number of questions is set first, then the answers are counted against it; a single
         // wrong one fails the command.
         mode->questions.SetQuestions(2);
         mode->questions.Answer(true);
         mode->questions.Answer(true);
       },
       true},
      {"a question wrong", 16,
       [&] {
         mode->questions.SetQuestions(2);
         mode->questions.Answer(true);
         mode->questions.Answer(false);
       },
       false},
      {"10 clean words", 18, [] { GetMissionCounters().words_without_miss = 10; }, true},
      {"9 clean words", 18, [] { GetMissionCounters().words_without_miss = 9; }, false},
      {"10 of B or better", 28, [] { GetMissionCounters().rank_b_or_better = 10; }, true},
      {"30 word boxes", 42, [] { GetMissionCounters().word_boxes_destroyed = 30; }, true},
      {"accuracy 80%", 43,
       [] {
         Signal(kSignalStageCleared, 1);
         // The accuracy limit is inclusive: 0.8 passes and 0.79 does not.
         GetPlayerTypingStats(0).totals.accuracy = 0.8;
       },
       true},
      {"accuracy 79%", 43,
       [] {
         Signal(kSignalStageCleared, 1);
         GetPlayerTypingStats(0).totals.accuracy = 0.79;
       },
       false},
      {"band 70-79 20 times", 44, [] { GetMissionCounters().speed_bands[7] = 20; }, true},
      {"600 a minute 10 times", 47, [] { GetMissionCounters().speed_at_least[8] = 10; }, true},
      {"250 a minute 12 times", 54, [] { GetMissionCounters().speed_at_least[1] = 11; }, false},
      {"all of 3 items", 59, [] { GetMissionCounters().items_collected = 3; }, true},
      {"2 of 3 items", 59, [] { GetMissionCounters().items_collected = 2; }, false},
      {"a 10 combo", 60, [] { GetMissionCounters().longest_combo = 10; }, true},
      {"150000 points", 67, [] { GetSideRecord(0).score = 150000; }, true},
      {"always", 68, [] {}, true},
      {"3 of A or better", 69, [] { GetMissionCounters().rank_a_or_better = 3; }, true},
      {"3 of S", 78, [] { GetMissionCounters().rank_s = 2; }, false},
      {"two rescues", 81, [] { GetMissionCounters().rescues = 2; }, true},
      {"never 82", 82, [] { GetMissionCounters().rescues = 100; }, false},
      {"no failed rescue", 83, [] {}, true},
      {"a failed rescue", 83, [] { GetMissionCounters().failed_rescues = 1; }, false},
      {"never 84", 84, [] { Signal(kSignalStageCleared, 1); }, false},
      {"pass line 10", 86, [&] { mode->counters.successes[0] = 10; }, true},
      {"pass line 10, 9", 86, [&] { mode->counters.successes[0] = 9; }, false},
      {"pass line 4000", 92, [&] { mode->counters.second[0] = 4000; }, true},
      {"no check above 92", 93, [] { Signal(kSignalStageCleared, 1); }, false},
  };
  // The setups change globals and the shared mode, so everything they may touch is put back before
  // each case. A leftover, such as the active enemy of the rank B case, would otherwise change the
  // answers of later cases.
  for (const auto& c : kCases) {
    ClearModeSignalBytes();
    ClearMissionCounters();
    ClearEnemyCounts();
    ClearSideTypingStats(0);
    GetSideRecord(0).damage_count = 0;
    GetSideRecord(0).score = 0;
    mode->clock.stopped_time = 0;
    mode->questions = QuestionCounter{};
    mode->counters = ModeCounters{};
    c.setup();
    // The arguments are the side, the command and the stage, with stage 36 used throughout.
    // Command 68 passes here for side 0 with nothing set up, which makes it the right probe below:
    // it can only fail for side 1 because that side is not playing.
    EXPECT_EQ(MissionCheck(0, c.command, 36), c.passes) << c.what;
  }
  // A side that is not playing passes nothing.
  EXPECT_FALSE(MissionCheck(1, 68, 36));
}

TEST_F(MissionModeTest, AMissionIsLostOnceNoCommandCanBeMetOrNobodyIsAlive) {
  // The stage is set before the mode is made, so that the mode starts with this stage's single
  // command.
  SetStageNumber(20);  // one command: clear within 90 seconds
  MiModeTask* mode = Make<MiModeTask>();
  ASSERT_NE(mode, nullptr);
  EXPECT_FALSE(MissionLostForAll(20));
  // At exactly 90 seconds, 5400 frames, the command can no longer be met. Since it is the only
  // one, the whole mission is lost, both for side 0 and for all.
  PlayFrames(90 * 60);
  EXPECT_TRUE(MissionHopeless(0, 5, 20));
  EXPECT_TRUE(MissionLostForAll(20));
  EXPECT_TRUE(MissionLostForSide0(20));
  // Winding the play time back makes the mission open again: the answer is worked out anew on each
  // call and is not remembered.
  GetStagePlayGlobals().play_frames = 0;
  EXPECT_FALSE(MissionLostForAll(20));
  // The time is fine again at this point, so the loss comes from the lives alone.
  GetSideRecord(0).lives = 0;
  EXPECT_TRUE(MissionLostForAll(20));
  EXPECT_TRUE(MissionLostForSide0(20));
}

// --- Progressive missions and the profile's record --------------------------

TEST_F(MissionModeTest, AProgressiveMissionShowsTheCommandsAchievedAndTheNextOne) {
  // The number shown is the achieved commands counted from the first without a gap, plus one for
  // the next, but no more than the list holds. Two achieved give 3, and three still give 3 as
  // stage 37 has only three. An achieved second command does not count while the first is open.
  const struct {
    std::array<bool, kMissionOrderCount> achieved;
    int shown;
  } kCases[] = {
      {{false, false, false, false, false}, 1}, {{true, false, false, false, false}, 2},
      {{false, true, false, false, false}, 1},  // counted from the first
      {{true, true, false, false, false}, 3},   {{true, true, true, false, false}, 3},
  };
  for (const auto& c : kCases) {
    // The slot is emptied and selected before the flags are written, so that flags from the case
    // before cannot remain.
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    SetMissionOrderFlags(MissionIndexOf(37), c.achieved);
    EXPECT_EQ(CountVisibleMissionCommands(37), c.shown);
  }
  // A mission that is not progressive shows its whole list.
  EXPECT_EQ(CountVisibleMissionCommands(36), 5);
  EXPECT_EQ(CountVisibleMissionCommands(20), 1);
}

TEST_F(MissionModeTest, TheResultRecordsTheCommandsMetAndMarksTheMissionClearedWhenAllAre) {
  SetStageNumber(37);  // 28 (B or better 10 times), 18 (10 clean words), 60 (a 10 combo)
  // The first command is already achieved, so two are shown and judged in this play. The third is
  // still hidden.
  SetMissionOrderFlags(1, {true, false, false, false, false});
  GetMissionCounters().rank_b_or_better = 10;
  GetMissionCounters().words_without_miss = 10;
  GetPlayerTypingStats(0).score = 5000;
  MiResultTask* result = Make<MiResultTask>();
  ASSERT_NE(result, nullptr);
  // Both shown commands are met. At 1000 each, the bonus is 2000, which is added to the typing
  // score of 5000 to make 7000.
  EXPECT_EQ(result->visible, 2);
  EXPECT_EQ(result->passed, 2);
  EXPECT_EQ(result->bonus, 2000);
  EXPECT_EQ(result->score, 7000);
  EXPECT_EQ(result->value, 7000);
  // This is a copy of the flags as they are now. It has to be fetched again after the second play
  // to see the change.
  std::array<bool, kMissionOrderCount> flags = GetMissionFlags(1);
  EXPECT_TRUE(flags[0] && flags[1]);
  EXPECT_FALSE(flags[2]);
  EXPECT_EQ(CountVisibleMissionCommands(37), 3);
  // An empty list would make the index 0 reads below invalid, so the test stops here in that case.
  ASSERT_FALSE(GetMissionTopRecords(0, 1).empty());
  EXPECT_EQ(GetMissionTopRecords(0, 1)[0].bytes[0], 1);
  // The play's entry keeps the commands met for the profile's record page.
  std::int32_t commands_met = 0;
  // The count is copied out of the byte array from offset 64, because reading it through a cast
  // pointer could break alignment and aliasing rules.
  std::memcpy(&commands_met, GetMissionTopRecords(0, 1)[0].bytes + 64, sizeof commands_met);
  EXPECT_EQ(commands_met, 2);
  EndTasks();
  // The third command met in a later play clears the mission.
  GetMissionCounters().longest_combo = 10;
  Make<MiResultTask>();
  EndTasks();
  flags = GetMissionFlags(1);
  EXPECT_TRUE(flags[2]);
}

TEST(MissionResultBonusTest, EachCommandMetIsWorthItsBonus) {
  // A command is worth 1000 in a progressive mission and 600 in another, so three of the first
  // kind and five of the second both come to 3000.
  const struct {
    bool progressive;
    int passed;
    std::int32_t bonus;
  } kCases[] = {{true, 0, 0}, {true, 1, 1000}, {true, 3, 3000}, {false, 1, 600}, {false, 5, 3000}};
  for (const auto& c : kCases) EXPECT_EQ(MissionResultBonus(c.progressive, c.passed), c.bonus);
}

// --- The counting hooks -----------------------------------------------------

TEST_F(MissionModeTest, TheModeCountsWordsAndRescuesThroughItsHooksUntilItEnds) {
  // Making the mode installs the hooks; without it the calls below would count nothing.
  MiModeTask* mode = Make<MiModeTask>();
  ASSERT_NE(mode, nullptr);
  SingleWordBoxClass box;
  // A hit ratio of 1 on each typed key makes a clean word. The second table adds one key with a
  // ratio of 0.5, which is enough to make the word count as missed.
  KeyStatsTable clean{};
  clean[0x41].count = 3;
  clean[0x41].hit_ratio = 1.0;
  KeyStatsTable missed = clean;
  missed[0x42].count = 1;
  missed[0x42].hit_ratio = 0.5;
  // The number after the box is the grade, 0 for S, 1 for A and 2 for B, and the next is the
  // typing speed. The three words cover one of each grade, with speeds of 620, 75 and -5.
  RunWordCompleteHook(0, &box, 0, 620, 100, clean);
  RunWordCompleteHook(0, &box, 2, 75, 100, missed);
  RunWordCompleteHook(0, &box, 1, -5, 100, clean);
  box.compact = 1;
  RunWordCompleteHook(0, &box, 0, 900, 100, clean);  // compact boxes count nothing
  RunModeHook1();
  RunModeHook2();
  CountBonusItemAppeared();
  CountBonusItemTaken();
  CountScalpelVolleyThrown();
  CountScalpelVolleyThrown();
  CountScalpelVolleyBroken();
  CountEnemyDefeated();
  CountEnemyDefeated();
  CountWordBoxDestroyed();
  const MissionCounters& c = GetMissionCounters();
  EXPECT_EQ(c.rank_s, 1);
  // The counts build on each other: S and A make two of A or better, and the B word brings B or
  // better to three.
  EXPECT_EQ(c.rank_a_or_better, 2);
  EXPECT_EQ(c.rank_b_or_better, 3);
  // The missed word falls between the two clean ones, yet the count is 2: it is a total, and a
  // miss does not set it back to zero.
  EXPECT_EQ(c.words_without_miss, 2);
  // The bands are ten wide. A speed of 75 goes to band 7; 620 lands in the last tested band, 10,
  // and a negative speed in band 0 and not before the start of the array.
  EXPECT_EQ(c.speed_bands[10], 1);
  EXPECT_EQ(c.speed_bands[7], 1);
  EXPECT_EQ(c.speed_bands[0], 1);
  EXPECT_EQ(c.speed_at_least[8], 1);  // 600 and more
  // Only 620 reaches the lowest threshold, so the words at 75 and -5 leave this at 1. The compact
  // box at 900 would have made it 2.
  EXPECT_EQ(c.speed_at_least[0], 1);
  EXPECT_EQ(c.rescues, 1);
  EXPECT_EQ(c.failed_rescues, 1);
  EXPECT_EQ(c.items_dropped, 1);
  EXPECT_EQ(c.items_collected, 1);
  EXPECT_EQ(c.scalpel_volleys_thrown, 2);
  EXPECT_EQ(c.scalpel_volleys_broken, 1);
  EXPECT_EQ(c.zombies_defeated, 2);
  EXPECT_EQ(c.word_boxes_destroyed, 1);
  EndTasks();
  // Ending the mode takes its hooks away but leaves the counters, so the old values can still be
  // read while new events change nothing.
  RunModeHook1();
  CountScalpelVolleyThrown();
  CountEnemyDefeated();
  EXPECT_EQ(GetMissionCounters().rescues, 1);
  EXPECT_EQ(GetMissionCounters().zombies_defeated, 2);
  EXPECT_EQ(GetMissionCounters().scalpel_volleys_thrown, 2) << "nothing counts once the mode has gone";
}

// --- The controller ---------------------------------------------------------

TEST_F(MissionModeTest, AMissionStartsWithItsBannerThenItsClockAndShowsTheOutcomeWhenCleared) {
  // One life and five rescues are leftovers planted on purpose. A mission that is no continuation
  // must replace them with three lives and a cleared set of counters, and side 1, which does not
  // play, gets no lives.
  GetSideRecord(0).lives = 1;
  GetMissionCounters().rescues = 5;
  MiModeTask* mode = Make<MiModeTask>();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(GetSideRecord(0).lives, 3);
  EXPECT_EQ(GetSideRecord(1).lives, 0);
  EXPECT_EQ(GetMissionCounters().rescues, 0);
  // The script writes the signals through the mode's event hook.
  EXPECT_EQ(CallEventHook(kModeSignalEventHook, kSignalStageCleared, 0, 0), 1);
  int frames = 0;
  // The number of frames the banner takes is not fixed here. The limit of 600 ends the loop should
  // play never start, and the checks after it tell that case from a real start, as well as from a
  // start without a banner.
  while (ModeSignalBytes()[kSignalPlayStartedSeen] == 0 && frames < 600) {
    Frame();
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_LT(frames, 600);
  EXPECT_EQ(GetStagePlayGlobals().play_time_flag, 1);
  PlayFrames(100);
  // The clock follows the play time directly, so it shows the 100 frames before another task frame
  // has run.
  EXPECT_EQ(mode->clock.Elapsed(), 100);
  // Every command of stage 36 met.
  MissionCounters& counters = GetMissionCounters();
  counters.items_collected = 3;
  counters.rank_b_or_better = 10;
  counters.words_without_miss = 10;
  counters.speed_at_least[0] = 10;
  counters.rank_a_or_better = 10;
  CallEventHook(kModeSignalEventHook, kSignalStageCleared, 1, 0);
  // This one frame lets the controller notice the signal, judge the commands and stop the clock.
  // The stopped time stays at 100.
  Frame();
  EXPECT_EQ(mode->end.success, 1);
  EXPECT_EQ(mode->clock.stopped_time, 100);
  EXPECT_NE(GameFlags & kGameFlag010, 0u);
  // The outcome stays up for a while, and the signal that it has been seen is only set afterwards;
  // 130 frames are enough for that.
  Frames(130);
  EXPECT_EQ(ModeSignalBytes()[kSignalStageClearedSeen], 1);
  // The stage's end leads back to the mode select.
  CallEventHook(kModeSignalEventHook, kSignalStageEnded, 1, 0);
  // The end signal is also only acted on in the next frame, when the controller asks for the new
  // scene.
  Frame();
  EXPECT_EQ(GetPendingSceneRequest(), 26);
  EXPECT_EQ(GetSidePlayState(0), 9);
  EndTasks();
  // The hook must go with the mode, or a script could still call into a task that no longer
  // exists.
  EXPECT_FALSE(HasEventHook(kModeSignalEventHook));
}

TEST_F(MissionModeTest, AContinuationPartKeepsTheLivesCountersAndClockOfThePartBefore) {
  SetStageNumber(46);
  MiModeTask* first = Make<MiModeTask>();
  ASSERT_NE(first, nullptr);
  Signal(kSignalContinuation, 1);  // skip the banner for the test
  Frame();
  // The clock is restarted without limits so that exactly the 1234 frames added next are on it
  // when the part ends.
  first->clock.Init(0, 0, 0);
  PlayFrames(1234);
  GetSideRecord(0).lives = 2;
  GetMissionCounters().words_without_miss = 7;
  // Lives, counters and elapsed time have to survive this point: the task itself is gone, so the
  // next part can only take them from what was saved outside it.
  EndTasks();  // the stage is rebuilt for the next part

  SetStageNumber(47);
  // The new part counts its frames afresh. With 1 here, an elapsed time of 1234 can only come from
  // the part before, and the single frame must not be added to it.
  GetStagePlayGlobals().play_frames = 1;
  MiModeTask* second = Make<MiModeTask>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetSideRecord(0).lives, 2);
  EXPECT_EQ(GetMissionCounters().words_without_miss, 7);
  // The signal goes through the hook this time, as a script would send it, and play starts within
  // one frame, without the wait for a banner.
  CallEventHook(kModeSignalEventHook, kSignalContinuation, 1, 0);
  Frame();
  EXPECT_EQ(ModeSignalBytes()[kSignalPlayStarted], 1);
  EXPECT_EQ(second->clock.Elapsed(), 1234);
  // A new mission starts over.
  EndTasks();
  // Stage 48 opens the next mission and is not a continuation, so the values just carried over
  // must be dropped again: the lives go from 2 to 3 and the clean words from 7 to 0.
  SetStageNumber(48);
  Make<MiModeTask>();
  EXPECT_EQ(GetSideRecord(0).lives, 3);
  EXPECT_EQ(GetMissionCounters().words_without_miss, 0);
}

// The spawn kinds and the result's sub-code are the game modes' own.
TEST_F(MissionModeTest, TheSpawnTableCreatesTheMissionAndTimeAttackControllersAndTheResult) {
  std::vector<std::string> stand_ins;
  // The observer notes the name of each call that is reported to the call trace. The list must
  // still be empty at the end, so none of the spawns may reach such a call.
  SetCallTraceObserver([&](std::string_view call) { stand_ins.emplace_back(call); });
  InstallModes();
  std::array<std::uint8_t, 24> record{};
  // The spawner runs inside a task, so the frame after Make is what creates the controller. The
  // inner function holds the record by reference, which is sound because the frame runs before the
  // helper returns.
  const auto spawn = [&](int kind) {
    Make<CallOnceTask>([&, kind] { GetSpawner(kind)(record); });
    Frame();
  };
  spawn(20);
  EXPECT_NE(CurrentModeAs<MiModeTask>(), nullptr);
  // The first controller is ended before the next spawn, so that the current mode found afterwards
  // can only be the new one.
  EndTasks();
  spawn(28);
  EXPECT_NE(CurrentModeAs<TimeAttackCtrlTask>(), nullptr);
  EndTasks();
  const std::int32_t sub_code = 36;
  // The result's sub-code sits in the last four bytes of the 24-byte record, at offset 20, and is
  // copied in because the record is a plain byte array.
  std::memcpy(record.data() + 20, &sub_code, sizeof sub_code);
  spawn(kSpawnKindStageScene);
  EXPECT_EQ(GetResultFlags().result_active, 1);
  EndTasks();
  // The mission panel's queries are answered from the mission tables.
  EXPECT_EQ(GetGameSheetHost().GetMissionCommandCount(36), 5);
  EXPECT_EQ(GetGameSheetHost().GetMissionCommand(37, 2), 60);
  // The host and the observer are globals. The observer refers to a local vector of this test, so
  // it has to be removed before the test returns.
  SetGameSheetHost(nullptr);
  SetCallTraceObserver({});
  EXPECT_TRUE(stand_ins.empty()) << stand_ins.front();
}

TEST(ModeScriptBranchTest, StagesMapToTheirBranches) {
  // A stage with no branch gives -1 for both the event scene and the variant, as 8 and 63 show, so
  // a caller must test for that before it looks up a script.
  const struct {
    int stage;
    int scene;
    int variant;
  } kCases[] = {{7, 7, 3},  {13, 0, 5}, {36, 2, 3},  {37, 0, 8},
                {49, 1, 0}, {62, 0, 2}, {8, -1, -1}, {63, -1, -1}};
  for (const auto& c : kCases) {
    EXPECT_EQ(ModeScriptBranchOf(c.stage).event_scene, c.scene) << c.stage;
    EXPECT_EQ(ModeScriptBranchOf(c.stage).variant, c.variant) << c.stage;
  }
}

// --- Time attack ------------------------------------------------------------

TEST_F(MissionModeTest, TimeAttackHoldsLivesWhileTimeRemainsAndDropsThemAtTimeOut) {
  // The mode borrows the lives while it runs, so a value of its own, 4, is set first to show at
  // the end that it is given back.
  GetSideRecord(0).lives = 4;
  TimeAttackCtrlTask* mode = Make<TimeAttackCtrlTask>();
  ASSERT_NE(mode, nullptr);
  // The limit is three minutes, 10800 frames, and each hit takes 300 frames off.
  EXPECT_EQ(mode->clock.limit, 180 * 60);
  EXPECT_EQ(mode->clock.penalty_per_hit, 5 * 60);
  EXPECT_EQ(GetSideRecord(0).mode_flags & 1, 1);
  Frame();
  // The lives are lifted to 10 by a frame of the controller and not when it is made. Both sides
  // get them, so hits cannot end the play before the time does.
  EXPECT_EQ(GetSideRecord(0).lives, 10);
  EXPECT_EQ(GetSideRecord(1).lives, 10);
  // A hit costs five seconds.
  GetSideRecord(0).damage_count = 1;
  Frame();
  EXPECT_EQ(mode->clock.Remaining(), 175 * 60);
  // The clock runs only while play is shown.
  GetResultFlags().display_mode = kDisplayModeResult;
  // The clock learns of the changed display only when the controller runs. This frame has to come
  // before the 500 play frames, or they would be charged; the same holds for the frame after
  // switching back.
  Frame();
  PlayFrames(500);
  EXPECT_EQ(mode->clock.Remaining(), 175 * 60);
  GetResultFlags().display_mode = kDisplayModePlay;
  Frame();
  // All but one of the remaining 10500 frames pass, which puts the test on the last frame where
  // the lives are still held. One more brings the clock to 0 and the lives with it.
  PlayFrames(175 * 60 - 1);
  Frame();
  EXPECT_EQ(mode->clock.Remaining(), 1);
  EXPECT_EQ(GetSideRecord(0).lives, 10);
  PlayFrames(1);
  Frame();
  EXPECT_EQ(mode->clock.Remaining(), 0);
  EXPECT_EQ(GetSideRecord(0).lives, 0);
  EXPECT_EQ(GetSideRecord(1).lives, 0);
  // Out of lives on a stage of its own number the side would wait for its
  // mode; time attack hands it to the continue countdown and so to the
  // stage's game over. A side not playing is left alone.
  GetSideRecord(0).state = kPlayerOutInModeStage;
  GetSideRecord(1).state = kPlayerOut;
  Frame();
  EXPECT_EQ(GetSideRecord(0).state, kPlayerContinueCountdown);
  EXPECT_EQ(GetSideRecord(1).state, kPlayerOut);
  EndTasks();
  // Ending the mode restores the lives from before it and clears its flag, so the next mode starts
  // from the side's own values.
  EXPECT_EQ(GetSideRecord(0).lives, 4);
  EXPECT_EQ(GetSideRecord(0).mode_flags & 1, 0);
}

// Every mode controller marks the sides it runs in the one mode flag; the
// played flag, which the game over counts, stays the sides' own.
TEST_F(MissionModeTest, TheModeControllersMarkTheModeFlagAndLeaveThePlayedFlag) {
  // Brain shock and boss mode get their stage number before the task is made; time attack runs
  // first, on the fixture's stage. The common base type as return value lets one loop test all
  // three.
  const auto make = [this](int mode) -> ModeCtrlTask* {
    if (mode == 0) return Make<TimeAttackCtrlTask>();
    if (mode == 1) {
      SetStageNumber(53);
      return Make<BrainShockModeTask>();
    }
    SetStageNumber(10);
    return Make<BossModeTask>();
  };
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    // Side 0 has both low bits set and side 1 none, so a controller that set or cleared the played
    // flag would be noticed on one of them.
    GetSideRecord(0).flags = 0x3;  // played, and with both sides
    GetSideRecord(1).flags = 0;    // never joined
    // The mode flags are zeroed on each pass, or the bit from the mode before could hide one that
    // does not set it.
    GetSideRecord(0).mode_flags = 0;
    GetSideRecord(1).mode_flags = 0;
    ASSERT_NE(make(mode), nullptr);
    EXPECT_EQ(GetSideRecord(0).mode_flags & 1, 1);
    EXPECT_EQ(GetSideRecord(0).flags, 0x3);
    EXPECT_EQ(GetSideRecord(1).flags & 1, 0) << "side 1 did not play";
    EndTasks();
  }
}

TEST_F(MissionModeTest, HitsInAGameAgainstACloneCostNoTime) {
  // The clone setting is in place before the mode is made, so the mode starts as a clone game.
  SetCloneEnabled(true);
  TimeAttackCtrlTask* mode = Make<TimeAttackCtrlTask>();
  ASSERT_NE(mode, nullptr);
  // Two hits would cost ten seconds in an ordinary game. No play time is added either, so the
  // clock must still show the full three minutes.
  GetSideRecord(0).damage_count = 2;
  Frames(3);
  EXPECT_EQ(mode->clock.Remaining(), 180 * 60);
  // The clone setting is a global that the fixture does not reset, so it is switched off here for
  // the tests that follow.
  SetCloneEnabled(false);
}

TEST_F(MissionModeTest, SystemMessagesShowEachRaisedLevelForItsTimeAndNeverGoBack) {
  SystemMessageDisp message(0);
  // The level starts from the variant and is also written to signal byte 0, the byte a script
  // raises to show the next message.
  EXPECT_EQ(message.level, 0);
  EXPECT_EQ(ModeSignalBytes()[0], 0);
  message.Ctrl();
  EXPECT_TRUE(message.Showing());  // level 0's empty texts, drawn as nothing
  Signal(0, 1);
  // The call that notices the higher level starts the message. It then stays for 120 more calls,
  // two seconds at 60 a second, and goes on the one after. Level 4 below stays twice as long, for
  // 240.
  message.Ctrl();
  EXPECT_EQ(message.level, 1);
  for (int i = 0; i < 120; ++i) message.Ctrl();
  EXPECT_TRUE(message.Showing());
  message.Ctrl();
  EXPECT_FALSE(message.Showing());
  // A lower level changes nothing; only a higher one shows its message.
  Signal(0, 0);
  message.Ctrl();
  // The level keeps its highest value even though the byte has dropped to 0, so an older message
  // cannot come back.
  EXPECT_EQ(message.level, 1);
  EXPECT_FALSE(message.Showing());
  Signal(0, 4);
  message.Ctrl();
  EXPECT_EQ(message.level, 4);
  EXPECT_TRUE(message.Showing());
  for (int i = 0; i < 240; ++i) message.Ctrl();
  EXPECT_TRUE(message.Showing());
  message.Ctrl();
  EXPECT_FALSE(message.Showing());
  // A level past the table shows nothing.
  Signal(0, 200);
  message.Ctrl();
  EXPECT_FALSE(message.Showing());
  const struct {
    int variant;
    int level;
  } kStarts[] = {{0, 0}, {1, 2}, {2, 5}};
  for (const auto& s : kStarts) {
    // Byte 0 still holds the 200 from above on the first pass. Each new display overwrites it with
    // its own starting level: 0, 2 or 5 for the three variants.
    SystemMessageDisp shown(s.variant);
    EXPECT_EQ(shown.level, s.level);
    EXPECT_EQ(ModeSignalBytes()[0], s.level);
  }
}

}  // namespace
}  // namespace kwal::testing
