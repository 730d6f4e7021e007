// The staff roll's controller on the task heap: the sections and their
// handshake with the script, the waves a section typed in full earns, the
// two endings, the stage's end and the script hooks that branch the ending.
#include <gtest/gtest.h>

#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "modes/staff_roll/staff_roll_ctrl_task.h"
#include "modes/staff_roll/staff_roll_hooks.h"
#include "modes/staff_roll/staff_roll_waves.h"
#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/side_record.h"
#include "stage/stage_flag_bytes.h"
#include "typing/word_selection.h"

namespace kwal::testing {
namespace {

// Drives the staff roll's controller frame by frame, with the tests playing the part of the stage
// script. A test raises a signal byte, runs the task list and reads the controller's state, the
// acknowledging byte and the globals the controller writes. The play must be started first; then
// each section goes through its names, a pause, its wave if earned and the caption change, until
// the end title picks one of two endings. The wave spawner is a plain function pointer, so the
// waves asked for are collected in a global that SetUp empties.
std::vector<int> g_waves;
void RecordWave(int index) { g_waves.push_back(index); }

constexpr int kStaffRollStage = 19;

class StaffRollTest : public SheetTest {
 protected:
  // The globals are reset and the stage number is set before the controller is created, because
  // its creation already acts on them: it takes the word mode, the hooks and bit 0 of the side
  // flags. With those flags cleared here, a set bit 0 is the controller's doing.
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    ClearGameVars();
    ClearModeSignalBytes();
    RequestScene(-1);
    FrameRate = 60;
    g_waves.clear();
    SetStaffRollWaveSpawner(&RecordWave);
    SetStageNumber(kStaffRollStage);
    GetStagePosition() = StagePosition{};
    for (int side = 0; side < kPlaySideCount; ++side) GetSideRecord(side).mode_flags = 0;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    roll_ = CreateTask<StaffRollCtrlTask>(list_, list_->prev, nullptr);
  }
  // The list is killed first, so that the controller's end gives back what it took while the heap
  // and the globals are still in place; only then are they reset for the next test.
  void TearDown() override {
    KillTaskList(list_);
    SetStaffRollWaveSpawner(nullptr);
    ClearTextureRequests();
    InitLoadQueue();
    MallocInit();
    ClearGameVars();
    ClearModeSignalBytes();
    ClearStageHooks();
    GetStagePosition() = StagePosition{};
    GetEventScriptState() = EventScriptState{};
    PlaySubMode() = 0;
    SideMode() = 0;
    RequestScene(-1);
  }
  void Frame() { RunTaskList(list_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static void Signal(int index, int value) {
    ModeSignalBytes()[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
  }
  static int SignalAt(int index) { return ModeSignalBytes()[static_cast<std::size_t>(index)]; }
  // One name of the section, as the script shows it; typed or not.
  void Name(bool typed) {
    Signal(kSignalNameShown, 1);
    Frame();
    // The count comes before the finished signal, since the frame that handles the last name's
    // finish already moves the roll on to state 3.
    if (typed) StaffRollCountName(0, nullptr, 0, 0, 0, KeyStatsTable{});
    Signal(kSignalNameFinished, 1);
    Frame();
  }
  // The play starts and the first caption fades in.
  void StartPlay() {
    // One frame takes the signal and 16 more bring the roll to state 2. A failed ASSERT leaves
    // only this helper, not the test that called it.
    Signal(kSignalPlayStarted, 1);
    Frame();
    Frames(16);
    ASSERT_EQ(roll_->state, 2);
  }
  // Frames until the next section takes names (state 2) or the end title
  // starts (state 6); the number of frames it took.
  int UntilNextSection() {
    int frames = 0;
    // At least one frame runs, whatever the state was before. The longest regular wait is 1200 +
    // 200 + 15 + 15 = 1430 frames, so 5000 only stops a stuck roll from hanging the test; reaching
    // it is no failure by itself.
    do {
      Frame();
      ++frames;
    } while (roll_->state != 2 && roll_->state != 6 && frames < 5000);
    return frames;
  }
  // A section's names, then its pause (and its wave's notice) and the next
  // caption's fade.
  void Section(bool typed) {
    const int names = StaffRollSections()[static_cast<std::size_t>(roll_->section)].names;
    for (int n = 0; n < names; ++n) Name(typed);
    ASSERT_EQ(roll_->state, 3);
    UntilNextSection();
  }

  SYSTEM_TASK* list_ = nullptr;
  StaffRollCtrlTask* roll_ = nullptr;
};

TEST_F(StaffRollTest, TheControllerTakesTheStaffWordsHooksAndSideFlagsForItsLife) {
  EXPECT_EQ(GetWordSelection().Mode(), kWordModeStaffRoll);
  EXPECT_TRUE(HasEventHook(0));
  EXPECT_TRUE(HasEventHook(3));
  EXPECT_TRUE(HasEventHook(kModeSignalEventHook));
  EXPECT_EQ(GetSideRecord(1).mode_flags & 1, 1);
  // Killing the list ends the controller, which must give everything back. The new empty head is
  // there for TearDown, which kills list_ again.
  KillTaskList(list_);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  EXPECT_EQ(GetWordSelection().Mode(), 0);
  EXPECT_FALSE(HasEventHook(0));
  EXPECT_FALSE(HasEventHook(kModeSignalEventHook));
  EXPECT_EQ(GetSideRecord(0).mode_flags & 1, 0);
}

TEST_F(StaffRollTest, EverySectionTypedInFullEarnsItsWaveAndTheEndingGoesThroughTheSecondArea) {
  StartPlay();
  EXPECT_EQ(SignalAt(kSignalPlayStartedSeen), 1);
  // The first name: its signals are taken and acknowledged.
  Signal(kSignalNameShown, 1);
  Frame();
  EXPECT_EQ(SignalAt(kSignalNameShown), 0);
  EXPECT_EQ(SignalAt(kSignalNameShownSeen), 1);
  StaffRollCountName(0, nullptr, 0, 0, 0, KeyStatsTable{});
  Signal(kSignalNameFinished, 1);
  Frame();
  EXPECT_EQ(SignalAt(kSignalNameFinishedSeen), 1);
  ASSERT_EQ(roll_->state, 3) << "the director's section has one name";
  // One frame short of the pause, to pin the wave to frame 1,200 exactly.
  Frames(1199);
  EXPECT_TRUE(g_waves.empty()) << "the pause lasts 1,200 frames";
  Frame();
  EXPECT_EQ(g_waves, std::vector<int>{0});
  EXPECT_EQ(roll_->state, 4);
  Frames(200);
  EXPECT_EQ(GetSideRecord(0).damage_effect.time_penalty, 15) << "the wave's notice";
  EXPECT_EQ(roll_->state, 5);
  EXPECT_EQ(UntilNextSection(), 15 + 15) << "the caption fades out and the next one in";
  ASSERT_EQ(roll_->section, 1);
  for (int section = 1; section < 8; ++section) Section(true);
  EXPECT_EQ(g_waves, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(roll_->state, 6) << "no caption after the producer";
  // The end title takes these 150 frames, and the branch is seen after them: state 10 with waves
  // earned, state 9 without.
  Frames(15 + 120 + 15);
  EXPECT_EQ(roll_->state, 10);
  EXPECT_EQ(SignalAt(kSignalWaves), kWavesSignalValue);
  EXPECT_EQ(GetStagePosition().event_scene, kStaffRollWaveArea);
  // The second area adds 900 frames to the 180 that the ending without waves waits as well.
  Frames(900 + 180);
  EXPECT_EQ(roll_->state, 12);
  Frame();
  EXPECT_EQ(roll_->script_started, 1);
  EXPECT_EQ(GetStagePosition().variant, 3) << "the staff roll stage's own ending branch";
}

TEST_F(StaffRollTest, NamesLeftUntypedEarnNoWaveAndTheEndingSkipsTheSecondArea) {
  StartPlay();
  for (int section = 0; section < 8; ++section) {
    // One name of the director's section is typed; every other section
    // misses one.
    const int names = StaffRollSections()[static_cast<std::size_t>(section)].names;
    // The last name of each section stays untyped. A section with a single name therefore has none
    // typed, and one with three has two.
    for (int n = 0; n < names; ++n) Name(n != names - 1);
    ASSERT_EQ(roll_->state, 3);
    // After the eighth section no caption fades in, so the wait is 1215 frames instead of 1230.
    EXPECT_EQ(UntilNextSection(), section == 7 ? 1200 + 15 : 1200 + 15 + 15) << "no wave's 200 frames";
  }
  EXPECT_TRUE(g_waves.empty());
  ASSERT_EQ(roll_->state, 6);
  Frames(15 + 120 + 15);
  EXPECT_EQ(roll_->state, 9);
  EXPECT_EQ(SignalAt(kSignalWaves), 0);
  EXPECT_EQ(GetStagePosition().event_scene, 0);
  Frames(180);
  EXPECT_EQ(roll_->state, 12);
}

TEST_F(StaffRollTest, TheStagesEndLeadsToTheMenuThePlayerCameFrom) {
  struct Case {
    std::int32_t entry;  // game variable 4
    int scene;
  };
  const Case cases[] = {{kGameVarAbsent, 28}, {1, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SetGameVar(4, c.entry);
    ClearModeSignalBytes();
    RequestScene(-1);
    SetSidePlayState(0, 5);
    auto* roll = CreateTask<StaffRollCtrlTask>(list_, list_->prev, nullptr);
    // The play has not been started here: the stage's end must be obeyed in state 0 too, and leave
    // the state as it is.
    Signal(kSignalStageEnded, 1);
    Frame();
    EXPECT_EQ(GetPendingSceneRequest(), c.scene);
    EXPECT_EQ(GetSidePlayState(0), 9);
    EXPECT_EQ(roll->state, 0);
  }
}

TEST_F(StaffRollTest, TheEndingHooksJumpOnlyAtTheEndTitleAndWhenTheirConditionHolds) {
  struct Case {
    int hook;
    int state;
    int sub_mode;
    int side_mode;
    bool jumps;
  };
  // In state 8, hooks 0 and 1 jump in sub mode 2 with side mode 0 and 1 in turn, and hooks 2 and 3
  // do the same in sub mode 1. The other rows change one of these values and must not jump.
  const Case cases[] = {
      {0, 8, 2, 0, true},  {1, 8, 2, 1, true},  {0, 7, 2, 0, false}, {0, 8, 1, 0, false},
      {2, 8, 1, 0, true},  {2, 8, 1, 1, false}, {3, 8, 1, 1, true},  {3, 8, 1, 0, false},
      {3, 10, 1, 1, false}, {2, 8, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook * 100 + c.state * 10 + c.sub_mode);
    roll_->state = c.state;
    PlaySubMode() = c.sub_mode;
    SideMode() = c.side_mode;
    // Set anew for each case, since a jump leaves the pointer at 1000, the hook's first argument.
    // A hook that does not jump moves 20 on, past its own record, to 420.
    GetEventScriptState().script_pointer = 400;
    CallEventHook(c.hook, 1000, 0, 0);
    EXPECT_EQ(GetEventScriptState().script_pointer, c.jumps ? 1000u : 420u);
  }
  // With no staff roll running every hook steps over its record.
  KillTaskList(list_);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  // The controller's end removed the hooks, so they are installed by hand. Sub mode 2 suits hook
  // 0, which leaves the absent controller as the reason not to jump.
  InstallStaffRollHooks();
  PlaySubMode() = 2;
  GetEventScriptState().script_pointer = 400;
  CallEventHook(0, 1000, 0, 0);
  EXPECT_EQ(GetEventScriptState().script_pointer, 420u);
  RemoveStaffRollHooks();
}

TEST_F(StaffRollTest, NamesTypedAreCountedOnlyWhileAStaffRollRuns) {
  StaffRollCountName(0, nullptr, 0, 0, 0, KeyStatsTable{});
  EXPECT_EQ(roll_->names_typed, 1);
  // From here on roll_ points to a dead controller and must not be read, so the last call is only
  // checked for coming back.
  KillTaskList(list_);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  StaffRollCountName(0, nullptr, 0, 0, 0, KeyStatsTable{});  // no mode: nothing to count
}

TEST_F(StaffRollTest, TheStoryEndingsRollUnlocksItsBossForASavedProfile) {
  KillTaskList(list_);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  ResetSlotPlayerData(0);
  SelectPlayerSlot(0);
  // The stage and variable 5 must be set before the controller is created: the bit is expected at
  // once, without a frame being run.
  SetStageNumber(7);
  SetGameVar(5, 2);
  CreateTask<StaffRollCtrlTask>(list_, list_->prev, nullptr);
  EXPECT_TRUE(GetAchievementBit(9));
  KillTaskList(list_);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  EXPECT_EQ(GetGameVar(5), kGameVarAbsent) << "the story's variables go with the roll";
  // Leaves slot 0 again, so that later tests do not start on this profile.
  SelectGuestDefaults();
}

}  // namespace
}  // namespace kwal::testing
