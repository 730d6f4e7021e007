#pragma once
// The task node and the types around it. Every task (and every task-list head)
// is a SYSTEM_TASK in a run ring; class tasks keep it behind their virtual-table
// pointer (engine/task_system.h).

#include <cstdint>

namespace kwal {

struct SYSTEM_TASK;
struct TaskState;

// How the runner goes on after a node's exec: the codes with which the runner's
// resume point is reached.
enum class ResumeCode : std::int32_t {
  kFirstArrival = 0,  // a run starts: go to the head's next node
  kNextNode = 1,      // the node is done (returned, or KillSelf): advance
  kRunAgain = 2,      // NextState or a state removal: run the current node again
  kRunSuccessor = 3,  // the destroyer made the dead node's successor current: run it
  kListEnd = 4,       // the walk reached the list head again: the run is over
};

// What the runner calls on each visit of a node.
using TaskExec = ResumeCode (*)(SYSTEM_TASK* node);
// Called once when a task is killed or destroyed, then cleared.
using TaskKillHook = void (*)(SYSTEM_TASK* node);
// A list head's one-shot callback; it creates the list's first tasks.
using TaskListInit = void (*)(SYSTEM_TASK* head);

inline constexpr std::uint16_t kTaskFlagClassTask = 0x4;    // behind a virtual table (SystemTask)
inline constexpr std::uint16_t kTaskFlagStateTask = 0x8;    // has the SystemTask2 part and an owned ring
inline constexpr std::uint16_t kTaskFlagDestructed = 0x20;  // the task part's destructor has run
inline constexpr std::uint32_t kLiveTaskTag = 0x80018691;
inline constexpr std::int32_t kListHeadSerial = -1;

struct SYSTEM_TASK {
  TaskExec exec;
  TaskKillHook kill_hook;
  std::int32_t serial;  // from the task heap's counter; -1 for a list head; 0 once killed
  std::uint32_t tag;    // kLiveTaskTag while a class task is alive; 0 once killed
  SYSTEM_TASK* list;    // the head whose run ring holds this node (a head: itself)
  SYSTEM_TASK* prev;    // run ring
  SYSTEM_TASK* next;
  SYSTEM_TASK* owner;  // the creator, or null
  SYSTEM_TASK* first_child;
  SYSTEM_TASK* next_sibling;  // ring of the owner's children (alone: itself)
  SYSTEM_TASK* prev_sibling;
  std::uint16_t child_count;
  std::uint16_t flags;
  TaskListInit init_callback;  // list head only
  TaskState* first_state;      // SystemTask2 only: the state list, ascending priority
  TaskState* current_state;    // SystemTask2 only: the state being run (or last run)
  void* owned_anchor;          // class task: its own task-heap block, anchor of its owned ring
};

}  // namespace kwal
