// The demonstration's timeline and its steps on the task heap: when steps
// start, what a picture step freezes and for how long, the clock that stands
// still while the game types by itself, the word box picked by its depth,
// and the auto-type steps that stop at their typing event.
#include <gtest/gtest.h>

#include "app/pause/game_state_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/hook_slots.h"
#include "modes/scenes/demonstration_scene.h"
#include "modes/scenes/demonstration_timeline.h"
#include "render2d/sheet_fixture.h"
#include "stage/stage_flag_bytes.h"
#include "stage/stage_play_globals.h"
#include "typing/colli_obj_task.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// Checks the demonstration's step table by itself, then runs single steps as tasks on a real task
// list. The fixture resets the globals the steps touch, such as the game state stack, the stage
// flags, the word selection and the hooks, and lets ManagerBuild make the word-box manager. A test
// starts a step, runs the list frame by frame and reads the effect back from those globals; what a
// step does at its creation shows before the first run.
TEST(DemonstrationTimelineTest, StepsStartOnTheirFrameAndThoseSharingAFrameTogether) {
  struct Case {
    std::int32_t frame;
    int started;
  };
  // The frames sit on both sides of a start: a step counts from its own frame on, so 29 gives 1
  // and 30 gives 3, two steps sharing frame 30. From 2600 on the count stays at 25.
  for (const Case& c :
       {Case{0, 1}, Case{29, 1}, Case{30, 3}, Case{219, 3}, Case{220, 4}, Case{449, 5}, Case{450, 7},
        Case{949, 8}, Case{950, 11}, Case{2599, 24}, Case{2600, 25}, Case{100000, 25}}) {
    EXPECT_EQ(DemonstrationStepsStartedBy(c.frame), c.started) << "frame " << c.frame;
  }
  // Shared frames keep the table's order: the target is chosen before the
  // typing starts.
  EXPECT_EQ(kDemonstrationTimeline[5].type, DemonstrationStepType::kTargetByDepth);
  EXPECT_EQ(kDemonstrationTimeline[6].type, DemonstrationStepType::kAutoType);
  for (int step = 1; step < kDemonstrationStepCount; ++step) {
    EXPECT_LE(kDemonstrationTimeline[step - 1].start_frame, kDemonstrationTimeline[step].start_frame);
  }
}

// Makes the stage's word-box manager on its first run, as the stage build does.
class ManagerBuild : public virtual SystemTask2 {
 public:
  ManagerBuild() { AddState(this, &ManagerBuild::Build, 0, "&ManagerBuild::Build", this); }

 private:
  void Build() {
    SpawnWordBoxMgr();
    // Moves on to the empty state, or the next run of the list would spawn a second manager.
    SetState(this, &ManagerBuild::Idle, this);
  }
  void Idle() {}
};

class DemonstrationStepsTest : public testing::SheetTest {
 protected:
  void SetUp() override {
    // The heap has to be ready before TaskAlloc takes the list head from it.
    MallocInit();
    ClearGameStateStack();
    ClearStageFlagBytes();
    ResetWordSelection();
    ClearStageHooks();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list_, nullptr);
    TaskListHeadInit(list_, nullptr);
    ASSERT_NE(CreateTask<ManagerBuild>(list_, list_->prev, nullptr), nullptr);
    // One run is needed for ManagerBuild to spawn the manager that the next line asks for.
    RunTaskList(list_);
    ASSERT_NE(GetWordBoxMgr(), nullptr);
    // The demonstration's clock stands still while this is 0, so the tests begin with play
    // running.
    GetPlayClock().play_active = 1;
  }
  void TearDown() override {
    ClearStageHooks();
    // TearDown also runs when an assertion stopped SetUp early, and then there may be no list to
    // kill.
    if (list_ != nullptr) KillTaskList(list_);
    GetPlayClock().play_active = 0;
    ClearGameStateStack();
  }

  KwalTutoKomonoTask* Start(const DemonstrationStep& step) {
    return CreateTask<KwalTutoKomonoTask>(list_, list_->prev, nullptr, step);
  }
  std::uint8_t Injected() const { return GetWordBoxMgr()->injected_key; }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(DemonstrationStepsTest, TheClockRunsWhilePlayRunsAndNothingIsTypedByItself) {
  struct Case {
    int play_active;
    std::uint8_t injected;
    bool runs;
  };
  for (const Case& c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 255, false}, Case{0, 255, false}}) {
    GetPlayClock().play_active = c.play_active;
    InjectTypedKey(c.injected);
    EXPECT_EQ(DemonstrationClockRuns(), c.runs) << c.play_active << " " << int{c.injected};
  }
}

// A shown picture freezes every level-gated state at level 1 for its
// duration, and its timer stands still while the game types by itself.
TEST_F(DemonstrationStepsTest, APictureStepFreezesPlayForItsDurationOfUnbusyFrames) {
  // The 3 is the duration in frames; 30 and 280 are the position the drawn sprite is checked for.
  const DemonstrationStep step{0, 3, DemonstrationStepType::kPicture, 2, 30.0f, 280.0f, 0.0001f};
  KwalTutoKomonoTask* shown = Start(step);
  ASSERT_NE(shown, nullptr);
  // The state is already pushed before the list has run, so play is frozen from the step's
  // creation on.
  EXPECT_EQ(GetGameStateDepth(), 1);
  EXPECT_FALSE(IsTopStateBelow(1));
  RunTaskList(list_);
  EXPECT_EQ(shown->Elapsed(), 1.0f);
  ASSERT_FALSE(sprites().empty());
  EXPECT_EQ(sprites().back().x, 30.0f);
  EXPECT_EQ(sprites().back().y, 280.0f);
  InjectTypedKey(255);
  // Ten frames are far more than the duration of 3: if busy frames counted, the picture would be
  // gone by now.
  for (int frame = 0; frame < 10; ++frame) RunTaskList(list_);
  EXPECT_EQ(shown->Elapsed(), 1.0f);
  InjectTypedKey(0);
  // One frame was counted before the busy stretch and these two make three; the state comes off
  // the stack in the run after them.
  RunTaskList(list_);
  RunTaskList(list_);
  EXPECT_EQ(GetGameStateDepth(), 1) << "three frames shown: still up";
  RunTaskList(list_);
  EXPECT_EQ(GetGameStateDepth(), 0);
  EXPECT_TRUE(IsTopStateBelow(1));
}

TEST_F(DemonstrationStepsTest, ATargetStepPicksTheBoxByDepthFarthestFirst) {
  ColliObjTask near(1.0f), far(1.0f), middle(1.0f);
  // The smaller z is the farther one: -80 has rank 0, -60 rank 1 and -40 rank 2. The boxes are
  // registered as near, far, middle, so the order of registration cannot pass for the order by
  // depth.
  near.position.z = -40.0f;
  far.position.z = -80.0f;
  middle.position.z = -60.0f;
  for (ColliObjTask* target : {&near, &far, &middle}) {
    SetTargetWord(target->judges, "\x82\xa9\x82\xb3", "\x82\xa9\x82\xb3", 0, 0, 0, 0);
    target->word_box_id = RegisterWordBox(target, target->judges);
    ASSERT_NE(target->word_box_id, -1);
  }
  EXPECT_EQ(WordBoxAtDepthRank(0)->owner, &far);
  EXPECT_EQ(WordBoxAtDepthRank(1)->owner, &middle);
  EXPECT_EQ(WordBoxAtDepthRank(2)->owner, &near);
  EXPECT_EQ(WordBoxAtDepthRank(3), nullptr);
  EXPECT_EQ(WordBoxAtDepthRank(-1), nullptr);

  ASSERT_NE(Start({0, 0, DemonstrationStepType::kTargetByDepth, 1, 0.0f, 0.0f, 0.0f}), nullptr);
  RunTaskList(list_);
  EXPECT_EQ(GetWordBoxMgr()->targets[0], WordBoxAtDepthRank(1));
  // A rank beyond the boxes there are leaves the target alone.
  ASSERT_NE(Start({0, 0, DemonstrationStepType::kTargetByDepth, 5, 0.0f, 0.0f, 0.0f}), nullptr);
  RunTaskList(list_);
  EXPECT_EQ(GetWordBoxMgr()->targets[0], WordBoxAtDepthRank(1));
  // The targets live on this test's stack and the boxes point to them as owner, so the boxes go
  // before the targets do.
  for (ColliObjTask* target : {&near, &far, &middle}) target->RemoveWordBox();
}

// The typing by itself stops at the awaited event, and only at that one;
// the hook then takes itself out.
TEST_F(DemonstrationStepsTest, AnAutoTypeStepTypesUntilItsEventAndRemovesItsHook) {
  // Static, so that the lambdas can use it without a capture; a lambda with a capture would not
  // convert to the plain function pointers in Case.
  static const KeyStatsTable kNoKeys{};
  const auto word_completed = [] { RunWordCompleteHook(0, nullptr, 0, 0, 0, kNoKeys); };
  const auto correct_key = [] { RunCorrectKeyHook(0, nullptr); };
  const auto miss = [] { RunMissKeyHook(0, nullptr); };
  struct Case {
    std::int32_t event;
    void (*awaited)();
    void (*other)();
  };
  // Each of the three events is awaited once and serves once as the other event that must not stop
  // the typing.
  for (const Case& c : {Case{kAutoTypeUntilWordCompleted, +word_completed, +correct_key},
                        Case{kAutoTypeUntilCorrectKey, +correct_key, +miss},
                        Case{kAutoTypeUntilMiss, +miss, +word_completed}}) {
    ClearStageHooks();
    InjectTypedKey(0);
    ASSERT_NE(Start({0, 0, DemonstrationStepType::kAutoType, c.event, 0.0f, 0.0f, 0.0f}), nullptr);
    // No frame has run yet: the step turns the typing on and sets its hook as it is created.
    EXPECT_EQ(Injected(), 255) << c.event;
    c.other();
    EXPECT_EQ(Injected(), 255) << c.event;
    c.awaited();
    EXPECT_EQ(Injected(), 0) << c.event;
    // Typing is turned on again by hand. A hook still in place would set the key back to 0 at the
    // second event.
    InjectTypedKey(255);
    c.awaited();
    EXPECT_EQ(Injected(), 255) << "the hook took itself out: " << c.event;
    RunTaskList(list_);
  }
}

TEST_F(DemonstrationStepsTest, FlagStepsSetTheirFlagToWhetherTheParameterIsZero) {
  struct Case {
    DemonstrationStepType type;
    std::int32_t parameter;
    int flag;
  };
  for (const Case& c :
       {Case{DemonstrationStepType::kPauseFlag, 1, 0}, Case{DemonstrationStepType::kPauseFlag, 0, 1},
        Case{DemonstrationStepType::kAuxFlag, 1, 0}, Case{DemonstrationStepType::kAuxFlag, 0, 1}}) {
    ASSERT_NE(Start({0, 0, c.type, c.parameter, 0.0f, 0.0f, 0.0f}), nullptr);
    // Read before the list runs, so the flag has to be set at the step's creation.
    const int value = c.type == DemonstrationStepType::kPauseFlag
                          ? GetStageFlagBytes()[kStageFlagDemonstrationPause]
                          : PlayStateAuxFlag();
    EXPECT_EQ(value, c.flag);
    RunTaskList(list_);
  }
}

}  // namespace
}  // namespace kwal
