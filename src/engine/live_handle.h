#pragma once
// Weak handles to tasks. Items, thrown objects and enemies that follow a task
// without owning it keep a handle instead of a pointer: the followed task
// leaves the table in its destructor, so a handle resolves to null as soon
// as the task has been killed (and so before its memory goes), even when the
// follower runs a frame after it. Handle numbers are never given twice in a
// run.
//
//   handle = LiveHandle<EnemyTask>::Register(this);   // in the constructor
//   handle.Forget();                                   // in the destructor
//   if (EnemyTask* enemy = owner.Get()) ...            // null once destroyed

#include <cstdint>

#include "engine/task_node.h"

namespace kwal {

namespace live_handle_detail {
std::uint32_t Register(void* object);
void Forget(std::uint32_t id);
void* Resolve(std::uint32_t id);
}  // namespace live_handle_detail

template <class T>
struct LiveHandle {
  std::uint32_t id = 0;  // 0: nothing

  static LiveHandle Register(T* object) { return {live_handle_detail::Register(object)}; }
  void Forget() const { live_handle_detail::Forget(id); }
  // The task, or null once it has been killed (or the handle is empty).
  T* Get() const {
    T* task = static_cast<T*>(live_handle_detail::Resolve(id));
    return task != nullptr && task->task_node.tag == kLiveTaskTag ? task : nullptr;
  }
};

}  // namespace kwal
