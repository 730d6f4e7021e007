/*
 * Checks the order in which a list walk visits tasks and their states, and how a state can leave
 * its function early or start another walk. Frame makes one walk and returns the trace lines
 * pushed since the trace was last taken. Tasks added during a walk join the same ring, so their
 * position decides whether that walk still reaches them. KillSelf and NextState act on the
 * innermost run, which is why a nested run must restore the current task when it ends.
 */
#include "engine/task_runner.h"

#include <gtest/gtest.h>

#include "task_fixture.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

class TaskRunnerTest : public TaskSystemTest {};

TEST_F(TaskRunnerTest, InitCallbackRunsOnceAndItsTasksRunInTheSameWalk) {
  ProbeTask* root = nullptr;
  int init_calls = 0;
  // The callback captures locals by reference. That works because it runs before MakeList returns:
  // the trace taken right afterwards already holds "init" and "root.A", so the first walk has
  // happened by then.
  SYSTEM_TASK* list = MakeList([&] {
    ++init_calls;
    Trace().push_back("init");
    EXPECT_EQ(CurrentTask()->serial, kListHeadSerial) << "the head is current in the callback";
    root = SpawnProbe("root", {kStateA});
  });
  EXPECT_EQ(TakeTrace(), (Lines{"init", "root.A"}));
  ASSERT_NE(root, nullptr);
  // The head was the current node in the callback, so it became the owner of the spawned task,
  // just as an ordinary task owns what it spawns.
  EXPECT_EQ(root->task_node.owner, list);
  EXPECT_EQ(list->child_count, 1);
  EXPECT_EQ(Frame(list), (Lines{"root.A"}));
  EXPECT_EQ(Frame(list), (Lines{"root.A"}));
  EXPECT_EQ(init_calls, 1);
}

TEST_F(TaskRunnerTest, ATaskSpawnedDuringAFrameRunsLaterInThatFrame) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* creator = AppendProbe(list, "creator", {kStateA});
  AppendProbe(list, "other", {kStateA});
  ProbeTask* child = nullptr;
  creator->on_a = [&](ProbeTask& self) {
    // The guard limits this to one child. Without it each frame would add another, and the second
    // trace would grow.
    if (self.visits_of_a == 1) child = SpawnProbe("child", {kStateA});
  };
  // The child goes to the end of the list, not directly behind its creator, so "other" runs before
  // it.
  EXPECT_EQ(Frame(list), (Lines{"creator.A", "other.A", "child.A"}));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->task_node.owner, &creator->task_node);
  EXPECT_EQ(child->task_node.list, list);
  EXPECT_EQ(Frame(list), (Lines{"creator.A", "other.A", "child.A"}));
}

TEST_F(TaskRunnerTest, InsertionPointDecidesTheRunOrder) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* first = AppendProbe(list, "first", {kStateA});
  AppendProbe(list, "last", {kStateA});
  // The second argument is the node to insert behind. Passing first places the new task between
  // the two existing ones, where passing list->prev would append it.
  InsertProbe(list, &first->task_node, nullptr, "second", {kStateA});
  EXPECT_EQ(Frame(list), (Lines{"first.A", "second.A", "last.A"}));
}

TEST_F(TaskRunnerTest, NewTasksTakeSerialsFrom65536AndTheLiveTag) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* a = AppendProbe(list, "a", {kStateA});
  ProbeTask* b = AppendProbe(list, "b", {kStateA});
  // The list head was created first but took no serial from this range, so the first task gets the
  // starting value and the second gets one more.
  EXPECT_EQ(a->task_node.serial, kFirstTaskSerial);
  EXPECT_EQ(b->task_node.serial, kFirstTaskSerial + 1);
  EXPECT_EQ(a->task_node.tag, kLiveTaskTag);
  EXPECT_EQ(a->task_node.flags, kTaskFlagClassTask | kTaskFlagStateTask);
}

TEST_F(TaskRunnerTest, NextStateLeavesTheFunctionAndRunsTheStatesAfterIt) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB, kStateC});
  AppendProbe(list, "u", {kStateA});
  // NextState() does not return, so "t.A-rest" is never traced. It gives up only this function: B
  // and C still run, whereas KillSelf() would have skipped them too.
  t->on_a = [](ProbeTask& self) {
    self.NextState();
    Trace().push_back("t.A-rest");
  };
  EXPECT_EQ(Frame(list), (Lines{"t.A", "t.B", "t.C", "u.A"}));
  EXPECT_EQ(Frame(list), (Lines{"t.A", "t.B", "t.C", "u.A"})) << "the next visit starts from the first state";
}

// Both inner tasks leave their functions early while host.A is still active in the outer run. Each
// early leave must end only the inner function and let host.A carry on after RunTaskList.
TEST_F(TaskRunnerTest, AStateMayRunAnotherListInsideItsOwnRun) {
  SYSTEM_TASK* outer = MakeList();
  SYSTEM_TASK* inner = MakeList();
  ProbeTask* host = AppendProbe(outer, "host", {kStateA, kStateB});
  ProbeTask* quitter = AppendProbe(inner, "quitter", {kStateA, kStateB});
  ProbeTask* skipper = AppendProbe(inner, "skipper", {kStateA, kStateB});
  AppendProbe(outer, "after", {kStateA});
  quitter->on_a = [](ProbeTask&) { KillSelf(); };
  skipper->on_a = [](ProbeTask& self) {
    self.NextState();
    Trace().push_back("skipper.A-rest");
  };
  host->on_a = [&](ProbeTask& self) {
    RunTaskList(inner);
    // The KillSelf() below depends on this. It acts on the current task, so a leftover inner task
    // would be killed in place of the host.
    EXPECT_EQ(CurrentTask(), &self.task_node) << "the inner run gives the current task back";
    Trace().push_back("host.A-after-inner");
    if (self.visits_of_a == 2) KillSelf();  // leaves the outer run, not the inner one
  };
  EXPECT_EQ(Frame(outer), (Lines{"host.A", "quitter.A", "skipper.A", "skipper.B", "host.A-after-inner",
                                 "host.B", "after.A"}));
  // The inner walk destroys quitter, which was killed one frame earlier. The host then kills
  // itself, so "host.B" is missing, while "after" still gets its turn.
  EXPECT_EQ(Frame(outer),
            (Lines{"host.A", "quitter~", "skipper.A", "skipper.B", "host.A-after-inner", "after.A"}));
  // With the host gone nothing runs the inner list, so skipper is silent here until the list is
  // run directly.
  EXPECT_EQ(Frame(outer), (Lines{"host~", "after.A"}));
  EXPECT_EQ(Frame(inner), (Lines{"skipper.A", "skipper.B"}));
}

TEST_F(TaskRunnerTest, EarlyLeavesOutsideAnyRunAreReportedAndIgnored) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA});
  // With no run active there is no function to leave, so both calls log one error and return
  // normally. The final frame shows the task neither killed nor cut short.
  KillSelf();
  t->NextState();
  EXPECT_EQ(log_.Count("KZ_ERROR: KillSelf: no task list is running", platform::LogLevel::kError), 1);
  EXPECT_EQ(log_.Count("KZ_ERROR: NextState: no task list is running", platform::LogLevel::kError), 1);
  EXPECT_EQ(Frame(list), (Lines{"t.A"}));
}

}  // namespace
}  // namespace kwal::testing
