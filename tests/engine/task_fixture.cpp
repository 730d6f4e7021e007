/*
 * Implements the probe tasks and the fixture that gives each test a fresh task heap. Probes write
 * their states and their destruction into one shared trace, which Frame empties, fills by running
 * a list once and hands back. TearDown kills the remaining lists before it looks at the heap,
 * because their tasks and heads live there.
 */
#include "task_fixture.h"

#include <algorithm>
#include <utility>

namespace kwal::testing {
namespace {

// Carries the test's callable to RunListInit, a plain function that cannot capture anything. It is
// set only while MakeList initialises a head.
std::function<void()> g_list_init;

void RunListInit(SYSTEM_TASK*) {
  if (g_list_init) g_list_init();
}

}  // namespace

std::vector<std::string>& Trace() {
  // Created on first use, so it exists whichever caller comes first.
  static std::vector<std::string> trace;
  return trace;
}

std::vector<std::string> TakeTrace() { return std::exchange(Trace(), {}); }

ProbeTask::ProbeTask(std::string label, std::initializer_list<StateSpec> states) : label(std::move(label)) {
  for (const StateSpec& state : states) AddState(this, state.function, state.priority, state.name, this);
}

ProbeTask::~ProbeTask() { Trace().push_back(label + "~"); }

void ProbeTask::A() {
  ++visits_of_a;
  // The entry is written before the action runs, so whatever the action traces comes after it.
  Trace().push_back(label + ".A");
  if (on_a) on_a(*this);
}

void ProbeTask::B() {
  Trace().push_back(label + ".B");
  if (on_b) on_b(*this);
}

void ProbeTask::C() {
  Trace().push_back(label + ".C");
  if (on_c) on_c(*this);
}

ProbeTask* InsertProbe(SYSTEM_TASK* list, SYSTEM_TASK* after, SYSTEM_TASK* owner, std::string label,
                       std::initializer_list<ProbeTask::StateSpec> states) {
  return CreateTask<ProbeTask>(list, after, owner, std::move(label), states);
}

ProbeTask* AppendProbe(SYSTEM_TASK* list, std::string label,
                       std::initializer_list<ProbeTask::StateSpec> states) {
  // The list is a ring through its head, so the head's prev is the last task, and inserting behind
  // it appends.
  return InsertProbe(list, list->prev, nullptr, std::move(label), states);
}

ProbeTask* SpawnProbe(std::string label, std::initializer_list<ProbeTask::StateSpec> states) {
  return SpawnTask<ProbeTask>(std::move(label), states);
}

void TaskSystemTest::SetUp() {
  MallocInit();
  Trace().clear();
}

void TaskSystemTest::TearDown() {
  for (SYSTEM_TASK* list : lists_) KillTaskList(list);
  // Memory a test left allocated splits the arena, so a single free block shows that nothing was
  // leaked.
  EXPECT_TRUE(HeapIsOneFreeBlock()) << "task memory left behind";
  EXPECT_EQ(CurrentTask(), nullptr);
  // Rebuilds the heap even after a failed check, so that one test's leftovers do not reach the
  // next.
  MallocInit();
}

SYSTEM_TASK* TaskSystemTest::MakeList(std::function<void()> init) {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  EXPECT_NE(head, nullptr);
  // Has to be set before TaskListHeadInit, which is given RunListInit, and is cleared afterwards
  // so that a later list does not run it again.
  g_list_init = std::move(init);
  TaskListHeadInit(head, &RunListInit);
  g_list_init = nullptr;
  lists_.push_back(head);
  return head;
}

std::vector<std::string> TaskSystemTest::Frame(SYSTEM_TASK* list) {
  Trace().clear();
  RunTaskList(list);
  return TakeTrace();
}

void TaskSystemTest::KillList(SYSTEM_TASK* list) {
  // The list is forgotten before it is killed; otherwise TearDown would kill it a second time.
  lists_.erase(std::remove(lists_.begin(), lists_.end(), list), lists_.end());
  KillTaskList(list);
}

bool TaskSystemTest::HeapIsOneFreeBlock() {
  const std::vector<TaskHeapBlock> blocks = TaskHeapBlocks();
  return blocks.size() == 1 && blocks[0].free;
}

}  // namespace kwal::testing
