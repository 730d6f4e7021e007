/*
 * Exercises the state records that hang off a task: their sorting, and what happens when they are
 * added, moved, swapped or removed, often from inside the state that is running. A visit walks the
 * records from first_state along their next links, so an edit behind the running record shows in
 * the same visit and one in front of it shows in the next. Many tests therefore compare two
 * consecutive frames. Tests driven by a table build a new list for each case and kill it at the
 * end of the loop body, so no case inherits states from the one before.
 */
#include "engine/task_state.h"

#include <gtest/gtest.h>

#include "engine/shared_helpers.h"
#include "task_fixture.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

class TaskStateTest : public TaskSystemTest {};

// Follows the state chain to its null end. Unlike the sibling links of tasks, this chain is not a
// ring.
int CountStates(const ProbeTask* task) {
  int count = 0;
  for (const TaskState* state = task->task_node.first_state; state != nullptr; state = state->next) ++count;
  return count;
}

TEST_F(TaskStateTest, StatesRunInAscendingPriorityAndTiesInTheOrderAdded) {
  struct Case {
    std::int32_t a, b, c;
    Lines expected;
  };
  // In the third row C has 0 and comes first, while A and B tie at 1 and keep the order in which
  // they were added. The last row needs a signed comparison: read as unsigned, -1 would sort
  // behind 5 and B would run first.
  const Case cases[] = {
      {1, 2, 3, {"t.A", "t.B", "t.C"}},   {3, 1, 2, {"t.B", "t.C", "t.A"}},
      {1, 1, 0, {"t.C", "t.A", "t.B"}},   {0x10004, 0, 0x10000, {"t.B", "t.C", "t.A"}},
      {-1, 5, -1, {"t.A", "t.C", "t.B"}},
  };
  for (const Case& c : cases) {
    SYSTEM_TASK* list = MakeList();
    // Each state needs a name of its own, because adding a name that already exists replaces that
    // record and does not create a second one.
    AppendProbe(list, "t",
                {{&ProbeTask::A, c.a, "&ProbeTask::A"},
                 {&ProbeTask::B, c.b, "&ProbeTask::B"},
                 {&ProbeTask::C, c.c, "&ProbeTask::C"}});
    EXPECT_EQ(Frame(list), c.expected) << c.a << " " << c.b << " " << c.c;
    KillList(list);
  }
}

TEST_F(TaskStateTest, AStateAddedWhileRunningRunsThisVisitOnlyWhenItSortsBehindTheRunningOne) {
  struct Case {
    std::int32_t added_priority;
    Lines first_visit, second_visit;
  };
  // The running state A has priority 5.
  const Case cases[] = {
      {6, {"t.A", "t.B"}, {"t.A", "t.B"}},
      {5, {"t.A", "t.B"}, {"t.A", "t.B"}},  // an equal goes after its equals
      {4, {"t.A"}, {"t.B", "t.A"}},
  };
  for (const Case& c : cases) {
    SYSTEM_TASK* list = MakeList();
    ProbeTask* t = AppendProbe(list, "t", {{&ProbeTask::A, 5, "&ProbeTask::A"}});
    // Captures the case by reference. The list is killed before the loop moves on, so the lambda
    // never outlives it.
    t->on_a = [&c](ProbeTask& self) {
      if (self.visits_of_a == 1) AddState(&self, &ProbeTask::B, c.added_priority, "&ProbeTask::B", &self);
    };
    EXPECT_EQ(Frame(list), c.first_visit) << c.added_priority;
    EXPECT_EQ(Frame(list), c.second_visit) << c.added_priority;
    KillList(list);
  }
}

TEST_F(TaskStateTest, AddingAnExistingNameReplacesInPlaceOrMovesTheRecord) {
  struct Case {
    const char* what;
    ProbeTask::State function;
    std::int32_t priority;  // the state named "y" (B) had priority 2
    Lines visit;
  };
  // In the first row the record "y" keeps its place but now calls C, so C runs twice, once for "y"
  // and once for "z". Priority 4 puts "y" behind "z" at 3, and priority 0 puts it in front of "x"
  // at 1.
  const Case cases[] = {
      {"same priority: function swapped in place", &ProbeTask::C, 2, {"t.A", "t.C", "t.C"}},
      {"other priority: moved behind", &ProbeTask::B, 4, {"t.A", "t.C", "t.B"}},
      {"other priority: moved in front", &ProbeTask::B, 0, {"t.B", "t.A", "t.C"}},
  };
  for (const Case& c : cases) {
    SYSTEM_TASK* list = MakeList();
    ProbeTask* t =
        AppendProbe(list, "t", {{&ProbeTask::A, 1, "x"}, {&ProbeTask::B, 2, "y"}, {&ProbeTask::C, 3, "z"}});
    // Taken once the three records exist, so an unchanged count shows that re-adding "y" left no
    // additional block behind.
    const std::size_t blocks_before = TaskHeapBlocks().size();
    // The last argument is the object on which the member function will be called, here the task
    // itself.
    const TaskState* record = AddState(t, c.function, c.priority, "y", t);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->priority, c.priority) << c.what;
    EXPECT_EQ(TaskHeapBlocks().size(), blocks_before) << c.what << ": the record is reused";
    EXPECT_EQ(CountStates(t), 3) << c.what;
    EXPECT_EQ(Frame(list), c.visit) << c.what;
    KillList(list);
  }
}

TEST_F(TaskStateTest, TheRunningStateMovedBackContinuesFromItsNewPlace) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB, kStateC});
  t->on_a = [](ProbeTask& self) {
    // Re-adding its own name with priority 10 moves the running record to the end of the chain.
    // The walk goes on from there and finds nothing behind it, so B and C are skipped in this
    // visit and A is not run twice.
    if (self.visits_of_a == 1) AddState(&self, &ProbeTask::A, 10, "&ProbeTask::A", &self);
  };
  EXPECT_EQ(Frame(list), (Lines{"t.A"}));
  EXPECT_EQ(Frame(list), (Lines{"t.B", "t.C", "t.A"}));
}

TEST_F(TaskStateTest, RemoveStateGoesOnWithTheNextStateInThisVisit) {
  struct Case {
    const char* removed;
    Lines first_visit, second_visit;
  };
  const Case cases[] = {
      {"A", {"t.A", "t.B", "t.C", "u.A"}, {"t.B", "t.C", "u.A"}},
      {"B", {"t.A", "t.B", "t.C", "u.A"}, {"t.A", "t.C", "u.A"}},
      {"C", {"t.A", "t.B", "t.C", "u.A"}, {"t.A", "t.B", "u.A"}},
  };
  for (const Case& c : cases) {
    SYSTEM_TASK* list = MakeList();
    ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB, kStateC});
    AppendProbe(list, "u", {kStateA});
    // One lambda serves all cases: the first letter of c.removed decides which state gets it. For
    // "B" the first visit traces A, B, C and the second A, C. RemoveState() does not return, so
    // the line after it must never appear.
    auto remove = [](ProbeTask& self) {
      RemoveState(&self);
      Trace().push_back("rest of the removed state");
    };
    (c.removed[0] == 'A' ? t->on_a : c.removed[0] == 'B' ? t->on_b : t->on_c) = remove;
    EXPECT_EQ(Frame(list), c.first_visit) << c.removed;
    EXPECT_EQ(Frame(list), c.second_visit) << c.removed;
    // One of three records is gone. The walk nevertheless found the next state after the removal,
    // and went on to task u.
    EXPECT_EQ(CountStates(t), 2) << c.removed;
    KillList(list);
  }
}

TEST_F(TaskStateTest, RemovingTheLastStateKillsTheTask) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA});
  AppendProbe(list, "u", {kStateA});
  // Removing the only state kills the task at once: the serial is already 0 after this frame, and
  // the next visit destroys it.
  t->on_a = [](ProbeTask& self) { RemoveState(&self); };
  EXPECT_EQ(Frame(list), (Lines{"t.A", "u.A"}));
  EXPECT_EQ(t->task_node.serial, 0);
  EXPECT_EQ(Frame(list), (Lines{"t~", "u.A"}));
}

TEST_F(TaskStateTest, SetStateSwapsTheRunningFunctionFromTheNextVisit) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB});
  t->on_a = [](ProbeTask& self) {
    // Unlike RemoveState(), SetState() returns, so the running call finishes as A. Only the
    // function in the record changes, and it is first used on the next visit.
    EXPECT_TRUE(SetState(&self, &ProbeTask::C, &self));
    Trace().push_back("t.A-rest");
  };
  EXPECT_EQ(Frame(list), (Lines{"t.A", "t.A-rest", "t.B"}));
  EXPECT_EQ(Frame(list), (Lines{"t.C", "t.B"}));
  // The record keeps its old name although it now calls C, so a lookup by name must still use
  // "&ProbeTask::A".
  EXPECT_STREQ(t->task_node.first_state->name, "&ProbeTask::A") << "name and place stay";
  EXPECT_EQ(t->task_node.first_state->function, ToStateFunc(&ProbeTask::C));
}

TEST_F(TaskStateTest, KillSelfThunkAsTheStateKillsOnTheNextVisit) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB});
  // A plain function needs no object argument. The swap takes effect on the second visit, where
  // the thunk kills the task before B can run and leaves an empty trace. The destructor follows in
  // the third frame.
  t->on_a = [](ProbeTask& self) { SetState(&self, &KillSelfThunk); };
  EXPECT_EQ(Frame(list), (Lines{"t.A", "t.B"}));
  EXPECT_EQ(Frame(list), (Lines{}));
  EXPECT_EQ(Frame(list), (Lines{"t~"}));
}

TEST_F(TaskStateTest, SetStateByNameChangesTheFirstStateOfThatNameOnly) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA, kStateB});
  // An unknown name changes nothing and is reported through the return value. These calls work
  // between frames because they find the record by name and need no running state.
  EXPECT_FALSE(SetStateByName(t, &ProbeTask::C, "&ProbeTask::Missing", t));
  EXPECT_EQ(Frame(list), (Lines{"t.A", "t.B"}));
  EXPECT_TRUE(SetStateByName(t, &ProbeTask::C, "&ProbeTask::B", t));
  EXPECT_EQ(Frame(list), (Lines{"t.A", "t.C"}));
  // The record stays in the chain and is still called, but DoNothing leaves no trace line, so only
  // "t.C" remains.
  EXPECT_TRUE(SetStateByName(t, &DoNothing, "&ProbeTask::A"));
  EXPECT_EQ(Frame(list), (Lines{"t.C"}));
}

// Two bases share the one task part, as the object bases of game objects do; a
// state of either base is called on the right part of the object.
class FirstBase : public virtual SystemTask2 {
 public:
  int first_value = 1;
  // Prints a member, so a call on the wrong part of the object would show up as a wrong number.
  void FirstState() { Trace().push_back("first " + std::to_string(first_value)); }
};
class SecondBase : public virtual SystemTask2 {
 public:
  int second_value = 2;
  void SecondState() { Trace().push_back("second " + std::to_string(second_value)); }
};
class CombinedTask : public FirstBase, public SecondBase {
 public:
  CombinedTask() {
    // SecondState gets the lowest priority although SecondBase is the second base, so the run
    // order comes from the priorities and not from the order of inheritance.
    AddState(this, &SecondBase::SecondState, 0, "&SecondBase::SecondState", this);
    AddState(this, &FirstBase::FirstState, 1, "&FirstBase::FirstState", this);
    AddState(this, &CombinedTask::Own, 2, "&CombinedTask::Own", this);
  }
  void Own() { Trace().push_back("own " + std::to_string(first_value + second_value)); }
};

TEST_F(TaskStateTest, StatesOfDifferentBasesReachTheirOwnPartOfTheObject) {
  SYSTEM_TASK* list = MakeList();
  auto* task = CreateTask<CombinedTask>(list, list->prev, nullptr);
  ASSERT_NE(task, nullptr);
  // Changed after construction, so the trace shows that the states read the live object and not
  // the initial 1 and 2.
  task->first_value = 10;
  task->second_value = 20;
  EXPECT_EQ(Frame(list), (Lines{"second 20", "first 10", "own 30"}));
  // The record must hold the address of the SecondBase part, which differs from that of the
  // FirstBase part. The cast applies the same adjustment for the comparison.
  EXPECT_EQ(task->task_node.first_state->object, static_cast<SecondBase*>(task));
}

TEST_F(TaskStateTest, StateOperationsWithoutAFunctionOrCurrentStateChangeNothing) {
  SYSTEM_TASK* list = MakeList();
  ProbeTask* t = AppendProbe(list, "t", {kStateA});
  // The cast gives the null a member function type. The call is rejected before any record is
  // made, so the state count below stays at 1.
  EXPECT_EQ(AddState(t, static_cast<ProbeTask::State>(nullptr), 0, "x", t), nullptr);
  // SetState() acts on the state that is current, and before the first visit there is none.
  // Together with the rejected AddState() this accounts for the two logged errors.
  EXPECT_FALSE(SetState(t, &ProbeTask::B, t)) << "nothing has run yet";
  EXPECT_EQ(CountStates(t), 1);
  EXPECT_EQ(log_.ErrorCount(), 2);
  EXPECT_EQ(Frame(list), (Lines{"t.A"}));
}

}  // namespace
}  // namespace kwal::testing
