/*
 * Keeps a task's states as a singly linked list in ascending priority, and edits it even while the
 * runner is walking it. Adding takes a record from the task's owned memory or reuses one of the
 * same name, while the setters only exchange the function and object of an existing record.
 * Removal unlinks and frees the current record, then leaves the state function through the runner.
 * The list head and current state in the task node are shared with the runner's exec functions.
 */
#include "engine/task_state.h"

#include <cstring>
#include <new>

#include "platform/log.h"

namespace kwal {

// The invoke pointer is compared first because it tells whether plain or member holds the
// function. Two empty values are equal whatever else they contain.
bool operator==(const StateFunc& a, const StateFunc& b) {
  if (a.invoke != b.invoke) return false;
  if (a.invoke == nullptr) return true;
  if (a.invoke == &task_state_detail::InvokePlain) return a.plain == b.plain;
  return std::memcmp(&a.member, &b.member, sizeof a.member) == 0;
}

StateFunc ToStateFunc(PlainState function) {
  StateFunc result;
  if (function == nullptr) return result;
  result.invoke = &task_state_detail::InvokePlain;
  result.plain = function;
  return result;
}

namespace {

bool NamesMatch(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

TaskState* FindByName(SYSTEM_TASK& node, const char* name) {
  for (TaskState* state = node.first_state; state != nullptr; state = state->next) {
    if (NamesMatch(state->name, name)) return state;
  }
  return nullptr;
}

// The record in front of `target`, or null when it is the first (or not listed).
TaskState* FindPrevious(SYSTEM_TASK& node, const TaskState* target) {
  for (TaskState* state = node.first_state; state != nullptr; state = state->next) {
    if (state->next == target) return state;
  }
  return nullptr;
}

void Unlink(SYSTEM_TASK& node, TaskState* record) {
  if (node.first_state == record) {
    node.first_state = record->next;
  } else if (TaskState* previous = FindPrevious(node, record)) {
    previous->next = record->next;
  }
  record->next = nullptr;
}

// Behind every record of lower or equal priority: ties keep the order of adding.
void InsertSorted(SYSTEM_TASK& node, TaskState* record) {
  TaskState* previous = nullptr;
  TaskState* state = node.first_state;
  // With priorities 10, 20, 20, 30, a new 20 passes the first three records and lands in front of
  // 30.
  while (state != nullptr && state->priority <= record->priority) {
    previous = state;
    state = state->next;
  }
  record->next = state;
  (previous == nullptr ? node.first_state : previous->next) = record;
}

bool CheckFunction(const char* operation, SystemTask2* task, const StateFunc& function) {
  if (task != nullptr && function.invoke != nullptr) return true;
  platform::LogError("KZ_ERROR: %s: %s", operation, task == nullptr ? "no task" : "no state function");
  return false;
}

}  // namespace

namespace task_state_detail {

void InvokePlain(const StateFunc& function, void*) { function.plain(); }

TaskState* AddState(SystemTask2* task, const StateFunc& function, std::int32_t priority, const char* name,
                    void* object) {
  if (!CheckFunction("AddState", task, function)) return nullptr;
  SYSTEM_TASK& node = task->task_node;
  // A null name matches nothing, so such a call adds a new record even for a function already
  // listed.
  TaskState* record = name != nullptr ? FindByName(node, name) : nullptr;
  // An unchanged priority leaves the record in its place, so its order among equals is kept.
  if (record != nullptr && record->priority == priority) {
    record->function = function;
    record->object = object;
    return record;
  }
  if (record != nullptr) {
    // The same record is moved, so a current_state that names it stays valid. A running state that
    // moves itself takes the walk along: the next state is read from its new place.
    Unlink(node, record);
  } else {
    void* block = OwnedAlloc(task, sizeof(TaskState));
    if (block == nullptr) return nullptr;
    record = new (block) TaskState{};
  }
  record->function = function;
  record->object = object;
  record->priority = priority;
  // Only the pointer is kept and later searches read through it, so the string must live as long
  // as the record.
  record->name = name;
  InsertSorted(node, record);
  return record;
}

bool SetState(SystemTask2* task, const StateFunc& function, void* object) {
  if (!CheckFunction("SetState", task, function)) return false;
  TaskState* running = task->task_node.current_state;
  if (running == nullptr) {
    platform::LogError("KZ_ERROR: SetState: the task has no current state");
    return false;
  }
  // The call under way is not interrupted; the new function is used when this record next runs.
  running->function = function;
  running->object = object;
  return true;
}

bool SetStateByName(SystemTask2* task, const StateFunc& function, const char* name, void* object) {
  if (!CheckFunction("SetStateByName", task, function) || name == nullptr) return false;
  TaskState* state = FindByName(task->task_node, name);
  if (state == nullptr) return false;
  state->function = function;
  state->object = object;
  return true;
}

}  // namespace task_state_detail

TaskState* AddState(SystemTask2* task, PlainState function, std::int32_t priority, const char* name) {
  return task_state_detail::AddState(task, ToStateFunc(function), priority, name, nullptr);
}

bool SetState(SystemTask2* task, PlainState function) {
  return task_state_detail::SetState(task, ToStateFunc(function), nullptr);
}

bool SetStateByName(SystemTask2* task, PlainState function, const char* name) {
  return task_state_detail::SetStateByName(task, ToStateFunc(function), name, nullptr);
}

void RemoveState(SystemTask2* task) {
  SYSTEM_TASK& node = task->task_node;
  TaskState* running = node.current_state;
  if (running == nullptr) {
    platform::LogError("KZ_ERROR: RemoveState: the task has no current state");
    return;
  }
  // Asked before the list is touched, so a refused removal changes nothing.
  if (!CanLeaveState("RemoveState")) return;
  if (running == node.first_state) {
    if (running->next == nullptr) {
      // Removing the only state ends the task instead of leaving it with an empty list.
      KillSelf();
      return;
    }
    node.first_state = running->next;
    // Cleared because the record it names is freed next; the dispatcher sets it again.
    node.current_state = nullptr;
    TaskFree(running);
    // The dispatcher runs the list again from its new head, the state after this one.
    JumpToRunner(ResumeCode::kRunAgain);
  }
  TaskState* previous = FindPrevious(node, running);
  if (previous == nullptr) {
    platform::LogError("KZ_ERROR: RemoveState: the current state is not in the task's list");
    return;
  }
  previous->next = running->next;
  TaskFree(running);
  // With A, B, C and B removed, A becomes current and its next is already C, so the resumed visit
  // goes on with C and does not repeat A.
  node.current_state = previous;
  task->NextState();
}

}  // namespace kwal
