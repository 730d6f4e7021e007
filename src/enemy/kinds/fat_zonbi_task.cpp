/*
 * Layers item throwing, a one-time opening charge and its own part-loss rules over the shared
 * human enemy behaviour, steered by the bits of `kind_flags`. `Ctrl` first settles what a held
 * item means for this step, then runs the base control. `TurnToTarget` records the distance that
 * `SelectAttack` later needs to decide whether the charge row stands. `ActClose` and `ActAttack`
 * set the flags and the action, and `SelectMotion` reads both to choose the motion, so a change to
 * one of them usually needs a look at the others.
 */
#include "enemy/kinds/fat_zonbi_task.h"

#include <algorithm>
#include <cmath>

#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/violence_setting.h"
#include "engine/task_state.h"
#include "stage/camera/camera_task.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kHipsZone = 12;
constexpr int kBellyZone = 2;
constexpr int kLeftHandZone = 7;
constexpr int kRightHandZone = 11;
constexpr float kSpeedScale = 1.0f;

// Zones that take the shot's large amount, and those that take nothing.
bool LargeDamageZone(int zone) { return zone == 3 || zone == kLeftHandZone || zone == kRightHandZone; }
bool NoDamageZone(int zone) { return zone == 10 || zone == 16; }

}  // namespace

// The tables are static because `reactions` keeps a pointer to the result. Body 29 has one of its
// own and the other bodies share the second; the body's own rows are copied in first, then both
// flinch rows are replaced.
const ReactionTable& FatCarryReactions(int body) {
  static ReactionTable tables[2];
  const int index = body == 29 ? 1 : 0;
  ReactionTable& table = tables[index];
  const ReactionTable* own = GetHumanBodyTables(body).reactions;
  if (own != nullptr) table = *own;
  constexpr int kCarryRow[kHitGroupCount] = {911, 914, 912, 917, 915, 911, 918, 916};
  std::copy(std::begin(kCarryRow), std::end(kCarryRow), table.flinch);
  std::copy(std::begin(kCarryRow), std::end(kCarryRow), table.second_flinch);
  return table;
}

FatZonbiTask::FatZonbiTask(std::span<const std::uint8_t> record) : Enemy_DeadSplash(record) {
  // A call through a pointer to a virtual member reaches the override, so this state runs
  // `FatZonbiTask::Ctrl`.
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&FatZonbiTask::Ctrl", this);
}

void FatZonbiTask::TakeItem(int row, int /*unused*/) {
  throwItemSaveTask* item = CreateHeldThrowable(*this, row);
  if (item == nullptr) return;
  held_item = item->handle;
  kind_flags |= kFatHolding;
  // The walk must be saved before it is replaced, as `PutDownItem` restores it from here.
  saved_advance_motion = walk_motion;
  walk_motion = kFatCarryMotion;
  reactions = &FatCarryReactions(body);
}

void FatZonbiTask::PutDownItem() {
  kind_flags &= ~(kFatHolding | kFatThrowing);
  reactions = GetHumanBodyTables(body).reactions;
  walk_motion = saved_advance_motion;
  attack_row = 0;
}

void FatZonbiTask::Ctrl() {
  // Once the throw has begun, a missing item is expected, so only a carry without a throw counts
  // as a loss; `ActAttack` cleans up after the throw.
  if ((kind_flags & kFatHolding) != 0 && (kind_flags & kFatThrowing) == 0) {
    if (held_item.Get() != nullptr) {
      attack_row = std::max(0, attack_row_count - 1);  // the throw row
    } else {
      PutDownItem();
      // An attack, its end or a decision under way is not interrupted; otherwise the drop motion
      // plays, with its own walk as the saved motion instead of the carrying one.
      if (action != kActionAttack && action != kActionAttackEnd && action != kActionDecide) {
        saved_motion = saved_advance_motion;
        saved_frame = 10;
        PlayMotion(kFatDropMotion, 10.0f, 10);
        action = kActionDecide;
      }
    }
  }
  EneHuman::Ctrl();
}

void FatZonbiTask::TurnToTarget(const Vec3& d, float distance) {
  last_distance = distance;
  EneHuman::TurnToTarget(d, distance);
}

void FatZonbiTask::ActApproach() {
  if ((kind_flags & kFatHolding) == 0) {
    EneHuman::ActApproach();
    return;
  }
  // While carrying, distance plays no part here: being inside the view cone is enough to start the
  // throw checks.
  if (IsInHorizontalViewCone(*this)) action = kActionClose;
}

void FatZonbiTask::ActClose() {
  if ((kind_flags & kFatHolding) != 0) {
    if (rank < GetAttackerLimit() && CanAttackFromRank(this, rank, 0.5f)) {
      const int side = ChooseTargetSideNear(view_aim_point);
      if (side >= 0 && !HasActiveMultiWordBox(this)) {
        target_side = static_cast<std::int16_t>(side);
        // The wait only runs down on steps where every check above passes, and keeps its value
        // otherwise. A wait of 2 goes to 1, then 0, and the third such step throws.
        if (attack_wait <= 0.0f) {
          kind_flags |= kFatThrowing;
          action = kActionAttack;
          attack_wait = ComputeAttackWait();
        } else {
          attack_wait -= 1.0f / kSpeedScale;
        }
      }
    }
    return;
  }
  if ((kind_flags & kFatCharging) != 0) {
    // The charge gives way when another row has been chosen or when its motion ends. In the second
    // case `kFatCharging` stays set, so that `SelectMotion` can start the attack motion itself.
    if (attack_row != 0) {
      kind_flags = (kind_flags & ~kFatCharging) | kFatChargeUsed;
      EneHuman::ActClose();
    }
    if (MotionEnded()) {
      EneHuman::ActClose();
      kind_flags |= kFatChargeUsed;
    }
    return;
  }
  EneHuman::ActClose();
  // The first attack with row 0 is turned back into the close action, which lets the charge motion
  // play before the blow. No method here clears `kFatChargeUsed`.
  if (action == kActionAttack && attack_row == 0 && (kind_flags & kFatChargeUsed) == 0) {
    kind_flags |= kFatCharging;
    action = kActionClose;
  }
}

void FatZonbiTask::ActAttack() {
  if ((kind_flags & kFatThrowing) == 0) {
    EneHuman::ActAttack();
    return;
  }
  if (MotionEnded()) {
    PutDownItem();
    action = kActionRecoil;
  }
}

bool FatZonbiTask::ChargeRowHolds() const {
  if ((kind_flags & kFatChargeUsed) != 0 || attack_row_count == 0) return false;
  if (IsPartLost(PartSlot(kLeftHandZone)) || IsPartLost(PartSlot(kRightHandZone))) return false;
  // With a reach of 10, the row holds from a distance of 9 upwards; nearer than that the charge is
  // passed over.
  return last_distance >= attack_rows[0].reach - 1.0f;
}

void FatZonbiTask::SelectAttack(int start) {
  attack_row = 0;
  if (ChargeRowHolds()) return;
  // Row 0 is kept for the charge, so the base search starts at row 1 or later.
  EneHuman::SelectAttack(std::max(start, 1));
}

void FatZonbiTask::SelectMotion(const Vec3& d, float distance) {
  const bool entered = action != previous_action;
  if ((kind_flags & kFatHolding) != 0) {
    if (action == kActionAttack && entered) PlayMotion(kFatThrowMotion, 10.0f, 10);
    return;
  }
  if ((kind_flags & kFatCharging) != 0 && action == kActionClose) {
    // Starting the motion again on each step would keep it from ending, and `ActClose` waits for
    // that end.
    if (Motion() != kFatChargeMotion) PlayMotion(kFatChargeMotion, 10.0f, 10);
    return;
  }
  if ((kind_flags & kFatCharging) != 0 && action == kActionAttack) {
    if (entered && attack_row_count > 0) {
      PlayMotion(attack_rows[attack_row].motion, 10.0f, 10);
      kind_flags &= ~kFatCharging;
    }
    return;
  }
  EneHuman::SelectMotion(d, distance);
}

void FatZonbiTask::DamagePart(int zone) {
  if (zone == kBellyZone) return;
  const int slot = PartSlot(zone);
  // Slot 0 and slots outside the bones are refused before `part_damage` is indexed.
  if (slot <= 0 || slot >= bone_count) return;
  const int count = PartVariantCount(*this, slot);
  if (count <= 0) return;
  // The first shared increment is the larger one (15 against 7 at the
  // nearest distance).
  if (LargeDamageZone(zone)) {
    part_damage[slot] += SharedPartIncrement(0);
  } else if (!NoDamageZone(zone)) {
    part_damage[slot] += SharedPartIncrement(1);
  }
  // Each 15 points of damage move the part on by one variant: 37 points give variant 2.
  int variant = part_damage[slot] / 15;
  // A part with a torn variant before its last can be lost.
  const bool losable = count > 1;
  // Where tearing is off, the part stops one short of its last variant and its damage is held just
  // under the next step. With 4 variants, 50 points would give 3; it becomes variant 2 with 44
  // points.
  if (((enemy_flags & kEnemyTearsParts) == 0 || !PartTearingAllowed()) && losable && variant >= count - 1) {
    variant = std::max(0, count - 2);
    part_damage[slot] = variant * 15 + 14;
  }
  if (variant >= count - 1) {
    // The hips reach their last variant only on a dead enemy whose zone 3 and both hands are
    // already gone, and the remaining upper zones are then hidden with them. Until then they stop
    // one variant earlier.
    if (zone == kHipsZone) {
      const bool hands_gone = bone_slots[PartSlot(kLeftHandZone)].part_variant >=
                                  PartVariantCount(*this, PartSlot(kLeftHandZone)) &&
                              bone_slots[PartSlot(kRightHandZone)].part_variant >=
                                  PartVariantCount(*this, PartSlot(kRightHandZone));
      if (losable && IsDead() && IsPartGone(PartSlot(3)) && hands_gone) {
        variant = count - 1;
        for (const int hidden : {1, 4, 8, 3}) {
          const int s = PartSlot(hidden);
          if (s > 0) HideSlotPart(s);
        }
      } else {
        variant = count - 2;
      }
    } else {
      variant = count - 1;
    }
  }
  SelectSlotPart(variant, slot);
}

}  // namespace kwal
