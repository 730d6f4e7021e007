/*
 * Checks how a shot finds its targets. Objects in front of the camera are registered, the aim axis
 * of a side gives each a mask of 16 sectors and a distance, and ResolveHits goes from near to far,
 * marking a target only if it covers a sector that no nearer one has taken. Most tests call one of
 * these steps directly with hand-made values; one runs the whole chain through the control task.
 * The tables are shared, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "typing/colli_obj_task.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "stage/collision/aim_view.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitMathTable();
    KzInitMatrixStacks();
    ResetCollisionTables();
  }
  // A target in its own block of the task heap: only its collision part is
  // used here.
  struct Target : ColliObjTask {
    Target() : ColliObjTask(5.0f) {}
  };
};

// Makes the object its own owner, so a hit shows on the one target whichever pointer is written
// through.
HitEntry Entry(ColliObjTask* object, int key, std::uint32_t coverage) {
  HitEntry entry;
  entry.object = object;
  entry.owner = object;
  entry.key = key;
  entry.coverage = coverage;
  return entry;
}

TEST_F(CollisionTest, NearerTargetsHideFartherOnesSectorBySector) {
  Target near_target;
  Target hidden;
  Target half_seen;
  Target beyond;
  std::vector<HitEntry> entries = {
      Entry(&beyond, 900, 0x0001),       // far: by then everything is covered
      Entry(&hidden, 300, 0x00FF),       // behind the near target's sectors
      Entry(&near_target, 100, 0x7FFF),  // nearest
      Entry(&half_seen, 400, 0x80FF),    // adds sector 15: hit
  };
  // The keys decide, not the places in the vector: 100 takes sectors 0 to 14, 300 finds its
  // sectors 0 to 7 gone, 400 still gains sector 15, and that fills the mask to 0xFFFF before 900
  // is reached.
  ResolveHits(1, entries.data(), static_cast<int>(entries.size()));
  EXPECT_EQ(near_target.flags & 0x06u, 0x06u);
  EXPECT_EQ(near_target.side_hit[1], 1);
  EXPECT_EQ(hidden.flags, 0u);
  EXPECT_EQ(half_seen.flags & 0x06u, 0x06u);
  EXPECT_EQ(beyond.flags, 0u);
}

TEST_F(CollisionTest, EqualKeysAreResolvedInTheOrderTheyWereAdded) {
  Target first;
  Target second;
  std::vector<HitEntry> entries = {Entry(&first, 250, 0xFFFF), Entry(&second, 250, 0xFFFF)};
  // The first entry takes all 16 sectors, so the order of equal keys decides who is hit; a sort
  // that swapped them would fail here.
  ResolveHits(0, entries.data(), 2);
  EXPECT_EQ(first.side_hit[0], 1);
  EXPECT_EQ(second.side_hit[0], 0);
}

TEST_F(CollisionTest, FarDepthsAreHeldToTheKeysRangeInsteadOfWrapping) {
  // The key is ten steps per unit of depth, held to 0..65535. A depth of 7000 would give 70000,
  // which wrapped to 16 bits is 4464, the key of something only 446 units away.
  EXPECT_EQ(DepthKey(-10.0f), 100);
  EXPECT_EQ(DepthKey(-6553.0f), 65530);
  EXPECT_EQ(DepthKey(-7000.0f), 65535);
  EXPECT_EQ(DepthKey(5.0f), 0);  // behind the camera
  Target near_target;
  Target far_target;
  std::vector<HitEntry> entries = {Entry(&far_target, DepthKey(-7000.0f), 0xFFFF),
                                   Entry(&near_target, DepthKey(-10.0f), 0xFFFF)};
  ResolveHits(0, entries.data(), 2);
  EXPECT_EQ(near_target.side_hit[0], 1);
  EXPECT_EQ(far_target.side_hit[0], 0);
}

TEST_F(CollisionTest, RefusedRegistrationsClearTheHitBytesExceptWhenTheRegistryIsFull) {
  Target shown;
  shown.view_position = {0, 0, -50};
  Target not_a_target;
  not_a_target.flags = kColliNotTarget;
  // The stale hit bytes are planted so that the zeros below prove the refusal cleared them.
  not_a_target.side_hit[0] = 3;
  Target behind;
  behind.view_position = {0, 0, 10};
  behind.side_hit[1] = 1;
  registerCollisionObject(&shown);
  registerCollisionObject(&not_a_target);
  registerCollisionObject(&behind);
  EXPECT_EQ(GetCollisionRegistryCount(), 1);
  EXPECT_EQ(not_a_target.side_hit[0], 0);
  EXPECT_EQ(behind.side_hit[1], 0);
  // Starts at 1 because the target is already in once. Registering the same object again takes
  // another entry each time, as duplicates are not filtered out.
  for (int i = 1; i < kCollisionRegistrySize; ++i) registerCollisionObject(&shown);
  Target late;
  // In view and a valid target, so only the full registry can refuse it, and that refusal leaves
  // the old byte standing.
  late.view_position = {0, 0, -50};
  late.side_hit[0] = 1;
  registerCollisionObject(&late);
  EXPECT_EQ(GetCollisionRegistryCount(), kCollisionRegistrySize);
  EXPECT_EQ(late.side_hit[0], 1);
}

TEST_F(CollisionTest, TheFootprintIsMeasuredAroundTheSidesAimAxis) {
  SetSideAimView(0, 100.0f, -50.0f);  // aimed right and down of the centre
  const SideAimView& aim = GetSideAimView(0);
  float distance = 0.0f;
  const Vec3 on_axis = {aim.direction.x * 80.0f, aim.direction.y * 80.0f, aim.direction.z * 80.0f};
  EXPECT_EQ(GetHitSectorMask(0, on_axis.x, on_axis.y, on_axis.z, 10.0f, distance), 0xFFFF);
  EXPECT_NEAR(distance, 80.0f, 0.5f);
  // Mirroring x takes the point well off the axis. A miss is -1, so the result must stay wider
  // than 16 bits to differ from the full mask 0xFFFF.
  EXPECT_EQ(GetHitSectorMask(0, -on_axis.x, on_axis.y, on_axis.z, 5.0f, distance), -1);
}

TEST_F(CollisionTest, TheShooterOrderFollowsThePlayersInPlay) {
  SetShooterOrder(1);
  EXPECT_EQ(GetShooter(0), 1);
  EXPECT_EQ(GetShooter(1), -1);
  SetShooterOrder(-1);
  EXPECT_EQ(GetShooter(0), -1);
  bool seen[2] = {};
  for (int i = 0; i < 32; ++i) {
    SetShooterOrder(2);
    seen[GetShooter(0)] = true;
    // Sides 0 and 1 in either order add up to 1.
    EXPECT_EQ(GetShooter(0) + GetShooter(1), 1);
  }
  // With even, independent draws, 32 calls would give one order throughout about once in two
  // billion runs.
  EXPECT_TRUE(seen[0] && seen[1]);
}

// A fired shot was counted as an attempt; the frame in which it reaches a
// target is its one success, whatever it hits. A shot into nothing counts no
// success.
TEST_F(CollisionTest, AShotThatReachesATargetIsTheFramesOneSuccess) {
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  ASSERT_NE(list, nullptr);
  TaskListHeadInit(list, nullptr);
  CreateColliCtrlTask(list);
  SetSideAimView(0, 0.0f, 0.0f);
  PlayerSideRecord& record = GetSideRecord(0);
  // The side record is shared, so it is copied here and put back at the end.
  const PlayerSideRecord kept = record;
  record.correct_keys = 0;
  struct Case {
    int targets;
    std::int32_t successes;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
    // The targets live for one pass of the loop, so the registry must not hold on to them after
    // RunTaskList.
    Target first;
    Target second;
    first.view_position = {0.0f, 0.0f, -50.0f};
    second.view_position = {0.0f, 0.0f, -50.0f};
    if (c.targets >= 1) registerCollisionObject(&first);
    if (c.targets >= 2) registerCollisionObject(&second);
    record.shot_flag = 1;
    RunTaskList(list);
    EXPECT_EQ(record.correct_keys, c.successes) << c.targets;
    if (c.targets >= 1) {
      EXPECT_NE(first.flags & kColliHitBySide0, 0u) << c.targets;
    }
    record.correct_keys = 0;
  }
  record.shot_flag = 0;
  KillTaskList(list);
  record = kept;
}

TEST_F(CollisionTest, ASphereAheadOfTheCameraIsInViewAndOneBehindIsNot) {
  EXPECT_TRUE(IsSphereInView(0.0f, 0.0f, -100.0f, 5.0f));
  EXPECT_FALSE(IsSphereInView(0.0f, 0.0f, 100.0f, 5.0f));
  // 500 across at a depth of 100 is about 79 degrees off the axis, far more than a radius of 5
  // makes up for.
  EXPECT_FALSE(IsSphereInView(500.0f, 0.0f, -100.0f, 5.0f));
}

}  // namespace
}  // namespace kwal
