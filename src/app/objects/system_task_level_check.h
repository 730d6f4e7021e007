#pragma once
// The task base whose states stand still while a menu or the pause is open: a
// state runs only while the top of the game-state stack is below the state's
// level, the low 16 bits of its priority (order group x 65,536 + level).
//
//   class EnemyTask : public MotObjTask, public ColliObjTask, public TblObjTask,
//                     public virtual SystemTaskLevelCheck { ... };
//   AddState(this, &EnemyTask::Draw, 0x70004, "&EnemyTask::Draw", this);  // stops only at level 4
//
// A level-0 state never runs in such a task.

#include <cstdint>

#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"

namespace kwal {

class SystemTaskLevelCheck : public virtual SystemTask2 {
 public:
  // Installs the level-checked dispatcher once the task part is built.
  SystemTaskLevelCheck();
  ~SystemTaskLevelCheck() override;

  // Leaves the running state function and goes on with the states after it, in
  // this same visit, under the same level test.
  void NextState() override;
};

// The level a state runs below: the low 16 bits of its priority.
std::uint16_t StateLevel(std::int32_t priority);
// Whether the game-state stack lets a state of this level run now.
bool LevelAllowsState(const TaskState& state);

// The exec functions of level-checked tasks.
ResumeCode LevelCheckedDispatcherExec(SYSTEM_TASK* node);  // all states, level-checked
ResumeCode LevelCheckedResumeExec(SYSTEM_TASK* node);  // after NextState: the states after the current one

}  // namespace kwal
