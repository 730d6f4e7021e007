#pragma once
// Tasks: the class tasks every game object derives from, their creation in a
// task list, and their death.
//
//   void* block = TaskNew(sizeof(MyTask), list, insert_after, owner);
//   if (block != nullptr) new (block) MyTask(...);   // or CreateTask / SpawnTask
//
// A task class derives virtually from SystemTask2, so an object built from
// several bases has exactly one task part. Its constructor registers the state
// functions (engine/task_state.h). A task dies with KillSelf (at once) or
// SystemTask2::Kill (on its next visit); it is destroyed on the visit after that,
// when its destructor chain runs and its task-heap blocks are freed.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/task_heap.h"
#include "engine/task_node.h"
#include "engine/task_runner.h"

namespace kwal {

// Holds the node first, so that the runner can get from a node to its class task.
struct SystemTaskNode {
  SYSTEM_TASK task_node;
};

class SystemTask : public SystemTaskNode {
 public:
  // Takes the creation parameters of the last TaskNew: joins the run ring and the
  // owner's children, gets a serial number.
  SystemTask();
  SystemTask(const SystemTask&) = delete;
  SystemTask& operator=(const SystemTask&) = delete;
  // The chain ends here: leaves the run ring, detaches from the owner and
  // orphans the children (once; flag 0x20).
  virtual ~SystemTask();

  // Task objects live in blocks of the task heap, which owns their memory.
  static void* operator new(std::size_t, void* block) noexcept { return block; }
  static void operator delete(void*, void*) noexcept {}
  static void operator delete(void*) noexcept {}
};

class SystemTask2 : public SystemTask {
 public:
  SystemTask2();
  ~SystemTask2() override;

  // Leaves the running state function at once and goes on with the state after it,
  // in this same visit.
  virtual void NextState();
  // The task dies on its next visit; the caller carries on normally.
  virtual void Kill();
};

// The class task around a node, or null for a plain node (a list head).
SystemTask* ClassTaskOf(SYSTEM_TASK* node);
// The SystemTask2 part around a node, or null when the node has none.
SystemTask2* StateTaskOf(SYSTEM_TASK* node);

// A block of `size` bytes for a task that joins `list` right after `insert_after`
// as a child of `owner` (may be null). The caller constructs the task class in it
// at once. Null when the task heap is full: the caller then creates nothing.
[[nodiscard]] void* TaskNew(std::size_t size, SYSTEM_TASK* list, SYSTEM_TASK* insert_after,
                            SYSTEM_TASK* owner);

// Makes a plain node (TaskAlloc'd) an empty list and runs it once, which calls
// `init_callback` with the head as current task.
void TaskListHeadInit(SYSTEM_TASK* head, TaskListInit init_callback);

// Destroys every task of the list in ring order, then the head itself.
void KillTaskList(SYSTEM_TASK* head);

// Kills the current task now: the running state function ends at once (locals
// are destroyed), the other states are skipped, and the task is destroyed on its
// next visit.
void KillSelf();
// KillSelf in the form of a state function.
void KillSelfThunk();

// A block freed together with `task` (linked into its owned-block ring).
[[nodiscard]] void* OwnedAlloc(SystemTask2* task, std::size_t size);

// The current task, when there is one to create tasks under (reported otherwise).
SYSTEM_TASK* CurrentTaskForSpawn();

// Creates a T with TaskNew's placement; null when the heap is full.
template <class T, class... Args>
T* CreateTask(SYSTEM_TASK* list, SYSTEM_TASK* insert_after, SYSTEM_TASK* owner, Args&&... args) {
  static_assert(std::is_base_of_v<SystemTask, T>, "tasks derive from SystemTask2");
  static_assert(alignof(T) <= kTaskHeapAlignment, "task heap blocks are 16-byte aligned");
  void* block = TaskNew(sizeof(T), list, insert_after, owner);
  if (block == nullptr) return nullptr;
  return new (block) T(std::forward<Args>(args)...);
}

// The usual spawn: the new task joins the end of the current task's list (so it
// runs after its creator in the same frame) and the current task owns it.
template <class T, class... Args>
T* SpawnTask(Args&&... args) {
  SYSTEM_TASK* creator = CurrentTaskForSpawn();
  if (creator == nullptr) return nullptr;
  return CreateTask<T>(creator->list, creator->list->prev, creator, std::forward<Args>(args)...);
}

}  // namespace kwal
