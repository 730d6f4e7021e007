// Drill mode on the task heap: the hooks without a drill, the anchor, the
// start and the keep-alive and one-life rules, the end banner's kind, the
// scene a drill leaves for, the one-blow drill's false start, window and
// verdicts, the bomb's advice, defusing and explosion, the grid's windows,
// the odd one out's targets and timeout, the line-up's rounds, the
// endurance bands, the countdown display that waits for its target, and the
// result's records.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/objects/tbl_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "game/wiring/net_wiring.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_tables.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/drill/drill_displays.h"
#include "modes/drill/drill_endurance_meter.h"
#include "modes/drill/drill_grid.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/drill/drill_result_task.h"
#include "modes/drill/drill_round_camera.h"
#include "modes/drill/drill_script_waits.h"
#include "modes/drill/drill_tables.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_task_fixture.h"
#include "modes/net/net_jobs.h"
#include "modes/results/result_task.h"
#include "modes/story/story_result_task.h"
#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"
#include "stage/countdown/countdown_gauge.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/disp_elements.h"
#include "stage/mode_display/mode_clock.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/colli_obj_task.h"
#include "typing/word_selection.h"

namespace kwal::testing {
namespace {

// Runs DrillModeTask frame by frame on a task list and plays the parts around it: tests raise
// event item flags as the script does, call the OnDrill hooks as typing and spawning do, and move
// play_frames to move the clock. Start takes a drill past its ready banner, and the outcome is
// read from the mode's fields, the item flags and the side records. These globals outlive the
// task, so tests that start several drills in a loop kill the list, make a new one and zero the
// item flags after each. The later tests build the result task from the mode's counters and check
// what it shows and stores.
LocalTimeRecord FixedTime() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  return time;
}

bool NoDecide() { return false; }

// Returns a reference into the shared flags, so a test can write an item in the script's place as
// well as read it.
std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }

// Runs a call once from inside the task runner, where spawners create their
// tasks.
class CallOnceTask : public virtual SystemTask2 {
 public:
  explicit CallOnceTask(std::function<void()> call) : call_(std::move(call)) {
    AddState(this, &CallOnceTask::Run, 0, "&CallOnceTask::Run", this);
  }
  void Run() {
    call_();
    // Without this the call would be made again in the next frame.
    RemoveState(this);
  }

 private:
  std::function<void()> call_;
};

class DrillModeTest : public ModeTaskTest {
 protected:
  // FixedTime gives the same moment at each call, so nothing stamped with the time differs from
  // run to run.
  void SetUp() override { StartModeTasks(&NoDecide, &FixedTime); }
  void TearDown() override { EndModeTasks(); }

  // The tasks run before the counter goes up, so a value written to play_frames is exactly what
  // the next Frame works with. Tests that set the clock to a mark rely on this order.
  void Frame() {
    RunTaskList(list_);
    ++GetStagePlayGlobals().play_frames;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A drill of `stage` past its ready banner.
  DrillModeTask* Start(int stage) {
    // Set before the task is made, which takes no argument and finds its drill by this number.
    // Stage 20 is drill 0, so stage 24 is drill 4 in the record tables.
    SetStageNumber(stage);
    DrillModeTask* mode = Make<DrillModeTask>();
    // A fatal assertion only works in a function that returns void, so this one cannot stop a test
    // on null.
    EXPECT_NE(mode, nullptr);
    Item(kItemDrillMayStart) = 1;
    // Enough frames, once the script's flag is up, to see the banner out and the started flag
    // raised.
    Frames(62);
    return mode;
  }
};

TEST_F(DrillModeTest, HooksWithoutADrillDoNothingAndTheAnchorToggles) {
  // Makes sure no drill is current, as the hooks below must cope without one: the record comes
  // back as it was and item 192 stays 0.
  ASSERT_EQ(CurrentModeAs<DrillModeTask>(), nullptr);
  OnDrillWordComplete(0, 0, 4, 300);
  OnDrillMissKey(0, nullptr);
  OnDrillAnyKey(0, 30);
  std::uint8_t record[32] = {7, 21};
  EXPECT_EQ(OnDrillSpawnRecord(record), record);
  EXPECT_EQ(Item(192), 0);
  GetDrillWork().anchor = 0;
  // The return value tells whether the call changed the anchor: off while it is off gives 0, the
  // first on gives 1, a second on 0, and off again 1.
  EXPECT_EQ(DrillAnchorOff(), 0);
  EXPECT_EQ(DrillAnchorOn(), 1);
  EXPECT_EQ(DrillAnchorOn(), 0);
  EXPECT_EQ(DrillAnchorOff(), 1);
  EXPECT_EQ(GetDrillWork().anchor, 0);
}

TEST_F(DrillModeTest, StartWaitsForTheScriptThenSetsTheClockAndLives) {
  SetStageNumber(20);
  DrillModeTask* mode = Make<DrillModeTask>();
  ASSERT_NE(mode, nullptr);
  // More than the 62 frames that are enough after the flag, so the banner is held by the flag and
  // not by its length.
  Frames(100);
  EXPECT_EQ(Item(kItemDrillStarted), 0) << "the ready banner waits for item 128";
  Item(kItemDrillMayStart) = 1;
  Frames(62);
  EXPECT_EQ(Item(kItemDrillStarted), 1);
  // 600 seconds at 60 frames each, 36000 frames.
  EXPECT_EQ(mode->clock.end_time, 600 * 60);
  EXPECT_EQ(mode->tally.quota, 30);
  // Keep-alive: a side's lives go back up to 5 before the end decision.
  GetSideRecord(0).lives = 0;
  Frame();
  EXPECT_EQ(GetSideRecord(0).lives, 5);
  EXPECT_FALSE(mode->end_decided);
}

TEST_F(DrillModeTest, OneLifeDrillsEndAtOnceWhenTheLifeIsGone) {
  // Stage 21 begins with one life and gets none back: lives at 0 end the drill in the next frame,
  // where stage 20 is filled up to 5 again.
  DrillModeTask* mode = Start(21);
  EXPECT_EQ(GetSideRecord(0).lives, 1);
  EXPECT_EQ(mode->clock.limit, 120 * 60);
  GetSideRecord(0).lives = 0;
  Frame();
  EXPECT_TRUE(mode->end_decided);
  EXPECT_EQ(mode->script_started, 1);
}

TEST_F(DrillModeTest, BannerKindFollowsTheTypingTestAndTheClock) {
  const struct {
    bool typing_test;
    bool run_out;
    int kind;
  } kCases[] = {{true, false, kDrillBannerTestOver}, {false, true, kDrillBannerTimeOver}};
  for (const auto& c : kCases) {
    // Game variables stay when the list is killed; variable 19 from the first case would turn the
    // second one into a typing test too.
    ClearGameVars();
    if (c.typing_test) SetGameVar(19, 1);
    DrillModeTask* mode = Start(24);
    // Puts the clock exactly on its end time of 36000 frames.
    if (c.run_out) GetStagePlayGlobals().play_frames = 600 * 60;
    // Raised in both cases, so the kind of banner can differ only by the game variable or the
    // clock.
    Item(kItemDrillFinished) = 1;
    Frame();
    EXPECT_EQ(mode->drill_end.kind, c.kind) << c.typing_test;
    Frames(125);
    EXPECT_EQ(Item(kItemDrillBannerDone), 1);
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
  }
}

TEST_F(DrillModeTest, LeavingGoesToTheSceneTheGameVariablesName) {
  // In this table -1 leaves a variable unset. Variable 1 goes before variable 19: both at 1 lead
  // to the quick game, 19 alone to player creation, and neither to the mode selection.
  const struct {
    int var1;
    int var19;
    int scene;
  } kCases[] = {{1, 1, kSceneQuickGame}, {-1, 1, kScenePlayerCreate}, {-1, -1, kScenePlayerModeSelect}};
  for (const auto& c : kCases) {
    ClearGameVars();
    if (c.var1 >= 0) SetGameVar(1, c.var1);
    if (c.var19 >= 0) SetGameVar(19, c.var19);
    Start(22);
    Item(kItemDrillLeave) = 1;
    Frame();
    EXPECT_EQ(Item(kItemDrillLeft), 1);
    EXPECT_EQ(GetPendingSceneRequest(), c.scene);
    EXPECT_EQ(GetSideRecord(0).state, 9);
    // The pending request outlives the task, so it is reset; otherwise the next case could pass on
    // the old scene.
    RequestScene(-1);
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
  }
}

TEST_F(DrillModeTest, FireWaitsWhileNoEnemyIsAlive) {
  DrillModeTask* mode = Start(26);
  // More than the 181 frames that are enough with an enemy alive, so it is the missing enemy that
  // keeps the fire count at 0.
  Frames(300);
  EXPECT_EQ(mode->fire.frames, 0);
  EXPECT_EQ(DrillRound(), 0);
  AddActiveEnemies(1);
  Frames(181);
  EXPECT_EQ(Item(192), 1);
  EXPECT_EQ(DrillRound(), 1) << "fire opened the window";
  EXPECT_EQ(mode->blow_window, 300);
}

TEST_F(DrillModeTest, OneBlowVerdicts) {
  enum Action { kFalseStart, kTypeInWindow, kWait, kMissKey };
  // The round goes from 0, before fire, to 1, the open window, and then to 2 for a success or 3
  // for the other three outcomes. Being too slow also ends in 3 but counts no failure.
  const struct {
    const char* what;
    Action action;
    int round;
    int successes;
    int failures;
    int verdict;
    bool sound;
  } kCases[] = {
      {"a key before fire", kFalseStart, 3, 0, 1, kBlowMiss, true},
      {"the word in the window", kTypeInWindow, 2, 1, 0, kBlowNice, false},
      {"too slow", kWait, 3, 0, 0, kBlowSlow, true},
      {"a missed key", kMissKey, 3, 0, 1, kBlowNone, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The enemy added by the case before is still counted, as the count is global.
    ClearEnemyCounts();
    DrillModeTask* mode = Start(26);
    AddActiveEnemies(1);
    std::uint8_t record[32] = {7, 16};
    OnDrillSpawnRecord(record);
    if (c.action == kFalseStart) {
      // Well before the fire, which takes about 181 frames with an enemy alive, so the next key
      // that counts is a false start.
      Frames(30);
      OnDrillAnyKey(0, 13);  // Return is no false start
      EXPECT_EQ(DrillRound(), 0);
      OnDrillAnyKey(0, 30);
    } else {
      Frames(182);
      ASSERT_EQ(DrillRound(), 1);
      if (c.action == kTypeInWindow) {
        // Waits 20 frames of the 300 the window is open; the verdict's shown number may then not
        // be below 20.
        Frames(20);
        OnDrillWordComplete(0, 0, 4, 300);
      } else if (c.action == kMissKey) {
        OnDrillMissKey(0, nullptr);
      } else {
        // One frame more than the window of 300.
        Frames(301);
      }
    }
    EXPECT_EQ(DrillRound(), c.round);
    EXPECT_EQ(mode->counters.successes[0], c.successes);
    EXPECT_EQ(mode->counters.failures[0], c.failures);
    EXPECT_EQ(mode->blow_result.kind, c.verdict);
    EXPECT_EQ(mode->blow_result.sound != nullptr, c.sound);
    if (c.action == kTypeInWindow) {
      EXPECT_GE(mode->blow_result.shown, 20);
      Frames(121);
      EXPECT_EQ(Item(194), 1) << "the verdict's end tells the script";
    }
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
  }
}

TEST_F(DrillModeTest, BombShowsItsAdviceThenDefusesDownToItsFloor) {
  DrillModeTask* mode = Start(25);
  EXPECT_EQ(mode->bomb_time, 600);
  // Item 192 starts a bomb and item 193 defuses it. The state is 1 during the advice, 2 while the
  // gauge runs, 4 once defused and then 0 again; 5 is the explosion in the next test.
  Item(192) = 1;
  Frame();
  EXPECT_EQ(mode->bomb_state, 1) << "the first bomb shows its advice";
  Frames(180);
  EXPECT_EQ(mode->bomb_state, 2);
  EXPECT_EQ(mode->gauge.active, 1);
  // Repeats the defusing until the bomb time has come down from 600 to its floor of 150. Each
  // round has to pass through state 0 before item 192 can start the next bomb.
  for (int bomb = 0; bomb < 30; ++bomb) {
    Item(193) = 1;
    Frame();
    ASSERT_EQ(mode->bomb_state, 4);
    Frames(182);
    ASSERT_EQ(mode->bomb_state, 0);
    Item(192) = 1;
    Frame();
    ASSERT_EQ(mode->bomb_state, 2) << "later bombs start at once";
  }
  EXPECT_EQ(mode->bomb_time, 150);
  EXPECT_FALSE(mode->end_decided);
}

TEST_F(DrillModeTest, BombExplodesWhenItsGaugeRunsOutOrOnAMiss) {
  for (bool miss : {false, true}) {
    SCOPED_TRACE(miss);
    DrillModeTask* mode = Start(25);
    Item(192) = 1;
    // One frame starts the bomb and 180 show its advice, so the gauge is running after 182.
    Frames(182);
    ASSERT_EQ(mode->bomb_state, 2);
    if (miss) {
      OnDrillMissKey(0, nullptr);
      EXPECT_EQ(mode->counters.failures[0], 1);
    } else {
      // One frame more than the first bomb's time of 600.
      Frames(601);
    }
    EXPECT_EQ(mode->bomb_state, 5);
    EXPECT_TRUE(mode->end_decided);
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
  }
}

TEST_F(DrillModeTest, GridCellsOpenOnlyForTheStartedDrillAndNotWhileShowing) {
  // Built by hand instead of with Start, because the first check needs the drill before its start
  // flag is raised.
  SetStageNumber(27);
  DrillModeTask* mode = Make<DrillModeTask>();
  ASSERT_NE(mode, nullptr);
  // Cell 15 always passes the random test (mod 1): only the other rules stop it.
  EXPECT_EQ(DrillDisplayWindow(15), 0) << "the cells wait for the drill's start";
  Item(kItemDrillMayStart) = 1;
  Frames(62);
  ASSERT_TRUE(mode->start_seen);
  // The value returned is the time the cell stays open, 240 frames, and opening it adds one to the
  // total.
  EXPECT_EQ(DrillDisplayWindow(15), 240);
  EXPECT_EQ(mode->counters.total, 1);
  Frames(60);
  EXPECT_EQ(DrillDisplayWindow(15), 0) << "a cell never pops while it still shows";
  EXPECT_EQ(GetDrillWork().grid.cell_state[15], DrillCellState::kOpen);
  // With the 60 frames before, this makes 241, one past the window, so the cell has turned from
  // open to closing.
  Frames(181);
  EXPECT_EQ(GetDrillWork().grid.cell_state[15], DrillCellState::kClosing);
  mode->DecideEnd();
  // Leaves the closing cell time to finish, so that the decided end is what keeps it shut.
  Frames(300);
  EXPECT_EQ(DrillDisplayWindow(15), 0) << "the cells shut with the drill's end";
}

TEST_F(DrillModeTest, OddOneOutFillsItsTargetsAndEndsARoundThatRunsOut) {
  DrillModeTask* mode = Start(28);
  const DrillOddRound& round = mode->odd_round;
  ASSERT_EQ(round.targets, 4);
  EXPECT_EQ(mode->counters.total, 1);
  int odd = 0;
  for (int i = 0; i < round.targets; ++i) {
    EXPECT_EQ(round.slots[i].sub_type, 0);
    odd += round.slots[i].odd ? 1 : 0;
  }
  ASSERT_EQ(odd, 1);
  for (int i = 0; i < round.targets; ++i) {
    // Comes in with sub-type 16, which the hook replaces with the slot's 0. The record has to
    // reach past byte 21, where the hook writes the look.
    std::uint8_t record[48] = {7, 16};
    OnDrillSpawnRecord(record);
    EXPECT_EQ(record[1], 0);
    // The look is a 16-bit number with its low byte first: bytes 0x34 and 0x12 read as 0x1234.
    const int look = record[20] | record[21] << 8;
    EXPECT_EQ(look, round.slots[i].look);
    EXPECT_EQ(round.active, i == round.targets - 1) << "the last target starts the round";
    // The hook leaves a mark for the next object made, so the target is created here, before the
    // next record changes the mark.
    const ColliObjTask target(1.0f);
    EXPECT_EQ(target.creation_mark, round.slots[i].odd ? 1 : 2) << "the odd one 1, a twin 2";
  }
  EXPECT_EQ(mode->gauge.active, 1);
  std::uint8_t extra[48] = {7, 16};
  OnDrillSpawnRecord(extra);
  EXPECT_EQ(extra[1], 16) << "a record past the round's targets is left alone";
  AddActiveEnemies(1);
  // Five seconds and two frames, enough for the round's time to run out.
  Frames(5 * 60 + 2);
  // Nobody typed the odd one, so the round counts as a failure for both sides.
  EXPECT_EQ(mode->counters.failures[0], 1);
  EXPECT_EQ(mode->counters.failures[1], 1);
  EXPECT_TRUE(mode->end_decided);
  // Takes back the enemy added above, as the count is global and outlives the drill.
  AddActiveEnemies(-1);
  EndTasks();
  EXPECT_EQ(ColliObjTask(1.0f).creation_mark, 0) << "targets after the drill are unmarked";
}

TEST_F(DrillModeTest, LineUpRoundsMoveTheCameraOffsetByParity) {
  DrillModeTask* mode = Start(22);
  ASSERT_NE(mode, nullptr);
  ASSERT_TRUE(HasEventHook(0));
  // The first call opens round 1, which is odd and moves the offset to -820; the second opens
  // round 2, which is even and brings it back to 0.
  CallEventHook(0, 1, 0, 0);
  EXPECT_EQ(DrillRound(), 1);
  EXPECT_FLOAT_EQ(GetDrillWork().camera_offset.z, -820.0f);
  CallEventHook(0, 1, 0, 0);
  EXPECT_EQ(DrillRound(), 2);
  EXPECT_FLOAT_EQ(GetDrillWork().camera_offset.z, 0.0f);
  KillTaskList(list_);
  NewList();
  EXPECT_FALSE(HasEventHook(0)) << "the drill takes its hook with it";
}

// The final drill draws its score under the clock; the clock's time
// changes (a penalty, a bonus) stand right-aligned left of the clock and
// below it: the two never share a pixel.
TEST_F(DrillModeTest, TheFinalDrillsScoreKeepsClearOfTheClocksTimeChanges) {
  DrillModeTask* mode = Start(35);
  // Changes the time both ways a drill can here, so that marks for the changes are drawn beside
  // the clock.
  mode->clock.AddTime(5 * 60);
  mode->clock.Credit(3 * 60);
  std::vector<DrawnSprite> score;
  std::vector<DrawnSprite> change;
  // The marks blink, so frames are drawn until one shows. Clearing the backend first keeps score
  // and change from one and the same frame.
  for (int frame = 0; frame < 30 && change.empty(); ++frame) {
    backend_.Clear();
    Frame();
    score = SpritesOf("itigeki_no_0.dds");
    change.clear();
    for (const DrawnSprite& s : sprites()) {
      if (s.texture.find("survival_brain_penalty_") != std::string::npos) change.push_back(s);
    }
  }
  ASSERT_EQ(score.size(), 6u) << "six digits of a score of 0";
  ASSERT_FALSE(change.empty()) << "the time change blinks on within half a second";
  for (const DrawnSprite& digit : score) {
    for (const DrawnSprite& mark : change) {
      // Two boxes are apart when one ends at or before the start of the other on either axis.
      // Touching edges pass: a digit at x 10 with width 5 is clear of a mark at x 15.
      const bool apart = digit.x + digit.w <= mark.x || mark.x + mark.w <= digit.x ||
                         digit.y + digit.h <= mark.y || mark.y + mark.h <= digit.y;
      EXPECT_TRUE(apart) << mark.texture << " at (" << mark.x << ", " << mark.y << ") over the digit at ("
                         << digit.x << ", " << digit.y << ")";
    }
  }
}

TEST_F(DrillModeTest, EnduranceBandChangesOnlyAtItsMarks) {
  DrillModeTask* mode = Start(32);
  EXPECT_EQ(mode->band, (DrillValueBand{50, 80}));
  // Set by hand, as no meter round has been played; the expected bands are those of round 3.
  mode->meter_round = 3;
  // One second before the mark at 195 seconds. The band must hold until then and change in the
  // very frame that runs at 195 * 60.
  GetStagePlayGlobals().play_frames = 194 * 60;
  Frame();
  EXPECT_EQ(mode->band, (DrillValueBand{40, 50}));
  GetStagePlayGlobals().play_frames = 195 * 60;
  Frame();
  EXPECT_EQ(mode->band, (DrillValueBand{50, 60}));
}

struct PlacedObject : TblObjTask {};

// The counting drill's waits: the first run only waits; with no counting
// object the hook's subroutine is called and returns past the wait record;
// with one, hook 0 goes on at no targets and hook 1 at one.
TEST_F(DrillModeTest, CountingWaitsCallTheirSubroutineOrGoOnByTheTargetsLeft) {
  Start(31);
  ASSERT_TRUE(HasEventHook(0));
  ASSERT_TRUE(HasEventHook(1));
  ClearTableObjects();
  std::uint8_t counter_record[20] = {kDrillCountObjectKind};
  std::uint8_t target_record[20] = {kDrillTargetObjectKind};
  const auto place = [](std::uint8_t* record) {
    auto object = std::make_unique<PlacedObject>();
    EXPECT_TRUE(object->Init(std::span<const std::uint8_t>(record, 20)));
    return object;
  };
  // Puts the script at a wait record at 400 with an empty call stack. Such a record takes 20
  // bytes, so going on leads to 420, which is also the return address pushed when the subroutine
  // at 1000 is called.
  const auto fresh_wait = [] {
    EventScriptState& script = GetEventScriptState();
    script.script_pointer = 400;
    script.wait_flag = 0;
    script.waits_may_end = 1;
    GetEventCallStack().depth = 0;
  };

  fresh_wait();
  EXPECT_EQ(CallEventHook(0, 1000, 0, 0), 0);
  EXPECT_EQ(GetEventScriptState().wait_flag, 1) << "the first run only marks the wait";
  EXPECT_EQ(GetEventScriptState().script_pointer, 400u);
  GetEventScriptState().waits_may_end = 0;
  // The wait is marked by now, so only waits_may_end holds it back.
  EXPECT_EQ(CallEventHook(0, 1000, 0, 0), 0) << "no wait ends while waits may not end";
  GetEventScriptState().waits_may_end = 1;
  EXPECT_EQ(CallEventHook(0, 1000, 0, 0), 1);
  EXPECT_EQ(GetEventScriptState().wait_flag, 0);
  EXPECT_EQ(GetEventScriptState().script_pointer, 1000u) << "no counting object: the subroutine runs";
  ASSERT_EQ(GetEventCallStack().depth, 1);
  EXPECT_EQ(GetEventCallStack().returns[0], 420u);

  // Both objects are held by name. A discarded unique_ptr would destroy its object at once and the
  // hooks would find nothing.
  const auto counter = place(counter_record);
  const auto target = place(target_record);
  const struct {
    int hook;
    bool moves_on;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    fresh_wait();
    // This call only marks the wait; the one after it decides whether the script goes on.
    CallEventHook(c.hook, 1000, 0, 0);
    EXPECT_EQ(CallEventHook(c.hook, 1000, 0, 0), c.moves_on ? 1 : 0) << "hook " << c.hook;
    EXPECT_EQ(GetEventScriptState().script_pointer, c.moves_on ? 420u : 400u) << "hook " << c.hook;
    EXPECT_EQ(GetEventCallStack().depth, 0);
  }
  ClearTableObjects();
  KillTaskList(list_);
  NewList();
  EXPECT_FALSE(HasEventHook(0)) << "the drill takes its waits away";
}

// The endurance meter on a scripted clock: the script's 197 opens a round,
// the announce lasts three seconds, the blink waits for a typed word, fade
// and count-in last three seconds each, the run starts the clock and random
// picks; a run's share of time raises 201, and the script's 2 freezes the
// clock and moves to the next round's word.
TEST_F(DrillModeTest, EnduranceMeterRunsItsPhasesRoundByRound) {
  DrillModeTask* mode = Start(32);
  Frames(5);
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kWait) << "nothing before the script's word";
  Item(197) = 1;
  Frame();
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kAnnounce);
  // Three seconds are 180 frames: 179 must leave item 199 at 0 and one more raises it, which pins
  // the end of the announcement to its frame.
  Frames(179);
  EXPECT_EQ(Item(199), 0);
  Frame();
  EXPECT_EQ(Item(199), 1);
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kBlink);
  Frames(600);
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kBlink) << "the blink waits for the word";
  // The hook changes the phase itself: no frame runs between this call and the check.
  OnDrillWordComplete(0, 0, 4, 300);
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kFade);
  Frames(180);
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kReady);
  Frames(180);
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kRun);
  EXPECT_EQ(Item(200), 1);
  EXPECT_EQ(GetWordSelection().State().pick_index, -1);
  // More than 1200 frames have run since the drill was made, so a clock counting from there would
  // fail this check.
  EXPECT_LT(mode->clock.Elapsed(), 5) << "the first round's clock starts at the count-in's end";

  // The three frames below run at 3598, 3599 and 3600; item 201 has to be up after the last, at 60
  // seconds.
  GetStagePlayGlobals().play_frames = 60 * 60 - 2;
  Frame();
  EXPECT_EQ(Item(201), 0);
  Frames(2);
  EXPECT_EQ(Item(201), 1) << "round 0 runs for 60 s";
  // Plays the script's answer to the 1 the meter raised; the meter takes it and leaves 3.
  Item(201) = 2;
  Frame();
  EXPECT_EQ(Item(201), 3);
  EXPECT_EQ(mode->meter_round, 1);
  EXPECT_TRUE(mode->clock.frozen);
  EXPECT_EQ(GetWordSelection().State().pick_index, 1);
  EXPECT_EQ(mode->band, (DrillValueBand{90, 100}));
  EXPECT_EQ(mode->meter_phase, DrillMeterPhase::kWait);
}

TEST(DrillMeterAlphaTest, BlinksFadesOrStaysOpaque) {
  // The blink values fit a wave of 64 frames around half: 127 at 0, the top at 16 and the bottom
  // at 48. The fade reaches 0 at frame 90, halfway through its 180 frames, and stays there.
  const struct {
    DrillMeterPhase phase;
    std::int32_t frame;
    std::int32_t alpha;
  } cases[] = {
      {DrillMeterPhase::kBlink, 0, 127},    {DrillMeterPhase::kBlink, 16, 255},
      {DrillMeterPhase::kBlink, 48, 0},     {DrillMeterPhase::kFade, 0, 255},
      {DrillMeterPhase::kFade, 90, 0},      {DrillMeterPhase::kFade, 179, 0},
      {DrillMeterPhase::kAnnounce, 7, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrillMeterAlpha(c.phase, c.frame, 60), c.alpha) << static_cast<int>(c.phase) << " " << c.frame;
  }
}

TEST_F(DrillModeTest, CountdownGaugeTexturesAreSharedAcrossDrills) {
  // The users are compared with this starting count, so the test does not depend on what else
  // holds the textures.
  const std::int32_t before = GaugeTextureUsers();
  SetStageNumber(25);
  Make<DrillModeTask>();
  // A second drill while the first is alive adds one more user, and killing the list has to give
  // back both.
  Make<DrillModeTask>();
  EXPECT_EQ(GaugeTextureUsers(), before + 2);
  KillTaskList(list_);
  NewList();
  EXPECT_EQ(GaugeTextureUsers(), before);
}

// The words a drill asked: the drills that count no rounds, cells or runners
// of their own count each target the script sends, and the result's first
// row shows that count; the others keep their own count.
TEST_F(DrillModeTest, TheResultCountsTheWordsTheDrillAsked) {
  const struct {
    int stage;
    std::uint8_t sub_type;
    std::int32_t asked;  // by three enemy records and one of another kind
  } kCases[] = {
      {20, 0, 3}, {23, 0, 3},  {30, 0, 3}, {32, 0, 3}, {21, 21, 3},  // its own count: targets of sub-type 21
      {21, 5, 0}, {26, 16, 0},                                       // its own count: the rounds
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << ", sub-type " << int{c.sub_type});
    ClearEnemyCounts();
    DrillModeTask* mode = Start(c.stage);
    // Taken after Start, because a drill may have counted rounds of its own by then; only the
    // growth is compared.
    const std::int32_t before = mode->counters.total;
    std::uint8_t enemy[32] = {7, c.sub_type};
    // The first byte is the record's kind: 7 is an enemy and counts, 3 must not.
    std::uint8_t other[32] = {3, c.sub_type};
    for (int i = 0; i < 3; ++i) OnDrillSpawnRecord(enemy);
    OnDrillSpawnRecord(other);
    EXPECT_EQ(mode->counters.total - before, c.asked);
    mode->clock.Stop();
    DrillResultTask* result = Make<DrillResultTask>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->data_values[0], mode->counters.total);
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
  }
}

TEST_F(DrillModeTest, TimeDrillResultKeepsRecordsAndNegatesItsGraph) {
  DrillModeTask* mode = Start(24);
  mode->counters.successes[0] = 10;
  Frames(600);
  mode->clock.Stop();
  DrillResultTask* result = Make<DrillResultTask>();
  ASSERT_NE(result, nullptr);
  EXPECT_GT(result->shown, 0);
  EXPECT_EQ(StoryRecordValue(GetDrillTopRecords(0, 4)[0]), result->shown);
  ASSERT_GE(result->history_count, 1);
  // The newest entry is the last one. It holds the shown time with its sign turned, 600 as -600,
  // so a shorter time stands higher in the graph.
  EXPECT_EQ(result->history[result->history_count - 1].value, -result->shown);
}

TEST_F(DrillModeTest, TypingTestAndGuestKeepNoRecords) {
  for (bool guest : {false, true}) {
    SCOPED_TRACE(guest);
    // Empties the slot first, so that a first byte of 0 in the records below means this game wrote
    // nothing.
    ResetSlotPlayerData(0);
    ClearGameVars();
    if (guest) {
      SelectGuestDefaults();
    } else {
      SelectPlayerSlot(0);
      SetGameVar(19, 1);
    }
    DrillModeTask* mode = Start(21);
    mode->counters.successes[0] = 12;
    DrillResultTask* result = Make<DrillResultTask>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->shown, 12);
    EXPECT_EQ(GetDrillTopRecords(0, 1)[0].bytes[0], 0);
    EXPECT_EQ(GetDrillHistoryEntry(0, 1, 0)->bytes[0], 0);
    // The game just played is still in the result's own graph, although it was not stored.
    EXPECT_EQ(result->history_count, 1);
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
  }
}

// Reads a count from the raw bytes of clone 1, low byte first: 2 and 1 give 2 + 256 = 258.
std::uint16_t CloneCount(std::size_t offset) {
  const CloneRecord* clone = GetCurrentCloneRecord(1);
  return static_cast<std::uint16_t>(clone->bytes[offset] | (clone->bytes[offset + 1] << 8));
}

TEST_F(DrillModeTest, AGameOfTwoSidesShowsBothValuesAndCountsTheOutcomeOnTheSelectedClone) {
  const struct {
    int stage;
    bool clone_plays;  // else a second player
    std::int32_t mine;
    std::int32_t theirs;
    std::uint16_t wins, losses, draws;  // the clone's local counts after the game
  } kCases[] = {
      {29, true, 7, 9, 1, 0, 0},  // the clone wins on successes
      {29, true, 9, 7, 0, 1, 0},
      {20, true, 12, 12, 0, 0, 1},  // the knock-down drill compares its tally
      {29, false, 3, 5, 0, 0, 0},   // a second player: no clone to count in
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stage);
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    GetCurrentCloneRecord(1)->bytes[0] = 1;
    SetSelectedCloneIndex(1);
    SetCloneEnabled(true);
    // A clone is enabled and selected in every case; this alone says whether it plays. The last
    // case therefore has to leave its counts at 0.
    SetCloneActive(c.clone_plays);
    DrillModeTask* mode = Start(c.stage);
    // The result of stage 20 compares kills, while stage 29 compares successes, so the values go
    // where the result reads them.
    if (c.stage == 20) {
      mode->tally.kills[0] = c.mine;
      mode->tally.kills[1] = c.theirs;
    } else {
      mode->counters.successes[0] = c.mine;
      mode->counters.successes[1] = c.theirs;
    }
    DrillResultTask* result = Make<DrillResultTask>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->two_sided, 1);
    EXPECT_EQ(result->side_values[0], c.mine);
    EXPECT_EQ(result->side_values[1], c.theirs);
    // The counts are seen from the clone, which is side 1: 7 against 9 is its win, 9 against 7 its
    // loss and 12 each a draw.
    EXPECT_EQ(CloneCount(clone_layout::kLocalWins), c.wins);
    EXPECT_EQ(CloneCount(clone_layout::kLocalLosses), c.losses);
    EXPECT_EQ(CloneCount(clone_layout::kLocalDraws), c.draws);
    const int drill = c.stage - 20;
    EXPECT_EQ(GetDrillTopRecords(0, drill)[0].bytes[0], 0) << "a game of two keeps no record";
    EXPECT_EQ(GetDrillHistoryEntry(0, drill, 0)->bytes[0], 0);
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
    // These switches are global and would give the tests after this one a clone.
    SetCloneEnabled(false);
    SetCloneActive(false);
  }
}

TEST_F(DrillModeTest, AClockAtItsEndTimeGivesTheTimeOutResult) {
  for (bool run_out : {false, true}) {
    SCOPED_TRACE(run_out);
    DrillModeTask* mode = Start(20);
    if (run_out) GetStagePlayGlobals().play_frames = 600 * 60;
    mode->clock.Stop();
    // The spawner has to be called from inside the task runner, so the call is wrapped in a task
    // and made during the next Frame.
    Make<CallOnceTask>([] { CreateDrillResultTask(); });
    Frame();
    EXPECT_EQ(Alive<TimeOutResultTask>(), run_out ? 1 : 0);
    EXPECT_EQ(Alive<DrillResultTask>(), run_out ? 0 : 1);
    KillTaskList(list_);
    NewList();
    GetEventItemFlags().fill(0);
  }
}

TEST(DrillRecordOrderTest, TimeDrillsAscendOthersDescendEmptyLast) {
  // After the mark for a time drill come, for each of two records, whether it is filled and its
  // value. 100 goes before 200 for times but not for other values, and a filled record with 0 goes
  // before an empty one with 500.
  EXPECT_TRUE(DrillRecordBefore(true, true, 100, true, 200));
  EXPECT_FALSE(DrillRecordBefore(false, true, 100, true, 200));
  EXPECT_TRUE(DrillRecordBefore(false, true, 0, false, 500));
  EXPECT_FALSE(DrillRecordBefore(true, false, 0, true, 500));
  EXPECT_EQ(DrillValueKind(0), 0);
  EXPECT_EQ(DrillValueKind(14), 2);
  EXPECT_EQ(DrillValueKind(12), 1);
  EXPECT_EQ(DrillValueKind(1), 3);
}

}  // namespace
}  // namespace kwal::testing
