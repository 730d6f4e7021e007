/*
 * Builds enemies from hand-made placement records, runs them as tasks on a private list and checks
 * what they leave in the shared counts, play clock, side records and ranked list. The fixture puts
 * most of that shared state back before and after a test, because the enemies write to it
 * directly. The stage number must be set before an enemy is created, since it already decides how
 * a word-box enemy starts. After that a test steps frames, or calls one method by hand, and reads
 * the result through the global getters or from the enemy while its task still lives.
 */
#include "enemy/word_box_enemy.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/game_path.h"
#include "stage/enemy_counts.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/staff_roll_word_box.h"
#include "typing/word_box_mgr.h"
#include "game/wiring/enemy_wiring.h"

namespace kwal {
namespace {

// A placement record: kind, sub-type, angles, position, a parameter block
// of 24 bytes, then the word-box enemy's commands (48: a word of list kind 0).
std::vector<std::uint8_t> PlacementRecord(std::uint8_t kind, float x, float y, float z) {
  // The position fills bytes 8 to 19 of the 20-byte head, so the parameter block covers 20 to 43
  // and the commands start at 44. Bytes 1 to 7, sub-type and angles, stay zero.
  std::vector<std::uint8_t> bytes(20 + 24, 0);
  bytes[0] = kind;
  const float position[3] = {x, y, z};
  std::memcpy(&bytes[8], position, sizeof position);
  // Three 32-bit words go on the end, which makes a record 56 bytes long.
  for (const std::int32_t word : {48, 0, -1}) {
    std::uint8_t le[4];
    std::memcpy(le, &word, 4);
    bytes.insert(bytes.end(), le, le + 4);
  }
  return bytes;
}

// Adds one grade's column over all the rows, so a caller need not know which row a kill was filed
// under.
int GradeCount(int side, int grade) {
  int total = 0;
  for (const auto& row : GetSideRecord(side).stage_grade_counters) total += row[grade];
  return total;
}

// Owns the task list that the enemies of a test live on. The enemy master is the list's first
// task, so it is there before any enemy is made.
class EnemyTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitLoadQueue();  // enemies of kind 7 ask for their body; there is no data here
    ClearGameStateStack();
    ClearEnemyCounts();
    GetSideGlobals() = SideGlobals{};
    // Has to follow the reset above, which would wipe it.
    GetSideGlobals().playing_side_count = 1;
    GetSideRecord(0) = PlayerSideRecord{};
    GetSideRecord(1) = PlayerSideRecord{};
    GetPlayClock() = PlayClock{};
    SetStageNumber(1);
    GlobalFrameCount = 1;
    // TaskAlloc gives raw memory, which becomes a list only through TaskListHeadInit. No start
    // function is passed, so the list begins empty.
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateEnemyCtrlMaster(list_);
    ASSERT_NE(GetEnemyCtrlMaster(), nullptr);
  }
  void TearDown() override {
    // The tasks must end while the heap that holds them is still intact, so the list goes first
    // and MallocInit last.
    KillTaskList(list_);
    GetSideGlobals() = SideGlobals{};
    GetSideRecord(0) = PlayerSideRecord{};
    GetSideRecord(1) = PlayerSideRecord{};
    GetPlayClock() = PlayClock{};
    SetStageNumber(0);
    GlobalFrameCount = 0;
    MallocInit();
  }
  // The record is a local and the span only views it, so its bytes are good for the length of the
  // CreateTask call and no longer.
  WordBoxEnemy* NewWordBoxEnemy(float y = 100.0f) {
    const std::vector<std::uint8_t> record = PlacementRecord(22, 320.0f, y, -60.0f);
    return CreateTask<WordBoxEnemy>(list_, list_->prev, nullptr, std::span<const std::uint8_t>(record));
  }
  EnemyTask* NewEnemy(float x, float z) {
    const std::vector<std::uint8_t> record = PlacementRecord(7, x, 0.0f, z);
    return CreateTask<EnemyTask>(list_, list_->prev, nullptr, std::span<const std::uint8_t>(record));
  }
  // The counter moves before the tasks run, so the first frame of a test runs as frame 2.
  void Frame() {
    ++GlobalFrameCount;
    RunTaskList(list_);
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(EnemyTaskTest, ATypedDownWordBoxEnemyEndsOrComesBackByItsStage) {
  struct Case {
    int stage;
    bool stays;
    bool collidable;
    int active_enemies;
  };
  const Case cases[] = {
      {1, false, false, 0},
      {34, true, true, 1},  // back at once, active and collidable
      {27, true, false, 0},  // back, waiting for the drill's next window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    SetStageNumber(static_cast<std::int16_t>(c.stage));
    // The counts are cleared for each case so that the expectations can be absolute numbers.
    ClearEnemyCounts();
    WordBoxEnemy* enemy = NewWordBoxEnemy();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(GetLiveTargetCount(), 1);
    EXPECT_EQ((enemy->enemy_flags & kEnemyCollidable) != 0, c.stage != 27);
    Frame();
    enemy->hit_value = 1;  // the word-box manager's mark of the last word typed
    Frame();
    Frame();
    ASSERT_EQ(CountWordBoxEnemies(), c.stays ? 1 : 0);
    EXPECT_EQ(GetLiveTargetCount(), c.stays ? 1 : 0);
    EXPECT_EQ(GetActiveEnemyCount(), c.active_enemies);
    // Only a box that stays may be read through the pointer: in stage 1 its task has ended by now.
    if (c.stays) {
      EXPECT_FALSE(enemy->IsDead());
      EXPECT_EQ(enemy->life(), 100);
      EXPECT_EQ((enemy->enemy_flags & kEnemyCollidable) != 0, c.collidable);
      // Ended by hand so that the next case starts with no word-box enemy on the list.
      enemy->Kill();
      Frame();
      Frame();
    }
    EXPECT_EQ(CountWordBoxEnemies(), 0);
  }
}

// The grid drill's windows: a waiting box asks the drill each frame, and a
// window the drill grants makes it typable for that many frames.
int g_window_asks = 0;
// The hook is a plain function and can hold no state, so what it saw is kept in globals; -1 means
// nobody has asked yet.
int g_window_slot = -1;
// Refuses the first ask with 0 and grants 90 frames on the second, so one test sees both answers.
std::int32_t GrantSecondAsk(int slot) {
  g_window_slot = slot;
  return ++g_window_asks == 2 ? 90 : 0;
}

TEST_F(EnemyTaskTest, OnTheGridStageABoxIsTypableOnlyInTheWindowsTheDrillGrants) {
  SetStageNumber(27);
  g_window_asks = 0;
  g_window_slot = -1;
  WordBoxEnemy* enemy = NewWordBoxEnemy();
  ASSERT_NE(enemy, nullptr);
  Frame();
  EXPECT_EQ(enemy->countdown, -1) << "no drill: the box keeps waiting";
  SetWordBoxWindowHook(&GrantSecondAsk);
  Frame();
  EXPECT_EQ(enemy->countdown, -1);
  Frame();
  EXPECT_EQ(g_window_slot, 0);
  // The frame that gets the grant already counts one off: 90 becomes 89.
  EXPECT_EQ(enemy->countdown, 89);
  EXPECT_NE(enemy->enemy_flags & kEnemyCollidable, 0u);
  // These 89 frames take the count from 89 to 0, and the last of them also puts the box back to
  // waiting at -1.
  for (int frame = 0; frame < 89; ++frame) Frame();
  EXPECT_EQ(enemy->countdown, -1);
  EXPECT_EQ(enemy->enemy_flags & kEnemyCollidable, 0u) << "the window shut untyped";
  EXPECT_EQ(g_window_asks, 2) << "no asking while a window runs";
  // The hook is global and TearDown does not clear it.
  SetWordBoxWindowHook(nullptr);
}

TEST_F(EnemyTaskTest, OnTheDriftStagesABoxNotTypedInTwentySecondsGoesWithoutAKill) {
  SetStageNumber(7);
  WordBoxEnemy* enemy = NewWordBoxEnemy(0.0f);
  ASSERT_NE(enemy, nullptr);
  // Twenty seconds are 1200 frames at 60 a second. The loop stops after 1199, when the box must
  // still be there.
  for (int frame = 1; frame < 1200; ++frame) Frame();
  ASSERT_EQ(CountWordBoxEnemies(), 1);
  EXPECT_GT(enemy->box.y, 470.0f) << "it drifted down the screen";
  Frame();
  Frame();
  EXPECT_EQ(CountWordBoxEnemies(), 0);
  EXPECT_EQ(GetLiveTargetCount(), 0);
  EXPECT_EQ(GetActiveEnemyCount(), 0);
  EXPECT_EQ(GetPlayClock().time_left, 0) << "no time bonus";
}

// No frame is run, so both the listing and the counting happen at creation. The list holds indexes
// 0 to 15, while the live count also takes in the unlisted box.
TEST_F(EnemyTaskTest, SixteenWordBoxEnemiesAreListedAndASeventeenthStillPlays) {
  for (int i = 0; i < 17; ++i) ASSERT_NE(NewWordBoxEnemy(), nullptr);
  EXPECT_EQ(CountWordBoxEnemies(), 16);
  EXPECT_EQ(GetWordBoxEnemy(16), nullptr);
  EXPECT_EQ(GetLiveTargetCount(), 17);
}

TEST_F(EnemyTaskTest, AKillGivesPlayTimeByTheLifeAndTheTimeOnScreen) {
  struct Case {
    int initial_life;
    int on_screen_frames;
    bool in_its_attack;
    int frames;
    int grade;  // -1: none
  };
  // With life 300, 60 frames on screen still earn grade 1 and 120 frames of time, 61 give grade 2
  // and 60, and 121 give grade 3 and nothing. A kill in the attack gets grade 0 and as much time
  // as grade 1 would, however long the enemy was on screen.
  const Case cases[] = {
      {1, 500, false, 60, -1},  {300, 60, false, 120, 1}, {300, 61, false, 60, 2},
      {300, 121, false, 0, 3},  {300, 121, true, 120, 0}, {500, 60, false, 180, 1},
      {500, 121, false, 60, 3}, {900, 120, false, 180, 1}, {900, 180, false, 120, 2},
      {900, 181, true, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.initial_life << " / " << c.on_screen_frames);
    GetPlayClock() = PlayClock{};
    GetSideRecord(1) = PlayerSideRecord{};
    EnemyTask* enemy = NewEnemy(0.0f, -20.0f);
    ASSERT_NE(enemy, nullptr);
    enemy->initial_life = static_cast<std::int16_t>(c.initial_life);
    enemy->on_screen_frames = c.on_screen_frames;
    // Must be set before the dead flag, because the kill is credited to this side.
    enemy->hitting_side = 1;
    if (c.in_its_attack) enemy->enemy_flags |= kEnemyKilledInAttack;
    // Raising the flag does the scoring within the call, so the results are checked without a
    // frame.
    enemy->SetFlags(kEnemyDead);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(GetPlayClock().time_left, c.frames);
    // Looks at every grade, so a kill counted twice or in a wrong column fails too.
    for (int grade = 0; grade < kKillGradeCount; ++grade) {
      EXPECT_EQ(GradeCount(1, grade), grade == c.grade ? 1 : 0) << grade;
    }
    enemy->Kill();
    Frame();
  }
}

TEST_F(EnemyTaskTest, AnEnemyHitByBothSidesInOneFrameCreditsTheSideServedSecond) {
  // The stage's word-box manager, which serves the players in turn.
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  InitLoadQueue();
  SYSTEM_TASK* manager_list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // The start function runs inside TaskListHeadInit, so the manager exists as soon as the call
  // returns.
  TaskListHeadInit(manager_list, [](SYSTEM_TASK*) { SpawnWordBoxMgr(); });
  ASSERT_NE(GetWordBoxMgr(), nullptr);
  EnemyTask* enemy = NewEnemy(0.0f, -20.0f);
  ASSERT_NE(enemy, nullptr);
  for (const std::array<int, 2> order : {std::array<int, 2>{0, 1}, std::array<int, 2>{1, 0}}) {
    SCOPED_TRACE(order[0]);
    GetWordBoxMgr()->serve_order = order;
    // Sets by hand the bits a collision would leave, then calls PreCtrl directly. With the order
    // {0, 1}, side 1 comes second and must be the one credited.
    enemy->ColliObjTask::flags |= kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
    enemy->PreCtrl();
    EXPECT_EQ(enemy->hitting_side, order[1]);
    EXPECT_EQ(enemy->ColliObjTask::flags & 0x7u, 0u) << "the hit bits are taken";
    EXPECT_NE(enemy->enemy_flags & kEnemyHit, 0u);
  }
  // This list is not the fixture's, so it is ended here, before TearDown sets up the heap again.
  KillTaskList(manager_list);
  InitLoadQueue();
  platform::SetDataFolder({});
}

TEST_F(EnemyTaskTest, EnemiesArePushedApartExceptOneInItsAttack) {
  EnemyTask* front = NewEnemy(0.0f, -10.0f);
  EnemyTask* behind = NewEnemy(1.0f, -10.0f);
  ASSERT_NE(front, nullptr);
  ASSERT_NE(behind, nullptr);
  // No frame has run, so the view positions are filled in by hand.
  front->view_position = {0.0f, 0.0f, -10.0f};
  behind->view_position = {1.0f, 0.0f, -10.0f};
  behind->action = 3;  // attacking: it stands, but still pushes
  RegisterEnemy(front);
  RegisterEnemy(behind);
  GetEnemyCtrlMaster()->chkEnemyPush();
  EXPECT_EQ(front->rank, 0);
  EXPECT_EQ(behind->rank, 1);
  EXPECT_FLOAT_EQ(behind->position.x, 1.0f);
  // Contact at 3.5 + 3.5, 1 apart: the front one gives way by 6 x 0.1.
  EXPECT_FLOAT_EQ(front->position.x, -0.6f);

  // Two at the very same spot: the farther-ranked one jitters.
  front->position = behind->position = {0.0f, 0.0f, -10.0f};
  // No longer attacking, so this one may be moved. At zero distance there is no direction to push
  // along, and the shift can only be checked against a range.
  behind->action = 0;
  RegisterEnemy(front);
  RegisterEnemy(behind);
  GetEnemyCtrlMaster()->chkEnemyPush();
  EXPECT_LE(std::fabs(behind->position.x), 0.5f);
  EXPECT_LE(std::fabs(behind->position.z + 10.0f), 0.5f);
  EXPECT_FLOAT_EQ(front->position.x, 0.0f);
}

TEST_F(EnemyTaskTest, AnEnemyThatEndsLeavesTheRankedList) {
  EnemyTask* enemy = NewEnemy(0.0f, -10.0f);
  ASSERT_NE(enemy, nullptr);
  enemy->view_position = {0.0f, 0.0f, -10.0f};
  RegisterEnemy(enemy);
  GetEnemyCtrlMaster()->chkEnemyPush();
  ASSERT_EQ(GetRankedEnemy(0), enemy);
  // A rank left behind would hand out a pointer to a task that has ended.
  enemy->Kill();
  Frame();
  EXPECT_EQ(GetRankedEnemy(0), nullptr);
  EXPECT_FALSE(HasLineOfSight(0));
}

TEST_F(EnemyTaskTest, AStaffRollNameReadsItsWordBoxEnemyOnceTheEnemiesAreInstalled) {
  InstallEnemyServices();
  SetStageNumber(7);
  WordBoxEnemy* enemy = NewWordBoxEnemy();
  ASSERT_NE(enemy, nullptr);
  Frame();
  // The name is a plain local on no task list, so Ctrl is called by hand.
  StaffRollWordBoxClass name;
  name.owner = enemy;
  name.Ctrl();
  EXPECT_FLOAT_EQ(name.GetScale(), StaffRollScaleAtDepth(enemy->box.z));
  EXPECT_LT(name.GetScale(), 1.0f);
  EXPECT_EQ(name.state, kBoxNotStarted);
  enemy->countdown = 1;
  name.Ctrl();
  EXPECT_EQ(name.state, kBoxFinished) << "its enemy's time is out";
  // Takes back the query that InstallEnemyServices set, which would otherwise outlive the test.
  SetStaffRollOwnerQuery(nullptr);
}

}  // namespace
}  // namespace kwal
