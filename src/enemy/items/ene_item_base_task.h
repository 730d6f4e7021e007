#pragma once
// `eneItemBaseTask`: the base of the things an enemy carries as tasks of
// their own (held models, held throwables, growths...). Its one job is to
// tie the item's life to its owner: the item holds the owner by a weak
// handle and kills itself on the first frame its owner has been killed.
//
//   auto* item = CreateEnemyItem<eneHandItemTask>(enemy, row);

#include <utility>

#include "app/objects/system_task_level_check.h"
#include "enemy/enemy_handle.h"
#include "enemy/enemy_task.h"
#include "engine/task_system.h"

namespace kwal {

class eneItemBaseTask : public virtual SystemTaskLevelCheck {
 public:
  explicit eneItemBaseTask(EnemyTask& owner);
  ~eneItemBaseTask() override;

  // The owner, or null once it has been killed.
  EnemyTask* Owner() const { return owner_.Get(); }
  EnemyHandle OwnerHandle() const { return owner_; }

 private:
  void eibCtrl0();

  EnemyHandle owner_;
};

// The item as a child of its owner at the end of the owner's task list, so
// that it steps after the owner has posed its bones. Null when the task heap
// is full.
template <class T, class... Args>
T* CreateEnemyItem(EnemyTask& owner, Args&&... args) {
  SYSTEM_TASK* node = &owner.task_node;
  return CreateTask<T>(node->list, node->list->prev, node, owner, std::forward<Args>(args)...);
}

}  // namespace kwal
