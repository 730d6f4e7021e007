/*
 * Clears the owner pointer when a tie is refused or cut, so the destructor unties only a tie that
 * still stands.
 */
#include "enemy/ene_item_base.h"

#include "enemy/ene_human.h"

namespace kwal {

eneItemBaseTask::eneItemBaseTask(EneHuman* owner) : owner_(owner) {
  if (owner_ != nullptr && !owner_->TieItem(this)) owner_ = nullptr;
}

eneItemBaseTask::~eneItemBaseTask() {
  if (owner_ != nullptr) owner_->UntieItem(this);
}

void eneItemBaseTask::OwnerGone() {
  owner_ = nullptr;
  Kill();
}

}  // namespace kwal
