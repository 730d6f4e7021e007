/*
 * Runs a task's states only as far as the game-state stack allows. The constructor installs the
 * dispatcher, which tests each state's level; NextState passes on the resume function, which
 * continues behind the current state.
 */
#include "app/objects/system_task_level_check.h"

#include "app/pause/game_state_stack.h"

namespace kwal {

SystemTaskLevelCheck::SystemTaskLevelCheck() { task_node.exec = &LevelCheckedDispatcherExec; }

SystemTaskLevelCheck::~SystemTaskLevelCheck() = default;

void SystemTaskLevelCheck::NextState() { LeaveStateAndResume(*this, &LevelCheckedResumeExec); }

// Priority 0x70004 gives 4.
std::uint16_t StateLevel(std::int32_t priority) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(priority) & 0xFFFFu);
}

bool LevelAllowsState(const TaskState& state) { return IsTopStateBelow(StateLevel(state.priority)); }

ResumeCode LevelCheckedDispatcherExec(SYSTEM_TASK* node) {
  RunStatesFrom(*StateTaskOf(node), node->first_state, &LevelAllowsState);
  return ResumeCode::kNextNode;
}

ResumeCode LevelCheckedResumeExec(SYSTEM_TASK* node) {
  // Restored before the states run, so that a NextState among them is not overwritten.
  node->exec = &LevelCheckedDispatcherExec;
  TaskState* after = node->current_state != nullptr ? node->current_state->next : node->first_state;
  RunStatesFrom(*StateTaskOf(node), after, &LevelAllowsState);
  return ResumeCode::kNextNode;
}

}  // namespace kwal
