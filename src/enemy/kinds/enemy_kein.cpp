/*
 * Manages two arms that can be lost and regrown on top of the decaying enemy. Ctrl adds up the
 * damage of each arm's slots and takes the arm off, Draw shows a stump in its place, and
 * DecideAttack sends the enemy into the special action when its attack row is the regrowth one.
 * There SelectMotion restores the arms once and ActSpecial fades the stumps and ends the action.
 * arm_flags, one bit per arm, and stump_alpha tie these steps together.
 */
#include "enemy/kinds/enemy_kein.h"

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/violence_setting.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "stage/effects/effect_hooks.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kUpperChestSlot = 1;
constexpr int kRegrowthKind = 7;
constexpr std::int32_t kAttackSound = 0x1EA9;
constexpr std::int32_t kRegrowthSound = 0x11EA9;
constexpr int kRegrowBoth = 943;
constexpr int kRegrowLeft = 940;
constexpr int kRegrowRight = 942;
constexpr std::uint32_t kStumpBlend = 0x1900;
constexpr float kSpeedScale = 1.0f;
constexpr std::int32_t kArmEffect = 5;

}  // namespace

Enemy_Kein::Enemy_Kein(std::span<const std::uint8_t> record) : Enemy_DeadTexChg(record) {
  // Clears slots 6 to 12 and 14 to 20, so that both damage sums start from zero.
  for (const int first : kKeinArmFirstSlot) {
    for (int s = first; s < first + kKeinArmSlots; ++s) part_damage[s] = 0;
  }
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Kein::Ctrl", this);
}

bool Enemy_Kein::UpperChestGone() const { return IsPartGone(kUpperChestSlot); }

int Enemy_Kein::ArmDamage(int group) const {
  int sum = 0;
  const int first = kKeinArmFirstSlot[group];
  for (int s = first; s < first + kKeinArmSlots; ++s) sum += part_damage[s];
  return sum;
}

void Enemy_Kein::Ctrl() {
  if (UpperChestGone()) {
    // The arms go with the upper chest.
    for (const int first : kKeinArmFirstSlot) HideSlotPart(first);
  } else if (PartTearingAllowed()) {
    for (int group = 0; group < kKeinArmGroups; ++group) {
      const int first = kKeinArmFirstSlot[group];
      // The flag too: a body without swappable arms keeps showing variant 0.
      if (bone_slots == nullptr || bone_slots[first].part_variant != 0 || ArmOff(group)) continue;
      // The sum over all seven slots decides: 10 on one slot and 6 on another make 16, and the arm
      // goes, while exactly 15 leaves it on.
      if (ArmDamage(group) <= 15) continue;
      HideSlotPart(first);
      // Both stumps share this value, so losing the second arm brings the first stump back to full
      // strength too.
      stump_alpha = 1.0f;
      arm_flags = static_cast<std::uint16_t>(arm_flags | (1u << group));
      for (int s = first; s < first + kKeinArmSlots; ++s) {
        const Matrix4& bone = EnemyBoneMatrix(*this, s);
        Effects().CreateEffectAt(kArmEffect, {bone.m[3][0], bone.m[3][1], bone.m[3][2]}, 2.0f);
      }
      arm_shooter[group] = static_cast<std::int16_t>(hitting_side);
    }
  }
  EneHuman::Ctrl();
}

void Enemy_Kein::Draw() {
  Enemy_DeadTexChg::Draw();
  if (UpperChestGone() || stump_alpha <= 0.0f) return;
  for (int group = 0; group < kKeinArmGroups; ++group) {
    if (!ArmOff(group)) continue;
    KzLoadMatrixFrom(EnemyBoneMatrix(*this, kKeinArmFirstSlot[group]));
    DrawModelAlpha(kKeinStumpModel[group], stump_alpha, kStumpBlend);
  }
}

void Enemy_Kein::DecideAttack() {
  if (HasActiveMultiWordBox(this)) return;
  // The count is tested first because attack_row is only a usable index when there are rows. A
  // regrowth row never leads to an attack here; it waits for the current motion to end.
  if (attack_row_count > 0 && attack_rows[attack_row].kind == kRegrowthKind) {
    if (MotionEnded()) action = kActionSpecial;
    return;
  }
  if (rank < GetAttackerLimit() && (MotionEnded() || action == kActionDecide) &&
      CanAttackFromRank(this, rank, 0.5f)) {
    const int side = ChooseTargetSideNear(view_aim_point);
    if (side >= 0 && attack_wait <= 0.0f) {
      target_side = static_cast<std::int16_t>(side);
      action = kActionAttack;
      attack_wait = ComputeAttackWait();
      PlaySe(kAttackSound);
    }
    return;
  }
  // Reached only when the rank, motion or attacker test above fails, so the wait does not run down
  // on calls that get as far as choosing a side.
  attack_wait -= 1.0f / kSpeedScale;
}

void Enemy_Kein::SelectMotion(const Vec3& d, float distance) {
  if (action != kActionSpecial) {
    EneHuman::SelectMotion(d, distance);
    return;
  }
  // Acts only on entry to the action; otherwise the motion and sound would restart on each call.
  if (action == previous_action) return;
  const bool left =
      ArmOff(0) || (bone_slots != nullptr && bone_slots[kKeinArmFirstSlot[0]].part_variant != 0);
  const bool right =
      ArmOff(1) || (bone_slots != nullptr && bone_slots[kKeinArmFirstSlot[1]].part_variant != 0);
  // Both arms missing plays 943, only the left 940, and anything else 942.
  PlayMotion(left && right ? kRegrowBoth : left ? kRegrowLeft : kRegrowRight, 0.0f, 0);
  for (int group = 0; group < kKeinArmGroups; ++group) {
    const int first = kKeinArmFirstSlot[group];
    if (bone_slots == nullptr || (bone_slots[first].part_variant == 0 && !ArmOff(group))) continue;
    SelectSlotPart(0, first);
    // Without this the old sum, still above 15, would make Ctrl take the arm off again once
    // arm_flags is cleared.
    for (int s = first; s < first + kKeinArmSlots; ++s) part_damage[s] = 0;
  }
  PlaySe(kRegrowthSound);
}

void Enemy_Kein::ActSpecial() {
  // The previous_action test keeps the end of the motion before the regrowth from being taken for
  // the end of the regrowth itself. The flags stay set until then, so Draw can still show the
  // stumps.
  if (previous_action == kActionSpecial && MotionEnded()) {
    arm_flags = 0;
    action = kActionClose;
  }
  // From 1.0 the stumps fade out in about 50 calls.
  stump_alpha -= 0.02f;
}

}  // namespace kwal
