// The first boss in a running stage over the demo data: the stage-play scene
// builds its task tree, the test's event script spawns the boss through
// spawn kind 3 as the game's own wiring installs it, and the camera's ride
// is set by the test.
#include <gtest/gtest.h>

#include "boss/boss1/boss1_stage_fixture.h"
#include "boss/boss_frame.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

using testing_boss1::Boss1StageTest;

TEST_F(Boss1StageTest, SpawnKind3PlacesTheFirstBossWithItsLifeMeterShadowsAndCounters) {
  Start(0);
  Boss1Task* boss = GetCurrentBoss1();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(LogCount("is a stand-in; nothing spawned"), 0);
  EXPECT_TRUE(boss->has_preset);
  EXPECT_EQ(boss->action, 6);
  EXPECT_EQ(boss->Route().route, 0);
  EXPECT_EQ(boss->cells, 6);
  EXPECT_EQ(boss->total_life, 3336);
  EXPECT_EQ(boss->total_life_max, 3336);
  EXPECT_EQ(boss->segment_life, 770);
  EXPECT_EQ(boss->ShadowCount(), kBossShadowCount);
  EXPECT_EQ(GetLiveTargetCount(), 1);
  EXPECT_EQ(GetActiveEnemyCount(), 0);  // it rises to fight later
  // Stage 10's first area starts the camera's ride late, where the boss lands.
  const CameraTask* camera = GetCameraTask();
  ASSERT_NE(camera, nullptr);
  EXPECT_GE(camera->slots[static_cast<std::size_t>(camera->current_slot)].path_time, 860.0f);
  EXPECT_FLOAT_EQ(GetBossLife().total, 1.0f);
}

// At play level 1 every life is exactly 0.9 of its table value: the first
// segment of 770 is 693.
TEST_F(Boss1StageTest, AtPlayLevelOneTheFirstSegmentIs693) {
  GetStagePlayGlobals().play_level = 1;
  Start(0);
  Boss1Task* boss = GetCurrentBoss1();
  GetStagePlayGlobals().play_level = 2;
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->segment_life, 693);
  EXPECT_EQ(boss->total_life, 3006);  // 693 + 738 + 765 + 810 + 1, down to sixes
}

TEST_F(Boss1StageTest, TheStatesRunInOrderAndStopAtTheirLevels) {
  Start(0);
  Boss1Task* boss = GetCurrentBoss1();
  ASSERT_NE(boss, nullptr);
  struct Expected {
    const char* name;
    std::int32_t priority;
  };
  const Expected expected[] = {{"&Boss1Task::PreCtrl", 0x10001},
                               {"&Boss1Task::Ctrl", 0x20004},
                               {"&Boss1Task::Accessory", 0x20004},
                               {"&Boss1Task::PostCtrl", 0x30001}};
  const TaskState* state = boss->task_node.first_state;
  for (const Expected& e : expected) {
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->name, e.name);
    EXPECT_EQ(state->priority, e.priority);
    state = state->next;
  }
  // Levels 1 to 3 (menus, pause) stop the logic but not the drawing; from 4
  // nothing runs.
  struct Level {
    std::uint16_t top;
    bool logic;
    bool drawing;
  };
  const Level levels[] = {{0, true, true}, {1, false, true}, {3, false, true}, {4, false, false}};
  for (const Level& level : levels) {
    SetGameState(level.top);
    const TaskState* pre = boss->task_node.first_state;
    const TaskState* ctrl = pre->next;
    const TaskState* accessory = ctrl->next;
    const TaskState* post = accessory->next;
    EXPECT_EQ(LevelAllowsState(*pre), level.logic) << level.top;
    EXPECT_EQ(LevelAllowsState(*post), level.logic) << level.top;
    EXPECT_EQ(LevelAllowsState(*ctrl), level.drawing) << level.top;
    EXPECT_EQ(LevelAllowsState(*accessory), level.drawing) << level.top;
  }
  SetGameState(0);
}

TEST_F(Boss1StageTest, APauseHoldsAHitUntilTheLogicRunsAgain) {
  Start(0);
  Boss1Task* boss = StandingBoss();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->action, 3);
  ASSERT_TRUE(boss->IsOpen());
  SetGameState(2);
  const float clock = boss->MotionFrame();
  boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(boss->segment_life, 770);
  EXPECT_EQ(boss->MotionFrame(), clock);
  SetGameState(0);
  Frame();
  EXPECT_EQ(boss->segment_life, 0);
  EXPECT_EQ(boss->total_life, 3336 - 770);
  EXPECT_EQ(boss->final_side, 0);
}

TEST_F(Boss1StageTest, TwoSidesInOneFrameAreTwoHitsAndTheFirstServedTakesTheSegment) {
  Start(0);
  Boss1Task* boss = StandingBoss();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->action, 3);
  boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
  Frame();
  EXPECT_EQ(GetSideRecord(0).hits_this_frame + GetSideRecord(1).hits_this_frame, 2);
  EXPECT_EQ(boss->segment_life, 0);
  EXPECT_EQ(boss->total_life, 3336 - 770);  // the second side's hit found the segment empty
  EXPECT_NE(boss->final_side, -1);
  EXPECT_EQ(boss->ColliObjTask::flags & (kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits), 0u);
  // The head armour fell by the segment taken: the cap flies off.
  EXPECT_EQ(boss->head_armour, 1500 - 770);
  EXPECT_NE(boss->behaviour & kBoss1CapOff, 0u);
}

TEST_F(Boss1StageTest, AWordCompletedWhileTheBossWalksTakesNoLife) {
  Start(0);
  Boss1Task* boss = GetCurrentBoss1();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->action, 6);
  boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(boss->segment_life, 770);
  EXPECT_EQ(boss->total_life, 3336);
}

TEST_F(Boss1StageTest, ABossWithoutAPresetEndsAtOnceAndFreesTheCounter) {
  Start(5);  // stage 10 has areas 0 to 2
  Frame();
  Frame();
  EXPECT_EQ(GetCurrentBoss1(), nullptr);
  EXPECT_EQ(LogCount("has no preset for area 5"), 1);
  EXPECT_EQ(GetLiveTargetCount(), 0);
}

}  // namespace
}  // namespace kwal
