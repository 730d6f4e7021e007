#pragma once
// The runner: walks a task list once per frame and runs every node's exec.
//
// Leaving a state function early (KillSelf, SystemTask2::NextState, RemoveState)
// goes back to the innermost RunTaskList with a resume code. The jump is a
// TaskJump thrown by those operations and caught only by RunTaskList: it unwinds
// the state function's frames properly (local destructors run) and it is control
// flow, not an error. State functions must let it pass: no catch (...) that
// swallows it, and no early leave from inside a destructor.

#include "engine/task_node.h"

namespace kwal {

class SystemTask2;

// Runs every node of the head's run ring once, in ring order. Re-entrant: a state
// function may run another list.
void RunTaskList(SYSTEM_TASK* head);

// The node being run (inside an init callback, the list head); null outside any run.
SYSTEM_TASK* CurrentTask();

// ---- For task bases that replace the exec functions (level-checked tasks) ----

// The jump back to the innermost runner.
struct TaskJump {
  ResumeCode code;
};

// Whether a RunTaskList is under way, as an early leave needs; reported when not.
bool CanLeaveState(const char* operation);
// The jump itself; only after CanLeaveState said yes.
[[noreturn]] void JumpToRunner(ResumeCode code);

// Whether a state may run in this visit; null lets every state run.
using StateGate = bool (*)(const TaskState& state);

// Runs the task's states from `first` to the end of the list, as the dispatcher
// does: each becomes the current state, then runs (when the gate allows); the
// next one is read after the call.
void RunStatesFrom(SystemTask2& task, TaskState* first, StateGate gate);

// Leaves the running state function at once; the runner runs the current node
// again, with `resume` as the task's exec. Returns only when no runner is active
// (reported).
void LeaveStateAndResume(SystemTask2& task, TaskExec resume);

// The exec functions of SystemTask2.
ResumeCode StateDispatcherExec(SYSTEM_TASK* node);  // runs all states
ResumeCode ResumeStatesExec(SYSTEM_TASK* node);     // after NextState: the states after the current one
ResumeCode KillSelfExec(SYSTEM_TASK* node);         // after Kill: kills the task on this visit
ResumeCode DestroyerExec(SYSTEM_TASK* node);        // after KillSelf: destroys the task

}  // namespace kwal
