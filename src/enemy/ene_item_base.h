#pragma once
// `eneItemBaseTask`: a task tied to a human-type enemy (its shadows and body
// copies). The enemy keeps the tie and, when it ends first, cuts it and
// kills the item, so that no item reads an enemy that is gone.

#include "app/objects/system_task_level_check.h"

namespace kwal {

class EneHuman;

class eneItemBaseTask : public virtual SystemTaskLevelCheck {
 public:
  explicit eneItemBaseTask(EneHuman* owner);
  ~eneItemBaseTask() override;

  // Called by the owner as it ends: the item dies on its next visit.
  void OwnerGone();
  EneHuman* owner() const { return owner_; }

 private:
  EneHuman* owner_;
};

}  // namespace kwal
