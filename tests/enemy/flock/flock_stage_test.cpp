#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "enemy/flock/animal_flock.h"
#include "enemy/flock/aphid_swarm.h"
#include "enemy/flock/aphid_task.h"
#include "enemy/flock/bat_swarm.h"
#include "enemy/flock/condor.h"
#include "enemy/flock/flock_stage_fixture.h"
#include "enemy/flock/mola.h"
#include "engine/call_trace.h"
#include "engine/task_runner.h"
#include "gamestate/dynamic_difficulty.h"
#include "stage/event/spawn_table.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// The live tasks of class T in the stage's task tree.
template <class T>
std::vector<T*> StageTasks() {
  std::vector<T*> found;
  SYSTEM_TASK* root = GetSceneRootList();
  if (root == nullptr) return found;
  for (SYSTEM_TASK* node = root->next; node != root; node = node->next) {
    if (node->tag != kLiveTaskTag) continue;
    if (auto* task = dynamic_cast<T*>(ClassTaskOf(node))) found.push_back(task);
  }
  return found;
}

constexpr char kOneMemberFlock[] = R"(
data flock
  u8 9 0 0 0
  f32 0 0 -40
  f32 12
  f32 0 1 -25
  f32 3
  i32 NMEMBERS
MEMBERLIST
)";

// A flock of `n` members that start in the flock around (0, 0, -40).
std::string FlockData(int n) {
  std::string data = kOneMemberFlock;
  std::string list = "  i32";
  std::string members;
  for (int i = 0; i < n; ++i) {
    list += " @member_" + std::to_string(i);
    members += "data member_" + std::to_string(i) + "\n  i32 0 0\n  f32 " + std::to_string(-4 + 4 * i) +
               " 1 -40  0.1 0 1\n  i32 1\n  i32 2 0 0 0\n  f32 0 0 0\n\n";
  }
  data.replace(data.find("NMEMBERS"), 8, std::to_string(n));
  data.replace(data.find("MEMBERLIST"), 10, list);
  return data + "\n" + members;
}

constexpr char kNest[] = R"(
data nest
  u8 8 6 0 0
  i32 0
  f32 0 3 -45
  f32 8
  f32 20
)";

constexpr char kOneCondor[] = R"(
data condors
  u8 10 0 0 0
  f32 0 35 -200
  i32 1
  i32 @condor_0

data condor_0
  u8 3 0 0 0
  f32 0 3 -230
  i16 0 0
)";

constexpr char kBats[] = R"(
data bat_controller
  u8 5 0
  u16 0 0 0
  f32 0 0 -40

data bat
  u8 5 1
  u16 0 0 0
  f32 -12 20 -45
)";

class FlockStageTest : public testing::FlockStageTest {
 protected:
  void TearDown() override {
    SetCallTraceObserver({});
    testing::FlockStageTest::TearDown();
  }
};

TEST_F(FlockStageTest, TheFlocksAndSwarmsComeFromTheirOwnSpawnersAndNoneStandsIn) {
  EXPECT_EQ(GetSpawner(kSpawnKindBatSwarm), &CreateEnTmpBatTask);
  EXPECT_EQ(GetSpawner(kSpawnKindAphids), &CreateAphidMasterTask);
  EXPECT_EQ(GetSpawner(kSpawnKindFlock), &CreateAnimalFlock);
  EXPECT_EQ(GetSpawner(kSpawnKindCondors), &CreateCondorParent1);
  std::set<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace(name); });
  Start("@bat_controller @bat @flock @condors @nest", std::string(kBats) + FlockData(2) + kOneCondor + kNest);
  EXPECT_EQ(StageTasks<EnTmpBatTask>().size(), 2u);
  EXPECT_EQ(StageTasks<TAnimalFlock>().size(), 1u);
  EXPECT_EQ(StageTasks<TCondor>().size(), 1u);
  EXPECT_EQ(StageTasks<AphidTask>().size(), 6u);
  for (const char* name :
       {"CreateEnTmpBatTask", "CreateAphidMasterTask", "CreateAnimalFlock", "CreateCondorParent1"}) {
    EXPECT_EQ(stand_ins.count(name), 0u) << name;
  }
  EXPECT_EQ(LogCount("is a stand-in; nothing spawned"), 0);
  EXPECT_EQ(LogCount("KZ_ERROR"), 0);
}

// The stage's own values that the attack slots read, set once the stage
// has reset them: the word speed kind 2 and difficulty step 16 let six attack
// at once (twelve with two sides playing), and side 0's start-up
// invincibility is over, so that it can be attacked.
void LetSixAttack() {
  GetStagePlayGlobals().word_speed_kind = 2;
  SetDynamicDifficulty(1600);
  GetSideRecord(0).invincible_frames = GetSideRecord(1).invincible_frames = 0;
}

TEST_F(FlockStageTest, AnAphidTakesAFreeSlotOnlyAfterTheSwarmsFirstThirtyFramesAndWithinTheLimit) {
  Start("@nest", kNest);
  AphidMasterTask* master = GetCurrentAphidSwarm();
  ASSERT_NE(master, nullptr);
  const Vec3 in_front = {0, 3, -30};
  Vec3 point;
  while (master->attack_delay() > 0.0f) {
    LetSixAttack();
    ASSERT_EQ(master->TakeAttackSlot(in_front, &point), -1);
    Frame();
  }
  LetSixAttack();
  // Up to six at once, whoever holds the others.
  const int held = master->attacking();
  std::set<int> slots;
  for (int slot = master->TakeAttackSlot(in_front, &point); slot >= 0;
       slot = master->TakeAttackSlot(in_front, &point)) {
    EXPECT_TRUE(master->slot_taken(slot));
    EXPECT_FLOAT_EQ(point.x, AphidSlotPoint(slot).x);
    EXPECT_FLOAT_EQ(point.z, -7.0f);
    slots.insert(slot);
  }
  EXPECT_EQ(master->attacking(), 6) << "the limit";
  ASSERT_EQ(static_cast<int>(slots.size()), 6 - held);
  master->FreeAttackSlot(*slots.begin());
  EXPECT_EQ(master->attacking(), 5);
  EXPECT_GE(master->TakeAttackSlot(in_front, &point), 0);
  // Far to one side of the camera no side can be attacked.
  master->FreeAttackSlot(*slots.rbegin());
  EXPECT_EQ(master->TakeAttackSlot({40, 3, -30}, &point), -1);
}

TEST_F(FlockStageTest, WithBothSidesInTheGameEachSidesAphidsTakeItsHalfOfTheGrid) {
  Start("@nest", kNest);
  AphidMasterTask* master = GetCurrentAphidSwarm();
  ASSERT_NE(master, nullptr);
  while (master->attack_delay() > 0.0f) Frame();
  LetSixAttack();
  SideGlobals& sides = GetSideGlobals();
  sides.sides_in_game = 2;
  sides.playing_side_count = 2;
  GetSideRecord(1).state = 5;
  Vec3 point;
  for (int i = 0; i < 4; ++i) {
    // Left of the camera side 0's, right of it side 1's.
    const int left = master->TakeAttackSlot({-6, 3, -30}, &point);
    ASSERT_GE(left, 0);
    EXPECT_LT(left, 6);
    const int right = master->TakeAttackSlot({6, 3, -30}, &point);
    ASSERT_GE(right, 6);
    EXPECT_LT(right, 12);
  }
  while (master->TakeAttackSlot({-6, 3, -30}, &point) >= 0) {
  }
  for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(master->slot_taken(slot)) << "side 0's half is full";
}

TEST_F(FlockStageTest, AnAphidRunsJumpsOntoTheScreenClingsAndBites) {
  Start("@nest", kNest);
  int frames = 0;
  while (LogCount("bites side 0") == 0 && frames < 1500) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(LogCount("bites side 0"), 1);
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
  // The first bite is its attack's only one: the limit lets one aphid at a time.
  EXPECT_LE(GetCurrentAphidSwarm()->attacking(), 1);
}

TEST_F(FlockStageTest, AfterTwoHundredFramesOneMemberAtATimeLeapsAtTheCameraAndBites) {
  Start("@flock", FlockData(3));
  std::vector<TAnimalFlock*> flocks = StageTasks<TAnimalFlock>();
  ASSERT_EQ(flocks.size(), 1u);
  TAnimalFlock* flock = flocks[0];
  std::vector<int> attack_starts;
  int previous_lock = 0;
  for (int frame = 0; frame < 1500 && attack_starts.size() < 2; ++frame) {
    Frame();
    int attacking = 0;
    for (CAnimal* a = flock->members().first(); a != nullptr; a = a->next_link) {
      const CMola* member = static_cast<const CMola*>(a);
      if (member->state_number() == kMolaAttack) {
        ++attacking;
        EXPECT_GE(member->frames_alive, kMolaFramesBeforeAttack);
      }
    }
    ASSERT_LE(attacking, 1) << "frame " << frame;
    if (flock->attack_lock() != 0 && previous_lock == 0) attack_starts.push_back(flock->frame_counter());
    previous_lock = flock->attack_lock();
  }
  ASSERT_EQ(attack_starts.size(), 2u);
  EXPECT_GT(attack_starts[1] - attack_starts[0], kFlockAttackSpacing);
  EXPECT_GE(LogCount("bites side 0"), 1);
}

TEST_F(FlockStageTest, ACondorShowsItsWordOnlyInItsDiveAndClawAndClawsItsSide) {
  Start("@condors", kOneCondor);
  std::vector<TCondor*> birds = StageTasks<TCondor>();
  ASSERT_EQ(birds.size(), 1u);
  TCondor* bird = birds[0];
  ASSERT_NE(bird->word_box_id, -1);
  bool dived = false;
  std::uint8_t sub_state = bird->sub_state;
  for (int frame = 0; frame < 1500 && LogCount("claws side 0") == 0; ++frame) {
    const std::uint8_t state = bird->current_state;
    Frame();
    const SingleWordBoxClass* box = FindWordBox(bird->word_box_id);
    ASSERT_NE(box, nullptr);
    // The box follows the state at the frame's start: a claw that ends in
    // the frame hides it in the next.
    const bool same_step = bird->current_state == state && bird->sub_state == sub_state;
    sub_state = bird->sub_state;
    if (!same_step) continue;
    const bool diving =
        bird->current_state == kCondorDive || (bird->current_state == kCondorClaw && bird->sub_state == 0);
    dived = dived || bird->current_state == kCondorDive;
    ASSERT_EQ(box->visible != 0, diving) << "frame " << frame << ", state " << int{bird->current_state};
  }
  EXPECT_TRUE(dived);
  EXPECT_EQ(LogCount("claws side 0"), 1);
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
}

// The demo's flock stage as "--stage 83" starts it, with no keys: the
// creatures take side 0's lives, the bats first. Stage 83 belongs to no
// story chapter: its side goes out of play (player state 13) instead of
// into the continue countdown. (The command line's run of it, in
// tests/CMakeLists.txt, shows which creature takes which life.)
TEST_F(FlockStageTest, UntypedTheDemoStagesCreaturesTakeEveryLife) {
  StartDemoStage();
  int frames = 0;
  while (GetSideRecord(0).state != 13 && frames < 2000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(GetSideRecord(0).state, 13);
  EXPECT_EQ(GetSideRecord(0).lives, 0);
  EXPECT_EQ(GetSideRecord(0).damage_count, 3);
  EXPECT_EQ(LogCount("a bat hits side 0"), 1);
  EXPECT_EQ(LogCount("a bat hits side 0") + LogCount("bites side 0") + LogCount("claws side 0"), 3);
  EXPECT_EQ(LogCount("typed down"), 0);
}

}  // namespace
}  // namespace kwal
