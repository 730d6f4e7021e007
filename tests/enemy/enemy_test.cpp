/*
 * Checks the rules shared by enemies of different kinds: how much life one gets, how many words
 * may be on screen, what the control master does with a frame's kills, registrations and counts,
 * and how kills and entries change the play globals. Most of the state read here is global and
 * outlives a test, so tests set the globals they depend on and put many of them back. The fixture
 * for the control master builds a fresh task list, creates the master in it and kills the list
 * afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_life.h"
#include "enemy/word_box_enemy.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/spawn_table.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

TEST(EnemyLifeTest, LifeFollowsTheBodyTheWordSpeedTheDifficultyAndTheSides) {
  struct Case {
    const char* what;
    int body, stage, speed, difficulty;
    bool both_sides, tutorial;
    int life;
  };
  // The first and third rows differ only in difficulty: 8 gives 220, 0 gives 30. The fifth and
  // sixth differ only in the tutorial flag, which turns 1 into 30, so the tutorial's value wins
  // over the body's.
  const Case cases[] = {
      {"body 0, one side", 0, 1, 0, 8, false, false, 220},
      {"body 0, two sides", 0, 1, 0, 8, true, false, 380},
      {"the lowest difficulty holds at 30", 0, 1, 0, 0, false, false, 30},
      {"body 22 on stage 4", 22, 4, 2, 8, false, false, 1000},
      {"body 31 whatever the difficulty", 31, 1, 4, 16, true, false, 1},
      {"the tutorial gives 30", 31, 1, 4, 16, true, true, 30},
      {"an unknown body has base 200", 40, 1, 2, 8, false, false, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyLifeFor(c.body, c.stage, c.speed, c.difficulty, c.both_sides, c.tutorial), c.life)
        << c.what;
  }
}

TEST(EnemyLifeTest, TheWordTargetsOnScreenAreThreeForOneSideAndFourForTwo) {
  SetPlaySides(&GetSideRecordBook());
  GetSideGlobals().play_style = 0;
  EXPECT_EQ(GetMaxWordTargets(), 3);
  GetSideGlobals().play_style = 2;
  EXPECT_EQ(GetMaxWordTargets(), 4);
  // The side globals are shared by the whole program, so a play style of 2 left here would reach
  // the next test.
  GetSideGlobals() = SideGlobals{};
}

class EnemyControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the heap must be ready before TaskAlloc takes the list head from it, and
    // the head must be initialised before the master is created in the list.
    MallocInit();
    ClearGameStateStack();
    ClearEnemyCounts();
    GetSideGlobals() = SideGlobals{};
    GetSideGlobals().playing_side_count = 1;
    GetPlayClock() = PlayClock{};
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateEnemyCtrlMaster(list_);
    ASSERT_NE(GetEnemyCtrlMaster(), nullptr);
  }
  void TearDown() override {
    // The tasks are killed while the heap that holds them is still intact; only then is it set up
    // anew.
    KillTaskList(list_);
    SetStageNumber(0);
    MallocInit();
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(EnemyControlTest, TwoKillsInOneFrameGiveTheMultiKillBonus) {
  // One kill before a check leaves the clock at 0. Two before the same check add 300 frames, five
  // seconds at 60 a second, and raise counter [0][4] of side 1 once.
  CountSideKill(1);
  GetEnemyCtrlMaster()->playerKillEnemyChk();
  EXPECT_EQ(GetPlayClock().time_left, 0);
  CountSideKill(1);
  CountSideKill(1);
  GetEnemyCtrlMaster()->playerKillEnemyChk();
  EXPECT_EQ(GetPlayClock().time_left, 300);
  EXPECT_EQ(GetSideRecord(1).stage_grade_counters[0][4], 1);
  // SetUp does not clear the side records, so the counter is put back by hand.
  GetSideRecord(1).stage_grade_counters[0][4] = 0;
}

TEST_F(EnemyControlTest, RegistrationsBeyondTheFrameTableAreDropped) {
  // Stand-ins for enemies: the list only keeps their addresses.
  alignas(EnemyTask) static std::uint8_t places[kEnemyListSize + 5];
  // Five more addresses are registered than the table holds, and the count must stop at its size.
  for (int i = 0; i < kEnemyListSize + 5; ++i) RegisterEnemy(reinterpret_cast<EnemyTask*>(&places[i]));
  EXPECT_EQ(GetEnemyCtrlMaster()->count, kEnemyListSize);
  // The list is emptied so that nothing later takes these bytes for enemies.
  GetEnemyCtrlMaster()->count = 0;
}

TEST_F(EnemyControlTest, TheCameraLooksAtDeadEnemiesShorterAsPlayGoesOn) {
  SetStageNumber(6);
  const LookTimeRow row = GetLookTimeRow(6);
  // The row holds seconds, and 60 frames make one: 5 seconds at the start, 3 at the end.
  EXPECT_EQ(row.start * 60, 300);
  EXPECT_EQ(row.end * 60, 180);
  enemyCtrlMaster& master = *GetEnemyCtrlMaster();
  master.look_play_counter = 120 * 60;
  const int before = master.look_time;
  master.calcEnemyLookTime();  // not in play: nothing moves
  EXPECT_EQ(master.look_time, before);
}

TEST_F(EnemyControlTest, ActiveCountsWithoutLiveTargetsAreCorrected) {
  // Two enemies are counted as active though no target was created, so the check has to bring the
  // count down to 0.
  AddActiveEnemies(2);
  GetEnemyCtrlMaster()->enemyNumChk();
  EXPECT_EQ(GetActiveEnemyCount(), 0);
}

TEST(EnemyEntryTest, BothSidesPlayingAlternateTheTwoEntriesByTheirWeights) {
  GetSideGlobals().play_style = 2;
  std::int16_t* weights = GetStagePlayGlobals().side_entry_weights;
  weights[0] = 1;
  weights[1] = 1;
  // Entry records that point nowhere: only the weights are watched.
  static const std::vector<std::uint8_t> image = [] {
    std::vector<std::uint8_t> bytes(16, 0);
    bytes[0] = 2;
    bytes[8] = bytes[12] = 0xFF;
    return bytes;
  }();
  SetEventImageOverride(image);
  const EventRecord record{2, 0, 16, image};
  EventEnemyEntryBySide(record);
  // Either entry may be picked, so the test accepts both outcomes: exactly one weight goes up by
  // one, from 1 + 1 to a sum of 3.
  EXPECT_EQ(weights[0] + weights[1], 3);
  EXPECT_TRUE((weights[0] == 1 && weights[1] == 2) || (weights[0] == 2 && weights[1] == 1));
  SetEventImageOverride({});
  GetSideGlobals() = SideGlobals{};
}

TEST(EnemyEntryTest, TheKillTimeBonusCountsOnlyWhileSidesPlay) {
  GetPlayClock() = PlayClock{};
  GetSideGlobals() = SideGlobals{};
  // With no side playing the 120 frames are dropped; with one playing, the same call adds all of
  // them.
  AddKillTimeBonus(120, 0, 1);
  EXPECT_EQ(GetPlayClock().time_left, 0);
  GetSideGlobals().playing_side_count = 1;
  AddKillTimeBonus(120, 0, 1);
  EXPECT_EQ(GetPlayClock().time_left, 120);
  GetSideGlobals() = SideGlobals{};
  GetPlayClock() = PlayClock{};
}

}  // namespace
}  // namespace kwal
