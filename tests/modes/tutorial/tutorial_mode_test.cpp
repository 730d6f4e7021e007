// The tutorial mode on the task heap: the state each stage gets, the start
// and end handshakes, the free practice's spawning on a seeded random, each
// course's success and failure flags, and the course recorded only when it
// was not lost.
#include "modes/tutorial/tutorial_mode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/mode_carry_record.h"
#include "modes/tutorial/tutorial_globals.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_fixture.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal::testing {
namespace {

// Plays the part of the stage script against the tutorial mode: a test raises flags in the shared
// event array, runs frames, and reads the mode's answers from the same array. The stage number
// goes in before the mode is created, the mode gets a frame or more to start, and the end request
// comes last. Outcomes are also read from enemy counts, the side record, the tutorial globals,
// completion marks and the pending scene. All of these outlive a task, so the fixture, and the
// tests that loop over cases, reset what the next run depends on.
std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }

class TutorialModeTest : public SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    ClearGameVars();
    InstallRecordServices();
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    ClearSideTypingStats(0);
    ClearEnemyCounts();
    GetTutorialGlobals() = TutorialGlobals{};
    RequestScene(-1);
    // A fixed seed makes the spawning the same in each run, so checks after a set number of frames
    // hold.
    SeedRandom(11);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  // The mode is killed before the shared state is reset, since its end still writes to it. The
  // event flags are zeroed here, which gives the following test an empty array.
  void TearDown() override {
    KillTaskList(list_);
    RemoveRecordServices();
    ReleasePauseTextures();
    ClearEnemyCounts();
    GetEventItemFlags().fill(0);
    GetTutorialGlobals() = TutorialGlobals{};
    RequestScene(-1);
    ClearGameStateStack();
    ClearGameVars();
    SelectGuestDefaults();
    InitLoadQueue();
    MallocInit();
  }
  // The stage number must be set first: it decides whether the mode stays and which course it
  // judges.
  TutorialModeTask* Start(std::int16_t stage) {
    SetStageNumber(stage);
    auto* mode = CreateTask<TutorialModeTask>(list_, list_->prev, nullptr);
    EXPECT_NE(mode, nullptr);
    return mode;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) RunTaskList(list_);
  }
  // Asks for the current mode instead of using the pointer from Start, which would dangle once the
  // mode has ended.
  bool ModeAlive() const { return CurrentModeAs<TutorialModeTask>() != nullptr; }

  SYSTEM_TASK* list_ = nullptr;
};

TEST(TutorialModeValuesTest, TheComboTargetAndThePracticeChoices) {
  EXPECT_NEAR(TutorialComboTarget(), 19.0735f, 0.0005f);
  // The choice is an index into this table: choice 0 gives genre 7 and choice 1 gives genre 0.
  const int kGenres[7] = {7, 0, 2, 4, 5, 1, 3};
  for (int choice = 0; choice < 7; ++choice) EXPECT_EQ(PracticeGenre(choice), kGenres[choice]) << choice;
  struct Case {
    int choice;
    bool genre;
    int low, high;
  };
  // Without a genre the choice narrows the levels, as choice 0 does to 20 to 30; with one, choice
  // 1 runs from 20 to 210.
  for (const Case& c :
       {Case{0, false, 20, 30}, Case{4, false, 120, 210}, Case{6, false, 40, 50}, Case{1, true, 20, 210}}) {
    // Both start at 0, which no case expects, so a call that fails to write one of them shows up.
    int low = 0;
    int high = 0;
    PracticeWordLevels(c.choice, c.genre, &low, &high);
    EXPECT_EQ(low, c.low) << c.choice;
    EXPECT_EQ(high, c.high) << c.choice;
  }
}

TEST_F(TutorialModeTest, OnlyTheTutorialStagesKeepTheMode) {
  struct Case {
    std::int16_t stage;
    bool kept;
  };
  // The kept stages are tested at their edges: 68 and 71 lie just outside 69 and 70, and 78 just
  // past 77.
  for (const Case& c : {Case{69, true}, Case{70, true}, Case{73, true}, Case{77, true}, Case{68, false},
                        Case{71, false}, Case{78, false}, Case{1, false}}) {
    Start(c.stage);
    Frames(2);
    EXPECT_EQ(ModeAlive(), c.kept) << c.stage;
    KillTaskList(list_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
}

// 128 is answered with 129 and clears the first 71 flags; 132 with 133,
// and the mode goes back to the tutorial.
TEST_F(TutorialModeTest, TheStartAndEndHandshakes) {
  Start(69);
  Frames(1);
  // One flag on each side of the bound at 71, to show that the clearing stops there.
  Item(5) = 1;
  Item(100) = 1;
  Item(kItemModeStart) = 1;
  Frames(1);
  EXPECT_EQ(Item(kItemStartHandled), 1);
  EXPECT_EQ(Item(5), 0);
  EXPECT_EQ(Item(100), 1) << "flags from 71 on stay";
  // Answering the start must not ask for a scene yet; only the end request does.
  EXPECT_EQ(GetPendingSceneRequest(), -1);
  Item(kItemEndRequest) = 1;
  Frames(1);
  EXPECT_EQ(Item(kItemEndHandled), 1);
  EXPECT_EQ(GetPendingSceneRequest(), kTutorialScene);
  // The mode asks for the scene in one frame and is gone after the next, so its answer can still
  // be read in between.
  Frames(1);
  EXPECT_FALSE(ModeAlive());
}

// The mode's end gives the fixed lists fix_01 to fix_04 their slots 2 to 5
// back, whatever a course's quiz loaded there, and clears the selection
// flags it set.
TEST_F(TutorialModeTest, TheEndGivesTheFixedListsTheirSlotsBack) {
  Start(76);
  Frames(1);
  // Puts another list into slot 2 in place of fix_01, so that the slot has to be loaded again for
  // the check to hold.
  LoadWordListFile(2, kFirstGeneralListIndex);
  SetWordSelectFlags(1);
  KillTaskList(list_);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  EXPECT_FALSE(ModeAlive());
  for (int i = 0; i < 4; ++i) {
    // Slot 2 + i must hold fix_0(i + 1), so slot 5 holds fix_04. The assertion after this keeps a
    // negative index from reaching the name table.
    const int index = GetWordListSlots().LoadedIndex(2 + i);
    ASSERT_GE(index, 0) << i;
    EXPECT_EQ(kWordListNames[static_cast<std::size_t>(index)], "fix_0" + std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(GetWordSelection().State().flags, 0u);
}

// The practice keeps up to three enemies (always one when none is left)
// until the target has come, then raises flag 0 once none is left; the end
// sets the return code that reopens lesson 3.
TEST_F(TutorialModeTest, ThePracticeSpawnsItsTargetThenRaisesFlagZero) {
  // Element 1 counts the enemies that have come and element 2 is the target, here 4: one more than
  // may be alive at once, so the last can come only after others are gone.
  GetTutorialGlobals().practice_state = {0, 0, 4};
  Start(70);
  Frames(2);
  EXPECT_EQ(GetActiveEnemyCount(), 1) << "with none alive one comes at once";
  Frames(300);
  EXPECT_EQ(GetActiveEnemyCount(), 3) << "never more than three at once";
  EXPECT_EQ(GetTutorialGlobals().practice_state[1], 3);
  // With none left the fourth enemy comes in the very next frame, without a wait.
  ClearEnemyCounts();  // all typed down
  Frames(1);
  EXPECT_EQ(GetTutorialGlobals().practice_state[1], 4);
  ClearEnemyCounts();
  Frames(30);
  EXPECT_EQ(GetTutorialGlobals().practice_state[1], 4) << "no more than the target";
  EXPECT_EQ(Item(kItemPracticeOver), 1);
  Item(kItemEndRequest) = 1;
  Frames(1);
  // 3 is the code for lesson 3, set by the same frame that answers the end request.
  EXPECT_EQ(GetTutorialGlobals().return_code, 3);
  EXPECT_EQ(GetPendingSceneRequest(), kTutorialScene);
}

TEST_F(TutorialModeTest, AnUnlimitedPracticeNeverStops) {
  GetTutorialGlobals().practice_state = {0, 0, kUnlimitedPractice};
  Start(70);
  Frames(1);
  // Each pass empties the field, which brings one enemy in its single frame. The count goes from 1
  // to 99 and the hundredth puts it back to 0; the enemy after the loop makes it 1.
  for (int spawned = 0; spawned < 100; ++spawned) {
    ClearEnemyCounts();
    Frames(1);
  }
  EXPECT_EQ(GetTutorialGlobals().practice_state[1], 0) << "the count wraps at 100";
  ClearEnemyCounts();
  Frames(1);
  EXPECT_EQ(GetTutorialGlobals().practice_state[1], 1);
  EXPECT_EQ(Item(kItemPracticeOver), 0);
}

// Each course judged by its flags: the missions closed in order, the course
// won or lost, and recorded by the end handshake only when won.
// A course ends with the banner of its outcome: a won course says it
// succeeded, a lost one that it failed.
TEST_F(TutorialModeTest, TheResultBannerNamesTheCoursesOutcome) {
  AcquireGameSheet();
  const struct {
    int kind;
    const char* banner;
  } kCases[] = {{0, "survival_success.dds"}, {1, "survival_failed.dds"}};
  for (const auto& c : kCases) {
    TutorialResultDisp disp;
    disp.kind = c.kind;
    // The display is drawn by hand, with no task list and no mode, so the phase that shows the
    // banner is set directly.
    disp.phase = 1;
    backend_.Clear();
    disp.Draw();
    // One sprite in all and one from the named picture: together they rule out that the other
    // banner is drawn as well.
    EXPECT_EQ(sprites().size(), 1u) << c.banner;
    EXPECT_EQ(SpritesOf(c.banner).size(), 1u) << c.banner;
  }
  DropGameSheet();
}

TEST_F(TutorialModeTest, EachCourseIsWonOrLostByItsFlagsAndRecordedOnlyWhenWon) {
  struct Case {
    const char* name;
    std::int16_t stage;
    std::function<void(int step)> play;  // steps 0 to 2, a frame apart
    bool won;
    std::vector<int> done_missions;
  };
  // Raises one flag, as the script would. A number has its meaning per course: 192 gives up course
  // 1 but closes the first mission of course 3.
  const auto set = [](int n) { Item(n) = 1; };
  const std::vector<Case> kCases = {
      {"course 1 by the combo gauge",
       73,
       [](int step) {
         if (step == 0) Item(0) = 1;
         // Just above the target of about 19.07, so the gauge wins the mission in this frame.
         if (step == 2) GetPlayerTypingStats(0).gauge = 19.5f;
       },
       true,
       {0}},
      {"course 1 given up by the script",
       73,
       [&](int step) {
         if (step == 1) set(192);
       },
       false,
       {}},
      {"course 2 mission 2 without its hook",
       74,
       [&](int step) {
         if (step == 0) set(202);
         // 202 closed mission 1, but 205 ends mission 2 without success, so the course is lost
         // with one mission done.
         if (step == 2) set(205);
       },
       false,
       {1}},
      {"course 3 through both missions",
       75,
       [&](int step) {
         if (step == 0) set(192);
         if (step == 2) set(194);
       },
       true,
       {3, 4}},
      {"course 3 with its one life lost",
       75,
       [](int step) {
         if (step == 1) GetSideRecord(0).lives = 0;
       },
       false,
       {}},
      {"course 5 through its five missions",
       77,
       [&](int step) {
         if (step == 0) {
           // All five are raised before a single frame, and three frames later the course must be
           // finished, so closing one mission a frame would be too slow.
           for (int f : {203, 205, 207, 209, 211}) set(f);
         }
       },
       true,
       {8, 9, 10, 11, 12}},
  };
  for (const Case& c : kCases) {
    // SetUp runs once for the whole table, so each case resets the player itself. Courses 1 and 3
    // are first won and then lost; a mark left from the win would make the lost case fail.
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    ClearSideTypingStats(0);
    ClearGameStateStack();
    RequestScene(-1);
    TutorialModeTask* mode = Start(c.stage);
    Frames(1);
    Item(kItemModeStart) = 1;
    Frames(1);
    if (c.stage == 75) EXPECT_EQ(GetSideRecord(0).lives, 1) << "course 3 has one life";
    for (int step = 0; step < 3; ++step) {
      c.play(step);
      Frames(1);
    }
    EXPECT_EQ(mode->finished, 1) << c.name;
    EXPECT_EQ(mode->failed, c.won ? 0 : 1) << c.name;
    for (int m : c.done_missions) EXPECT_EQ(Item(kItemMissionDoneBase + m), 1) << c.name << " " << m;
    Item(kItemEndRequest) = 1;
    Frames(1);
    EXPECT_EQ(Item(kItemEndHandled), 0) << c.name << ": the result banner plays out first";
    // Long enough for the banner to end. Unlike stage 69, which answers in one frame, a judged
    // course holds back the end request until then.
    Frames(600);
    EXPECT_EQ(Item(kItemEndHandled), 1) << c.name;
    // Marks count from 0 at stage 73, so stage 75 is mark 2. A lost course still returns to the
    // tutorial but leaves its mark unset.
    EXPECT_EQ(GetCompletionMark(c.stage - 73), c.won) << c.name;
    EXPECT_EQ(GetPendingSceneRequest(), kTutorialScene) << c.name;
    KillTaskList(list_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    // Otherwise the end request and the script flags of this case would still be raised when the
    // next course starts.
    GetEventItemFlags().fill(0);
  }
}

}  // namespace
}  // namespace kwal::testing
