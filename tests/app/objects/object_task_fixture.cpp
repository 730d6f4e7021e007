/*
 * Sets up and clears away the global state that object tasks depend on, and runs their lists.
 * Tasks write to one shared trace, which Frame empties, fills by running a list and hands over.
 */
#include "app/objects/object_task_fixture.h"

#include <utility>

#include "app/pause/game_state_stack.h"
#include "app/objects/tbl_obj_task.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"

namespace kwal::testing {

std::vector<std::string>& ObjectTrace() {
  // A static inside the function gives tasks a trace they can reach without knowing the fixture.
  static std::vector<std::string> trace;
  return trace;
}

std::vector<std::string> TakeObjectTrace() { return std::exchange(ObjectTrace(), {}); }

void ObjectTaskTest::SetUp() {
  MallocInit();
  ClearGameStateStack();
  ClearTableObjects();
  ObjectTrace().clear();
  // The sink holds `this`, so TearDown must take it out before the fixture goes. The text is only
  // a view and is copied to be kept.
  platform::SetLogSink([this](platform::LogLevel level, std::string_view text) {
    if (level == platform::LogLevel::kError) errors_.emplace_back(text);
  });
}

void ObjectTaskTest::TearDown() {
  // The lists go first, since their heads and tasks occupy heap blocks that would otherwise count
  // as left behind.
  for (SYSTEM_TASK* list : lists_) KillTaskList(list);
  const std::vector<TaskHeapBlock> blocks = TaskHeapBlocks();
  EXPECT_TRUE(blocks.size() == 1 && blocks[0].free) << "task memory left behind";
  platform::SetLogSink({});
  ClearGameStateStack();
  ClearTableObjects();
  MallocInit();
}

SYSTEM_TASK* ObjectTaskTest::MakeList() {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  EXPECT_NE(head, nullptr);
  TaskListHeadInit(head, nullptr);
  lists_.push_back(head);
  return head;
}

std::vector<std::string> ObjectTaskTest::Frame(SYSTEM_TASK* list) {
  // Drops what was traced before, for instance while tasks were being created.
  ObjectTrace().clear();
  RunTaskList(list);
  return TakeObjectTrace();
}

int ObjectTaskTest::LoggedErrors(std::string_view text) const {
  int count = 0;
  for (const std::string& error : errors_) {
    if (error.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace kwal::testing
