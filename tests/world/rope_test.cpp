// The rope: a closed time-slow gate holds it still, velocity changes are
// limited to 1 a step, every segment keeps its rest length, a rope of one
// node only follows its root, two nodes in one place hang straight down,
// force acts on the next step, and held nodes drag. The chains follow their
// owner's bones and go with it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/objects/mot_obj_task.h"
#include "engine/matrix_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "stage/time_slow.h"
#include "world/rope/enemy_chain_task.h"
#include "world/rope/yarn_base.h"

namespace kwal::testing {
namespace {

float Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

float Length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// The time-slow gate is global state, so it is reset on both sides of each test: one that closes
// it would otherwise leave later ropes unable to step.
class RopeTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTimeSlow(); }
  void TearDown() override { ResetTimeSlow(); }

  // A rope as the chains set it up, its root at `root`.
  static void SetUpAt(YarnBase& rope, const Vec3& root) {
    // The root goes in before Setup because the nodes are laid out below it. The tests then count
    // on segments of length 2 and speeds of at most 1.5.
    MoveRoot(rope, root);
    rope.Setup(0.0f, 1.5f, 2.0f, 1.0f, 10.0f, 1.0f, 1.0f, 0.5f);
  }
  static void MoveRoot(YarnBase& rope, const Vec3& root) {
    // AttachRoot takes no position: it reads the root from the matrix stack, so the translation
    // must be on top when it is called. The pop leaves the stack as it was found.
    KzPushIdentity();
    KzTranslate(root.x, root.y, root.z);
    rope.AttachRoot();
    KzPopMatrix();
  }
};

TEST_F(RopeTest, SetupHangsTheNodesStraightDown) {
  YarnBase rope(4);
  SetUpAt(rope, {1.0f, 10.0f, 2.0f});
  for (int i = 0; i < 4; ++i) {
    // With the root at height 10 and segments of 2, the four nodes stand at 10, 8, 6 and 4.
    EXPECT_FLOAT_EQ(rope.nodes[static_cast<std::size_t>(i)].position.y, 10.0f - 2.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(rope.nodes[static_cast<std::size_t>(i)].position.x, 1.0f);
  }
}

TEST_F(RopeTest, AClosedGateSkipsTheWholeStep) {
  YarnBase rope(3);
  SetUpAt(rope, {0.0f, 0.0f, 0.0f});
  // The root is moved and one open step is run first, so the values compared later are those of a
  // rope in motion and not just what Setup left. Step returns the number of nodes it handled: 3
  // here, 0 behind a closed gate.
  MoveRoot(rope, {5.0f, 0.0f, 0.0f});
  ASSERT_EQ(rope.Step(), 3);
  const std::vector<YarnNode> before = rope.nodes;
  StartTimeSlow(60);
  StepTimeSlow();  // a frame without a tick
  ASSERT_EQ(TimeSlowGate(), 0);
  EXPECT_EQ(rope.Step(), 0);
  // The comparison is exact, without a tolerance, because a skipped step must not write to the
  // nodes at all.
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(rope.nodes[i].position.x, before[i].position.x);
    EXPECT_EQ(rope.nodes[i].velocity.x, before[i].velocity.x);
    EXPECT_EQ(rope.nodes[i].force.y, before[i].force.y);
  }
}

TEST_F(RopeTest, SegmentsKeepTheirRestLengthAndVelocitiesChangeByAtMostOne) {
  YarnBase rope(7);
  SetUpAt(rope, {0.0f, 0.0f, 0.0f});
  // Only step 60 uses the far point. Step 61 is back on the swing, so the rope is thrown more than
  // 200 units out and then back again, which drives both limits hard.
  for (int step = 0; step < 120; ++step) {
    // The root swings wide and then jumps far away.
    const Vec3 root = step == 60 ? Vec3{200.0f, -50.0f, 80.0f}
                                 : Vec3{std::sin(static_cast<float>(step) * 0.3f) * 6.0f, 0.0f, 0.0f};
    MoveRoot(rope, root);
    ASSERT_EQ(rope.Step(), 7);
    // Node 0 is the root and has no segment above it, so the checks start at node 1.
    for (std::size_t i = 1; i < rope.nodes.size(); ++i) {
      const YarnNode& n = rope.nodes[i];
      EXPECT_NEAR(Distance(n.position, rope.nodes[i - 1].position), 2.0f, 1e-4f)
          << "step " << step << " node " << i;
      // The limit applies to the length of the change, not to each axis: a change of (0.8, 0.8, 0)
      // has length 1.13 and would fail, though each part is below 1.
      const Vec3 change = {n.velocity.x - n.start_velocity.x, n.velocity.y - n.start_velocity.y,
                           n.velocity.z - n.start_velocity.z};
      EXPECT_LE(Length(change), 1.0f + 1e-5f) << "step " << step << " node " << i;
      EXPECT_LE(Length(n.velocity), 1.5f + 1e-5f);
      EXPECT_FALSE(std::isnan(n.position.x));
    }
  }
}

// The single node still counts as stepped, hence the 1, but it is placed by the root alone: ten
// steps of gravity must leave it neither speed nor drift.
TEST_F(RopeTest, ARopeOfOneNodeOnlyFollowsItsRoot) {
  YarnBase rope(1);
  SetUpAt(rope, {3.0f, 4.0f, 5.0f});
  for (int step = 0; step < 10; ++step) EXPECT_EQ(rope.Step(), 1);
  EXPECT_FLOAT_EQ(rope.nodes[0].position.x, 3.0f);
  EXPECT_FLOAT_EQ(rope.nodes[0].position.y, 4.0f);
  EXPECT_EQ(rope.nodes[0].velocity.y, 0.0f);
}

TEST_F(RopeTest, TwoNodesInOnePlaceHangStraightDownInsteadOfTurningToNaN) {
  YarnBase rope(2);
  SetUpAt(rope, {0.0f, 0.0f, 0.0f});
  // A segment of zero length has no direction, and dividing by its length would give NaN. The step
  // has to fall back to straight down at the rest length, so the node lands at 0 - 2 = -2.
  rope.nodes[1].position = rope.nodes[0].position;
  rope.Step();
  EXPECT_FLOAT_EQ(rope.nodes[1].position.x, 0.0f);
  EXPECT_FLOAT_EQ(rope.nodes[1].position.y, -2.0f);
  EXPECT_FALSE(std::isnan(rope.nodes[1].position.z));
}

TEST_F(RopeTest, ForceActsOnTheNextStepAndTheLastNodeFeelsOnlyItsSegmentAndGravity) {
  YarnBase rope(3);
  SetUpAt(rope, {0.0f, 0.0f, 0.0f});
  rope.Step();
  // Hanging at rest: no stretch, so only gravity.
  const float gravity = 98.0665f / 60.0f / 60.0f * 2.0f * 1.0f * 1.0f;
  // The expected pull comes to about 0.0545 a step. Node 2 is the last one, so no segment below
  // adds to it.
  EXPECT_NEAR(rope.nodes[2].force.y, -gravity, 1e-6f);
  EXPECT_EQ(rope.nodes[2].velocity.y, 0.0f) << "this step's force moves nothing yet";
  // The second step turns the stored force into velocity, which is why the speed was still exactly
  // zero after the first.
  rope.Step();
  EXPECT_LT(rope.nodes[2].velocity.y, 0.0f);
}

class HeldRope : public YarnBase {
 public:
  using YarnBase::YarnBase;
  // A non-zero result reports the node as held. The position is left alone, so the hold itself
  // changes nothing but the flag and the drag.
  std::int32_t ConstrainNode(YarnNode&) override { return 1; }
};

TEST_F(RopeTest, AHeldNodeSetsItsFlagAndIsDraggedFromTheSecondHeldStep) {
  HeldRope rope(2);
  SetUpAt(rope, {0.0f, 0.0f, 0.0f});
  MoveRoot(rope, {4.0f, 0.0f, 0.0f});
  rope.Step();
  EXPECT_EQ(rope.nodes[1].flags & kYarnNodeHeld, kYarnNodeHeld);
  const float first_force = rope.nodes[1].force.x;
  // The free rope is a twin with the same setup and the same root moves, so a difference in force
  // can only come from the hold. The x axis is compared because the root moves along it.
  YarnBase free(2);
  SetUpAt(free, {0.0f, 0.0f, 0.0f});
  MoveRoot(free, {4.0f, 0.0f, 0.0f});
  free.Step();
  EXPECT_FLOAT_EQ(first_force, free.nodes[1].force.x) << "no drag on the first held step";
  MoveRoot(rope, {8.0f, 0.0f, 0.0f});
  MoveRoot(free, {8.0f, 0.0f, 0.0f});
  rope.Step();
  free.Step();
  EXPECT_NE(rope.nodes[1].force.x, free.nodes[1].force.x);
}

// An owner with bones, as the NPC and the first boss are.
class BonedOwner : public MotObjTask, public virtual SystemTask2 {
 public:
  // No model is loaded here, so the flag is set by hand and the test fills in the bone matrices it
  // needs.
  BonedOwner() { flags |= kMotModelBound; }
};

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list head is itself allocated from the task heap, so the heap must be reset first.
    // TearDown goes the other way round: the tasks are killed while their memory is still valid.
    MallocInit();
    ResetTimeSlow();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    KillTaskList(list_);
    MallocInit();
  }
  int Chains() {
    int count = 0;
    // The list is a ring with its head as the sentinel, so the walk ends on coming back to the
    // head. The tag is checked before the cast so that nodes without a live task are passed over.
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (node->tag == kLiveTaskTag && dynamic_cast<enemyChainTask*>(ClassTaskOf(node)) != nullptr) ++count;
    }
    return count;
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(ChainTest, TwoChainsHangFromTheOwnersBonesAndGoWithIt) {
  auto* owner = CreateTask<BonedOwner>(list_, list_->prev, nullptr);
  ASSERT_NE(owner, nullptr);
  owner->bone_slots[8].world_matrix = kIdentityMatrix;
  // Row 3 of the matrix holds the translation, so this bone stands at height 20 with no turn.
  owner->bone_slots[8].world_matrix.m[3][1] = 20.0f;
  owner->bone_slots[25].world_matrix = kIdentityMatrix;
  const ChainOwner handle = ChainOwner::Register(owner);
  CreateEnemyChains(handle, *owner);
  ASSERT_EQ(Chains(), 2);
  enemyChainTask* first = nullptr;
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    if (auto* chain = dynamic_cast<enemyChainTask*>(ClassTaskOf(node)); chain != nullptr && first == nullptr)
      first = chain;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->count(), 7);
  // The first chain's root is bone 8 plus a fixed offset: 0 + 7.333 in x and 20 + 2.617 in y.
  EXPECT_FLOAT_EQ(first->nodes[0].position.x, 7.333f);
  EXPECT_FLOAT_EQ(first->nodes[0].position.y, 22.617f);
  for (int frame = 0; frame < 5; ++frame) RunTaskList(list_);
  EXPECT_NEAR(Distance(first->nodes[6].position, first->nodes[5].position), 2.0f, 1e-4f);
  // The owner's task is not killed here. Dropping the handle is enough for both chains to remove
  // themselves the next time the list runs.
  handle.Forget();  // what the owner does as it goes
  RunTaskList(list_);
  EXPECT_EQ(Chains(), 0);
}

}  // namespace
}  // namespace kwal::testing
