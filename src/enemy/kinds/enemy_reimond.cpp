/*
 * Gives an enemy a chainsaw that lights it while drawing and makes it alternate between two attack
 * rows.
 */
#include "enemy/kinds/enemy_reimond.h"

#include "enemy/items/chainsaw.h"
#include "engine/task_state.h"
#include "render3d/scene_lights.h"

namespace kwal {
namespace {

constexpr int kSawLight = 3;

}  // namespace

Enemy_Reimond::Enemy_Reimond(std::span<const std::uint8_t> record) : Enemy_DeadTexChg(record) {
  enemy_flags &= ~kEnemyTearsParts;
  chainsaw = CreateChainsaw(*this);
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Reimond::Ctrl", this);
}

void Enemy_Reimond::Draw() {
  if (IsDead() || chainsaw == nullptr) {
    Enemy_DeadTexChg::Draw();
    return;
  }
  // The saw lights its owner while it revs.
  BackupSceneLight(kSawLight);
  // The light is set between backup and restore, so the change reaches only this enemy's drawing.
  chainsaw->SetSawLight();
  Enemy_DeadTexChg::Draw();
  RestoreSceneLight(kSawLight);
}

void Enemy_Reimond::SelectAttack(int /*start*/) { EneHuman::SelectAttack((swing_toggle & 1) != 0 ? 1 : 0); }

void Enemy_Reimond::ActClose() {
  const float distance = target_distance;
  SelectAttack(0);
  ApproachAdjust(*this, held_target_, distance);
  // With a reach of 20 it backs off under 18, approaches beyond 26 and may attack in between.
  if (distance < reach - 2.0f) {
    action = kActionBackOff;
  } else if (distance > reach + 6.0f) {
    action = kActionApproach;
  } else {
    DecideAttack();
    // Switches rows only when an attack was really decided.
    if (action == kActionAttack) swing_toggle ^= 1;
  }
}

}  // namespace kwal
