#pragma once
// `EventCtrlTask`: the stage's interpreter task, the first task of every stage
// build. Its construction positions the script (see PositionEventScript); it
// lets one whole frame pass before the first opcode runs, then runs
// runEventScript once per frame. Its destruction releases every stage bank a
// script can have loaded.

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

class EventCtrlTask : public virtual SystemTask2 {
 public:
  EventCtrlTask();
  ~EventCtrlTask() override;

  void Ctrl_wait1();
  void Ctrl();

 private:
  std::uint32_t created_frame_;
};

// Creates the controller as a child of the current task, or at the end of
// `list` as its child; null when the task heap is full.
EventCtrlTask* CreateEventCtrlTask();
EventCtrlTask* CreateEventCtrlTask(SYSTEM_TASK* list);

}  // namespace kwal
