/*
 * Ties an item's life to its owner: a state added by the base constructor polls the weak handle
 * and kills the item once it reads null.
 */
#include "enemy/items/ene_item_base_task.h"

#include "engine/task_state.h"

namespace kwal {

inline constexpr std::int32_t kOwnerTiePriority = 1;

eneItemBaseTask::eneItemBaseTask(EnemyTask& owner) : owner_(owner.handle) {
  AddState(this, &eneItemBaseTask::eibCtrl0, kOwnerTiePriority, "&eneItemBaseTask::eibCtrl0", this);
}

eneItemBaseTask::~eneItemBaseTask() = default;

void eneItemBaseTask::eibCtrl0() {
  if (Owner() == nullptr) KillSelf();
}

}  // namespace kwal
