/*
 * Walks a ring of nodes by calling each exec and letting the returned or thrown resume code choose
 * the next step. The walk's position is g_current, which DestroyerExec moves to the successor
 * itself before the loop reads it again. RunStatesFrom calls the state functions, and an early
 * leave throws through it to the innermost RunTaskList.
 */
#include "engine/task_runner.h"

#include "engine/task_lifecycle.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"

namespace kwal {
namespace {

SYSTEM_TASK* g_current = nullptr;
int g_runner_depth = 0;  // nested RunTaskList calls under way

}  // namespace

void RunTaskList(SYSTEM_TASK* head) {
  if (head == nullptr) {
    platform::LogError("KZ_ERROR: RunTaskList: no list");
    return;
  }
  // Kept for nesting: when an inner list ends, the outer walk must find its own node current
  // again.
  SYSTEM_TASK* const outer_current = g_current;
  ++g_runner_depth;
  g_current = head;
  ResumeCode code = ResumeCode::kFirstArrival;
  while (code != ResumeCode::kListEnd) {
    // The other two codes leave g_current alone, since it already names the node to run.
    if (code == ResumeCode::kFirstArrival || code == ResumeCode::kNextNode) g_current = g_current->next;
    SYSTEM_TASK* node = g_current;
    try {
      code = node->exec(node);
    } catch (const TaskJump& jump) {
      code = jump.code;
    }
  }
  g_current = outer_current;
  --g_runner_depth;
}

SYSTEM_TASK* CurrentTask() { return g_current; }

bool CanLeaveState(const char* operation) {
  if (g_runner_depth > 0) return true;
  platform::LogError("KZ_ERROR: %s: no task list is running; nothing to leave", operation);
  return false;
}

void JumpToRunner(ResumeCode code) { throw TaskJump{code}; }

void RunStatesFrom(SystemTask2& task, TaskState* first, StateGate gate) {
  SYSTEM_TASK& node = task.task_node;
  for (TaskState* state = first; state != nullptr; state = state->next) {
    node.current_state = state;
    if (gate == nullptr || gate(*state)) state->function(state->object);
  }
}

void LeaveStateAndResume(SystemTask2& task, TaskExec resume) {
  if (!CanLeaveState("NextState")) return;
  task.task_node.exec = resume;
  JumpToRunner(ResumeCode::kRunAgain);
}

ResumeCode StateDispatcherExec(SYSTEM_TASK* node) {
  RunStatesFrom(*StateTaskOf(node), node->first_state, nullptr);
  return ResumeCode::kNextNode;
}

ResumeCode ResumeStatesExec(SYSTEM_TASK* node) {
  // Set before the states run, so that an early leave from one of them can install a different
  // exec and keep it.
  node->exec = &StateDispatcherExec;
  // With states A, B, C and B current, only C runs on this visit.
  TaskState* after = node->current_state != nullptr ? node->current_state->next : node->first_state;
  RunStatesFrom(*StateTaskOf(node), after, nullptr);
  return ResumeCode::kNextNode;
}

ResumeCode KillSelfExec(SYSTEM_TASK* node) {
  task_lifecycle::KillTaskNow(node);
  return ResumeCode::kNextNode;
}

ResumeCode DestroyerExec(SYSTEM_TASK* node) {
  // Read first, because the node's memory goes back to the task heap in the next call.
  SYSTEM_TASK* successor = node->next;
  task_lifecycle::DestroyTaskNode(node);
  g_current = successor;
  return ResumeCode::kRunSuccessor;
}

namespace task_lifecycle {
namespace {

ResumeCode ListEndReachedExec(SYSTEM_TASK*) { return ResumeCode::kListEnd; }

}  // namespace

// The first visit returns normally, so the tasks the callback created run at once,
// in this same walk.
ResumeCode ListEndExec(SYSTEM_TASK* head) {
  if (head->init_callback != nullptr) head->init_callback(head);
  head->exec = &ListEndReachedExec;
  return ResumeCode::kNextNode;
}

}  // namespace task_lifecycle
}  // namespace kwal
