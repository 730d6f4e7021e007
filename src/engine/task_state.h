#pragma once
// Task states: named state functions that a task runs on every visit in
// ascending priority. A state function is a member function of the most-derived
// object that registers it, taken with its literal name:
//
//   AddState(this, &GameOverTask::prep, 0, "&GameOverTask::prep", this);
//
// The records live in the task heap (OwnedAlloc) and die with their task.

#include <cstdint>
#include <type_traits>

#include "engine/task_system.h"

namespace kwal {

struct StateFunctionHost {};
using ErasedMemberState = void (StateFunctionHost::*)();
using PlainState = void (*)();

// The function field of a state: a member function of some class (kept with the
// call thunk of that class) or a plain function such as DoNothing or KillSelfThunk.
struct StateFunc {
  using Invoker = void (*)(const StateFunc& function, void* object);

  Invoker invoke = nullptr;  // null: no function
  union {
    ErasedMemberState member = nullptr;
    PlainState plain;
  };

  void operator()(void* object) const { invoke(*this, object); }
  friend bool operator==(const StateFunc& a, const StateFunc& b);
};

struct TaskState {
  StateFunc function;
  void* object;           // the object the function is called on
  std::int32_t priority;  // ascending; level-checked tasks read the low 16 bits as a level
  const char* name;       // "&Class::function", or null; must outlive the state (a literal)
  TaskState* next;
};
static_assert(std::is_trivially_destructible_v<TaskState>);

namespace task_state_detail {

template <class T>
void InvokeMember(const StateFunc& function, void* object) {
  (static_cast<T*>(object)->*reinterpret_cast<void (T::*)()>(function.member))();
}
void InvokePlain(const StateFunc& function, void* object);

TaskState* AddState(SystemTask2* task, const StateFunc& function, std::int32_t priority, const char* name,
                    void* object);
bool SetState(SystemTask2* task, const StateFunc& function, void* object);
bool SetStateByName(SystemTask2* task, const StateFunc& function, const char* name, void* object);

}  // namespace task_state_detail

template <class T>
StateFunc ToStateFunc(void (T::*function)()) {
  StateFunc result;
  if (function == nullptr) return result;
  result.invoke = &task_state_detail::InvokeMember<T>;
  result.member = reinterpret_cast<ErasedMemberState>(function);
  return result;
}
StateFunc ToStateFunc(PlainState function);

// Adds a state, or with a name already present: the same priority swaps function
// and object in place; another priority moves the record to its new place. Equal
// priorities keep the order of adding. Null when the task heap is full.
template <class T, class Object>
requires std::is_convertible_v<Object*, T*> TaskState* AddState(SystemTask2* task, void (T::*function)(),
                                                                std::int32_t priority, const char* name,
                                                                Object* object) {
  return task_state_detail::AddState(task, ToStateFunc(function), priority, name, static_cast<T*>(object));
}
TaskState* AddState(SystemTask2* task, PlainState function, std::int32_t priority, const char* name);

// Gives the state now running (or, between visits, the one that ran last) a new
// function and object, from the next visit on; its priority, name and place stay.
template <class T, class Object>
requires std::is_convertible_v<Object*, T*>
bool SetState(SystemTask2* task, void (T::*function)(), Object* object) {
  return task_state_detail::SetState(task, ToStateFunc(function), static_cast<T*>(object));
}
bool SetState(SystemTask2* task, PlainState function);

// Gives the first state named `name` a new function and object; false (nothing
// changed) when no state has that name.
template <class T, class Object>
requires std::is_convertible_v<Object*, T*>
bool SetStateByName(SystemTask2* task, void (T::*function)(), const char* name, Object* object) {
  return task_state_detail::SetStateByName(task, ToStateFunc(function), name, static_cast<T*>(object));
}
bool SetStateByName(SystemTask2* task, PlainState function, const char* name);

// Removes the state now running and goes on with the next state in this visit;
// removing the last remaining state kills the task (KillSelf).
void RemoveState(SystemTask2* task);

}  // namespace kwal
