/*
 * Registers the inherited human control state under this kind's own label.
 */
#include "enemy/kinds/zonbi_task.h"

#include "engine/task_state.h"

namespace kwal {

zonbiTask::zonbiTask(std::span<const std::uint8_t> record) : EneHuman(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&zonbiTask::Ctrl", this);
}

}  // namespace kwal
