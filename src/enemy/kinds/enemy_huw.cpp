/*
 * Adds two things to the base enemy: a look point that climbs during an attack, and a close-range
 * step that spaces attacks out while two sides play. ActClose starts the attack, and CalcLookPoint
 * follows its motion.
 */
#include "enemy/kinds/enemy_huw.h"

#include <algorithm>

#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "engine/task_state.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr float kSpeedScale = 1.0f;
constexpr float kLowLook = 12.0f;

}  // namespace

Enemy_Huw::Enemy_Huw(std::span<const std::uint8_t> record) : Enemy_zs_DeadCtrl(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Huw::Ctrl", this);
}

void Enemy_Huw::CalcLookPoint() {
  if (action != kActionAttack) {
    EneHuman::CalcLookPoint();
    return;
  }
  const float rise = hit_frame - 30.0f;
  // Blends from the low look height to the full one, arriving 30 frames before the hit. With
  // hit_frame 90 the rise lasts 60, so at frame 30 the weight is 0.5. A hit frame of 30 or less
  // gives full height at once and avoids dividing by zero.
  const float a = rise > 0.0f ? std::min(1.0f, MotionTime() / rise) : 1.0f;
  look_point = BoneWorldPosition(PartSlot(kPartHips));
  look_point.y += a * look_height + (1.0f - a) * kLowLook;
}

void Enemy_Huw::ActClose() {
  const float distance = target_distance;
  SelectAttack(0);
  ApproachAdjust(*this, held_target_, distance);
  // With a reach of 10, the enemy backs off below 9, approaches above 15, and goes on to attack
  // only in between.
  if (distance < reach - 1.0f) {
    action = kActionBackOff;
    return;
  }
  if (distance > reach + 5.0f) {
    action = kActionApproach;
    return;
  }
  // Counted before the word box and rank tests, so the spacing runs down even while those hold the
  // attack back.
  if (GetSideGlobals().playing_side_count == 2) {
    --attack_spacing;
  } else {
    attack_spacing = 0;
  }
  if (HasActiveMultiWordBox(this)) return;
  if (rank >= GetAttackerLimit() || attack_spacing > 0 || !CanAttackFromRank(this, rank, 0.5f)) return;
  const int side = ChooseTargetSideNear(view_aim_point);
  if (side < 0) return;
  if (attack_wait <= 0.0f) {
    target_side = static_cast<std::int16_t>(side);
    target_side_mask = static_cast<std::int16_t>(1 << side);
    attack_spacing = kHuwAttackSpacing;
    action = kActionAttack;
    attack_wait = ComputeAttackWait();
  } else {
    attack_wait -= 1.0f / kSpeedScale;
  }
}

}  // namespace kwal
