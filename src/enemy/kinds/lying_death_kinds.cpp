/*
 * Both kinds register the inherited control state under their own label, and their death override
 * prepares the lying death before switching the running state to the shared death motion.
 */
#include "enemy/kinds/lying_death_kinds.h"

#include "engine/task_state.h"

namespace kwal {

Enemy_Mark::Enemy_Mark(std::span<const std::uint8_t> record) : Enemy_DeadSplash(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Mark::Ctrl", this);
}

void Enemy_Mark::StartDead() {
  StartLyingDeath(*this);
  SetState(this, &EneHuman::DeadMotion, this);
}

Enemy_July::Enemy_July(std::span<const std::uint8_t> record) : Enemy_DeadTexChg(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_July::Ctrl", this);
}

void Enemy_July::StartDead() {
  StartLyingDeath(*this);
  SetState(this, &EneHuman::DeadMotion, this);
}

}  // namespace kwal
