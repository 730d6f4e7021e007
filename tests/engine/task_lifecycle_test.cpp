/*
 * Kills probe tasks in several ways and checks when each one stops running, when it is destroyed
 * and what becomes of its children and memory. A test builds a list, gives probes lambdas to run
 * inside their states, and compares the trace lines that one Frame call hands back with the
 * expected order. In a running list death takes two visits: one clears the serial and tag and
 * calls the kill hook, a later one runs the destructor, traced as a name followed by "~". A probe
 * pointer may therefore still be read after the kill visit, but not after the frame that traces
 * its "~".
 */
#include <gtest/gtest.h>

#include "engine/task_state.h"
#include "engine/task_system.h"
#include "task_fixture.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;
using platform::LogLevel;

class TaskLifecycleTest : public TaskSystemTest {};

// Ignores its argument, so the trace shows when a hook ran but not for which task. Each test here
// installs it on one task only, which keeps the "hook" line unambiguous.
void RecordKillHook(SYSTEM_TASK*) { Trace().push_back("hook"); }

// Kill() only requests the death. The running function returns normally, state B still runs in the
// same visit, and the next visit calls the hook instead of running states.
TEST_F(TaskLifecycleTest, KillLetsTheFunctionFinishAndTheTaskDiesOnTheNextVisit) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB});
  AppendProbe(list, "u", {kStateA});
  t->task_node.kill_hook = &RecordKillHook;
  t->on_a = [](ProbeTask& self) {
    self.Kill();
    Trace().push_back("t.A-rest");
  };
  EXPECT_EQ(Frame(list), (Lines{"t.A", "t.A-rest", "t.B", "u.A"}));
  EXPECT_EQ(t->task_node.tag, kLiveTaskTag) << "still alive until its next visit";
  EXPECT_EQ(Frame(list), (Lines{"hook", "u.A"}));
  // The node can still be read here because the object is destroyed one frame later. After the
  // next Frame call t dangles.
  EXPECT_EQ(t->task_node.serial, 0);
  EXPECT_EQ(t->task_node.tag, 0u);
  EXPECT_EQ(Frame(list), (Lines{"t~", "u.A"})) << "destroyed on the visit after, the hook not called again";
}

// KillSelf() does not return to its caller, so neither the rest of A nor state B runs. The task is
// already marked dead in this frame, so its destructor comes one frame earlier than after Kill().
TEST_F(TaskLifecycleTest, KillSelfEndsTheStateAtOnceWithItsLocalsDestroyed) {
  struct Local {
    // Makes the unwinding visible. Its line follows "hook" in the trace, so the hook runs while
    // the locals of the killed state still exist.
    ~Local() { Trace().push_back("local~"); }
  };
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB});
  AppendProbe(list, "u", {kStateA});
  t->task_node.kill_hook = &RecordKillHook;
  t->on_a = [](ProbeTask&) {
    Local local;
    KillSelf();
    // Reached only if KillSelf() returned, and the expected trace has no such line.
    Trace().push_back("t.A-rest");
  };
  EXPECT_EQ(Frame(list), (Lines{"t.A", "hook", "local~", "u.A"}));
  EXPECT_EQ(t->task_node.serial, 0);
  EXPECT_EQ(t->task_node.tag, 0u);
  EXPECT_EQ(Frame(list), (Lines{"t~", "u.A"}));
  EXPECT_EQ(Frame(list), (Lines{"u.A"}));
}

TEST_F(TaskLifecycleTest, KillingAnOwnerOrphansItsChildrenWhichRunOn) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* parent = AppendProbe(list, "p", {kStateA});
  ProbeTask* children[2] = {};
  parent->on_a = [&](ProbeTask& self) {
    // The first visit spawns, the second kills. The children join at the end of the list, so they
    // already run in the frame that creates them.
    if (self.visits_of_a == 1) {
      children[0] = SpawnProbe("c1", {kStateA});
      children[1] = SpawnProbe("c2", {kStateA});
    } else {
      KillSelf();
    }
  };
  EXPECT_EQ(Frame(list), (Lines{"p.A", "c1.A", "c2.A"}));
  EXPECT_EQ(parent->task_node.child_count, 2);
  EXPECT_EQ(children[1]->task_node.owner, &parent->task_node);
  EXPECT_EQ(Frame(list), (Lines{"p.A", "c1.A", "c2.A"}));
  // The parent's last "p.A" was in the frame before. This visit only destroys it, and both
  // children still get their turn in the same walk.
  EXPECT_EQ(Frame(list), (Lines{"p~", "c1.A", "c2.A"}));
  for (ProbeTask* child : children) {
    EXPECT_EQ(child->task_node.owner, nullptr);
    // An orphan's sibling link points to itself, a ring of one, and is not null.
    EXPECT_EQ(child->task_node.next_sibling, &child->task_node);
  }
  EXPECT_EQ(Frame(list), (Lines{"c1.A", "c2.A"}));
}

TEST_F(TaskLifecycleTest, TheChildRingClosesUpAroundADestroyedChild) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* owner = AppendProbe(list, "o", {kStateA});
  SYSTEM_TASK* o = &owner->task_node;
  ProbeTask* c[3];
  for (int i = 0; i < 3; ++i) {
    // list->prev is the current tail and is read again on each pass, so the run order becomes o,
    // c0, c1, c2. The third argument makes o the owner, although no list is running.
    c[i] = InsertProbe(list, list->prev, o, "c" + std::to_string(i), {kStateA});
  }
  EXPECT_EQ(o->first_child, &c[0]->task_node);
  EXPECT_EQ(c[0]->task_node.next_sibling, &c[1]->task_node);
  EXPECT_EQ(c[2]->task_node.next_sibling, &c[0]->task_node) << "later children join at the end of the ring";

  c[1]->Kill();
  // Two frames are needed: the first carries out the kill, the second destroys c[1] and unlinks
  // it. From then on c[1] dangles, and only c[0] and c[2] are read.
  Frame(list);
  Frame(list);
  EXPECT_EQ(o->child_count, 2);
  EXPECT_EQ(c[0]->task_node.next_sibling, &c[2]->task_node);
  EXPECT_EQ(c[2]->task_node.prev_sibling, &c[0]->task_node);

  c[0]->Kill();
  Frame(list);
  Frame(list);
  EXPECT_EQ(o->child_count, 1);
  // first_child pointed to c[0], so removing that child has to move the link as well as close the
  // ring. The one child left is its own neighbour.
  EXPECT_EQ(o->first_child, &c[2]->task_node) << "the first-child link moves on";
  EXPECT_EQ(c[2]->task_node.next_sibling, &c[2]->task_node);
}

TEST_F(TaskLifecycleTest, KillTaskListDestroysEveryTaskInRingOrderAndFreesAllMemory) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* a = AppendProbe(list, "a", {kStateA, kStateB});
  ProbeTask* b = AppendProbe(list, "b", {kStateA});
  // c is owned by a but stands behind b in the list. That separates ring order from ownership: c
  // must outlive its owner and go last.
  ProbeTask* c = InsertProbe(list, list->prev, &a->task_node, "c", {kStateA});
  ASSERT_NE(c, nullptr);
  // These blocks belong to a and are never freed by the test. The one-free-block check at the end
  // holds only if destroying a gives them back.
  for (int i = 0; i < 3; ++i) ASSERT_NE(OwnedAlloc(a, 200), nullptr);
  c->task_node.kill_hook = &RecordKillHook;
  b->on_a = [](ProbeTask&) { KillSelf(); };  // left killed, not yet destroyed
  Frame(list);
  KillList(list);
  // Killing the list does not wait for further visits. The hook and destructor of c, which was
  // still alive, both run within this one call, and b, killed earlier, is destroyed in its place.
  EXPECT_EQ(TakeTrace(), (Lines{"a~", "b~", "hook", "c~"}));
  EXPECT_TRUE(HeapIsOneFreeBlock());
}

TEST_F(TaskLifecycleTest, DestroyingATaskFreesItsOwnedBlocksAndStates) {
  SYSTEM_TASK* list = MakeList();
  // The baseline is taken after the list exists and before the task does, so the final comparison
  // covers the task, its three state records and its owned blocks.
  const std::size_t blocks_with_empty_list = TaskHeapBlocks().size();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB, kStateC});
  ASSERT_NE(OwnedAlloc(t, 64), nullptr);
  // A request for zero bytes still yields a non-null block, which has to be freed with the task
  // like any other.
  ASSERT_NE(OwnedAlloc(t, 0), nullptr);
  t->on_b = [](ProbeTask&) { KillSelf(); };
  Frame(list);
  Frame(list);
  EXPECT_EQ(TaskHeapBlocks().size(), blocks_with_empty_list);
}

// Adds no states, so visits leave no trace and the destructor line is the only sign of it.
class PlainClassTask : public SystemTask {
 public:
  ~PlainClassTask() override { Trace().push_back("plain~"); }
};

TEST_F(TaskLifecycleTest, AClassTaskWithoutStatesIsVisitedAndFreedLikeTheOthers) {
  SYSTEM_TASK* list = MakeList();
  auto* plain = CreateTask<PlainClassTask>(list, list->prev, nullptr);
  ASSERT_NE(plain, nullptr);
  // Only the class flag is set. A probe, which has states, carries kTaskFlagStateTask as well.
  EXPECT_EQ(plain->task_node.flags, kTaskFlagClassTask);
  AppendProbe(list, "t", {kStateA});
  EXPECT_EQ(Frame(list), (Lines{"t.A"}));
  KillList(list);
  EXPECT_EQ(TakeTrace(), (Lines{"plain~", "t~"}));
}

TEST_F(TaskLifecycleTest, SpawningWithAFullHeapCreatesNothing) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* creator = AppendProbe(list, "creator", {kStateA});
  // The creator must exist before the heap is filled, since it needs memory itself. Blocks of 16
  // bytes are taken until TaskAlloc returns null.
  std::vector<void*> filler;
  while (void* block = TaskAlloc(16)) filler.push_back(block);
  // Starts out non-null, so the null checked below can only have come from SpawnProbe.
  ProbeTask* spawned = creator;
  creator->on_a = [&](ProbeTask&) { spawned = SpawnProbe("x", {kStateA}); };
  EXPECT_EQ(Frame(list), (Lines{"creator.A"}));
  EXPECT_EQ(spawned, nullptr);
  EXPECT_EQ(creator->task_node.child_count, 0);
  EXPECT_TRUE(log_.Has("KZ_ERROR: TaskAlloc: task heap exhausted", LogLevel::kError));
  // The filler blocks were taken directly and belong to no task, so the test has to return them
  // itself.
  for (void* block : filler) TaskFree(block);
}

TEST_F(TaskLifecycleTest, MisusesAreReportedAndLeaveTheListWorking) {
  // The list head is the current node during the init callback. KillSelf() refuses to kill it, and
  // the list stays usable for the rest of the test.
  SYSTEM_TASK* list = MakeList([] { KillSelf(); });
  EXPECT_TRUE(log_.Has("KZ_ERROR: KillSelf: the current node is a list head", LogLevel::kError));
  ProbeTask* t = AppendProbe(list, "t", {kStateA});
  t->on_a = [list](ProbeTask&) { KillTaskList(list); };
  EXPECT_EQ(Frame(list), (Lines{"t.A"}));
  EXPECT_TRUE(log_.Has("KZ_ERROR: KillTaskList: the list is being run", LogLevel::kError));
  // Spawning takes the owner from the current task, and between frames there is none.
  EXPECT_EQ(SpawnProbe("orphan", {}), nullptr);
  EXPECT_TRUE(log_.Has("KZ_ERROR: SpawnTask: no current task", LogLevel::kError));
  EXPECT_EQ(Frame(list), (Lines{"t.A"}));
}

TEST_F(TaskLifecycleTest, ATaskBuiltWithoutTaskNewStaysOutOfEveryList) {
  {
    // Lives on the stack inside its own block, so its destructor runs before the trace is taken.
    // Its next link points to itself and its list is null, so no walk can reach it.
    ProbeTask loose("loose", {});
    EXPECT_TRUE(log_.Has("KZ_ERROR: SystemTask: constructed without TaskNew", LogLevel::kError));
    EXPECT_EQ(loose.task_node.list, nullptr);
    EXPECT_EQ(loose.task_node.next, &loose.task_node);
  }
  EXPECT_EQ(TakeTrace(), (Lines{"loose~"}));
}

}  // namespace
}  // namespace kwal::testing
