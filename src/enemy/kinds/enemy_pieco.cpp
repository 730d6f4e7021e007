/*
 * Lets an enemy hold one throwable at a time, killing the old one before a new one is made and the
 * last one when the enemy is destroyed.
 */
#include "enemy/kinds/enemy_pieco.h"

#include "engine/task_state.h"
#include "platform/log.h"

namespace kwal {

Enemy_Pieco::Enemy_Pieco(std::span<const std::uint8_t> record) : Enemy_zs_DeadCtrl(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Pieco::Ctrl", this);
}

Enemy_Pieco::~Enemy_Pieco() { DropHeldItem(); }

void Enemy_Pieco::DropHeldItem() {
  // The handle may no longer lead to an item, hence the test.
  if (throwItemSaveTask* held = held_item.Get()) held->Kill();
  held_item = {};
}

void Enemy_Pieco::TakeItem(int row, int /*restore*/) {
  if (held_item.Get() != nullptr) platform::LogDebug("Enemy_Pieco %d: a new throwable replaces the old", enemy_serial);
  DropHeldItem();
  if (throwItemSaveTask* item = CreateHeldThrowable(*this, row)) held_item = item->handle;
}

}  // namespace kwal
