/*
 * Runs an enemy whose walking, attacks and hit reactions depend on its posture. SelectMotion is
 * the centre: it picks the attack row, finishes transition motions, starts new ones as the target
 * comes near and keeps the posture flags, motion fields and reaction table in step. The approach
 * and close actions hold back while a transition is under way. After an attack the enemy returns
 * to the upright set, and the loss of its right hand switches it to a fixed one-handed set.
 */
#include "enemy/kinds/enemy_moliss.h"

#include <algorithm>

#include "app/motion/motion_tables.h"
#include "enemy/enemy_parts.h"
#include "enemy/kinds/attack_row_choice.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

constexpr int kLowStart = 1148;
constexpr int kUprightToLow = 1149;
constexpr int kLowAdvance = 1152;
constexpr int kLowBackOff = 1150;
constexpr int kLowToStance = 1151;
constexpr int kUprightToStance = 1159;
constexpr int kStanceFromLow = 1142;
constexpr int kStanceFromLowAdvance = 1144;
constexpr int kStanceFromLowBackOff = 1143;
constexpr int kStance = 1145;
constexpr int kStanceAdvance = 1147;
constexpr int kStanceBackOff = 1146;
constexpr int kUprightAdvance = 1157;
constexpr int kUprightApproach = 1158;
constexpr int kUprightBackOff = 1141;
constexpr int kLowAttack = 1140;
constexpr int kUprightAttack = 1139;
constexpr Vec3 kWeaponTip = {2.3262f, -6.5035f, 0.3584f};

// Gives a frame from 0 to length - 1. The floor of 1 avoids a modulo by zero for a motion without
// length.
float RandomFrameOf(int motion) {
  const int length = std::max<int>(1, GetMotionInfo(motion).length);
  return static_cast<float>(NextRandom() % length);
}

}  // namespace

int MolissReactionMotion(MolissTable table) {
  switch (table) {
    case MolissTable::kUpright: return 1153;
    case MolissTable::kLow: return 1156;
    case MolissTable::kStanceFromUpright: return 1154;
    case MolissTable::kStanceFromLow: return 1155;
  }
  // Reached only for a value outside the enumerators, which gets the upright motion.
  return 1153;
}

Enemy_Moliss::Enemy_Moliss(std::span<const std::uint8_t> record) : Enemy_DeadTexChg(record) {
  // The death and lying rows stay the body's own; only the flinches change.
  const ReactionTable own = reactions != nullptr ? *reactions : ReactionTable{};
  for (int t = 0; t < 4; ++t) {
    tables_[t] = own;
    std::fill(std::begin(tables_[t].flinch), std::end(tables_[t].flinch),
              MolissReactionMotion(static_cast<MolissTable>(t)));
    std::fill(std::begin(tables_[t].second_flinch), std::end(tables_[t].second_flinch),
              MolissReactionMotion(static_cast<MolissTable>(t)));
  }
  UseTable(MolissTable::kUpright);
  // The first parameter word chooses a start in the low posture, in which the low walk serves as
  // both walk and run.
  if (SignedWord(0) == kLowStart) {
    posture_flags = kMolissLow;
    UseTable(MolissTable::kLow);
    walk_motion = run_motion = kLowStart;
    idle_motion = kLowAdvance;
    retreat_motion = kLowBackOff;
    attack_wait = 0.0f;
    enemy_flags &= ~kEnemyRunsOnHit;
  }
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Moliss::Ctrl", this);
}

// The pointer leads into this object's array, so it is valid as long as the enemy itself.
void Enemy_Moliss::UseTable(MolissTable table) {
  table_ = table;
  reactions = &tables_[static_cast<int>(table)];
}

bool Enemy_Moliss::HandLost() const { return IsPartLost(PartSlot(kPartRightHand)); }

// Row 2 is for one hand, row 1 for the low posture and row 0 for the rest; the start argument has
// no effect.
void Enemy_Moliss::SelectAttack(int /*start*/) {
  if (HandLost()) {
    UseAttackRow(*this, kMolissOneHandedRow);
  } else {
    UseAttackRow(*this, (posture_flags & kMolissLow) != 0 ? 1 : 0);
  }
}

Vec3 Enemy_Moliss::GetAttackOrigin() {
  // Without the weapon hand the attack starts from the body's position; otherwise it starts from a
  // fixed point in the hand bone's frame, which follows the pose.
  if (attack_row == kMolissOneHandedRow) {
    attack_origin = CameraViewPoint(position);
    return attack_origin;
  }
  attack_origin = CameraViewPoint(PointInBoneFrame(*this, PartSlot(kPartRightHand), kWeaponTip));
  return attack_origin;
}

void Enemy_Moliss::ActApproach() {
  EneHuman::ActApproach();
  // The base may already have decided to close in. Taking that back lets the transition motion
  // play to its end first; the one-handed row has no such motions to wait for.
  if (action == kActionClose && attack_row != kMolissOneHandedRow && InTransition()) action = kActionApproach;
}

void Enemy_Moliss::ActClose() {
  if (attack_row != kMolissOneHandedRow && InTransition()) return;
  EneHuman::ActClose();
}

// The advance motion goes into idle_motion because that is what SelectMotion plays while closing
// in. walk_base_motion is left as it was.
void Enemy_Moliss::SetMotions(int approach, int alternative, int advance, int back_off) {
  walk_motion = approach;
  run_motion = alternative;
  idle_motion = advance;
  retreat_motion = back_off;
}

bool Enemy_Moliss::FinishTransition() {
  if (!MotionEnded()) return false;
  const int motion = Motion();
  if (motion == kUprightToLow) {
    posture_flags |= kMolissLow;
    UseTable(MolissTable::kLow);
    // The drop to the low posture ends in one of two ways. With a reach of 15, a target beyond 30
    // gets the low walk; a nearer one falls through to the next test and the enemy goes straight
    // into the stance.
    if (target_distance > 2.0f * reach) {
      SetMotions(kLowStart, kLowStart, kLowAdvance, kLowBackOff);
      PlayMotion(kLowStart, 0.0f, 0);
      enemy_flags |= kEnemyReacts;
      return true;
    }
  }
  if (motion == kUprightToLow || motion == kLowToStance) {
    // Setting the stance bit is what ends InTransition, so the transition bit may stay set.
    posture_flags |= kMolissStance;
    SetMotions(kStanceFromLow, kStanceFromLow, kStanceFromLowAdvance, kStanceFromLowBackOff);
    PlayMotion(kStanceFromLow, 10.0f, 10);
    // Gives back the flag that SelectMotion takes away while a transition motion plays.
    enemy_flags |= kEnemyReacts;
    return true;
  }
  if (motion == kUprightToStance) {
    enemy_flags &= ~kEnemyRunsOnHit;
    posture_flags |= kMolissStance;
    walk_base_motion = walk_motion = kStance;
    idle_motion = kStanceAdvance;
    retreat_motion = kStanceBackOff;
    PlayMotion(kStance, 10.0f, 10);
    enemy_flags |= kEnemyReacts;
    return true;
  }
  return false;
}

void Enemy_Moliss::SelectMotion(const Vec3& d, float distance) {
  const bool entered = action != previous_action;
  // Once the one-handed set is in place, the base's choice is enough and the posture logic below
  // is skipped.
  if (attack_row == kMolissOneHandedRow && (posture_flags & kMolissOneHanded) != 0) {
    EneHuman::SelectMotion(d, distance);
    return;
  }
  // The row is not chosen again during an attack, so the attack ends with the row it began with.
  if (action != kActionAttack && action != kActionAttackEnd) {
    SelectAttack(0);
    if (attack_row == kMolissOneHandedRow) {
      // One-handed for good: fixed motions and the upright reactions.
      idle_motion = kUprightAdvance;
      walk_base_motion = kUprightApproach;
      run_motion = kLowStart;
      retreat_motion = kUprightBackOff;
      const int playing = Motion();
      // An enemy that loses its hand while down low keeps the low walk instead of snapping
      // upright.
      walk_motion = (playing == kUprightToLow || playing == kLowStart || playing == kLowToStance ||
                     playing == kStanceFromLow)
                        ? kLowStart
                        : kUprightApproach;
      UseTable(MolissTable::kUpright);
      if (posture_flags != kMolissOneHanded) platform::LogDebug("Enemy_Moliss %d: one-handed for good", enemy_serial);
      posture_flags = kMolissOneHanded;
      EneHuman::SelectMotion(d, distance);
      return;
    }
  }
  // The attack has brought the enemy out of its stance, so flags, motions and reactions must all
  // return to the upright set together.
  if (previous_action == kActionAttackEnd && action != kActionAttackEnd) {
    idle_motion = kUprightAdvance;
    walk_base_motion = walk_motion = kUprightApproach;
    run_motion = kUprightToLow;
    retreat_motion = kUprightBackOff;
    posture_flags = 0;
    UseTable(MolissTable::kUpright);
  }
  if (FinishTransition()) return;
  if ((enemy_flags & kEnemySkipNearTest) != 0 && (posture_flags & kMolissStance) == 0) {
    posture_flags = (posture_flags & ~kMolissLow) + kMolissTransition + kMolissStance;
    enemy_flags &= ~kEnemyRunsOnHit;
    walk_base_motion = walk_motion = kStance;
    idle_motion = kStanceAdvance;
    retreat_motion = kStanceBackOff;
    PlayMotion(kStance, 0.0f, 0);
    UseTable(MolissTable::kStanceFromUpright);
  } else {
    const int playing = Motion();
    switch (action) {
      case kActionApproach:
        // The transition bit makes this start once per approach. With a reach of 15 it begins
        // under 30; a drop to the low posture still playing is left to FinishTransition.
        if (distance < 2.0f * reach && (posture_flags & kMolissTransition) == 0 && playing != kUprightToLow) {
          const bool low = (posture_flags & kMolissLow) != 0;
          walk_motion = low ? kLowToStance : kUprightToStance;
          UseTable(low ? MolissTable::kStanceFromLow : MolissTable::kStanceFromUpright);
          posture_flags |= kMolissTransition;
          PlayMotion(walk_motion, 10.0f, 10);
        } else if (playing != walk_motion) {
          PlayMotion(walk_motion, RandomFrameOf(playing), 10);
        }
        break;
      case kActionClose:
        if (!InTransition() && playing != idle_motion) PlayMotion(idle_motion, 10.0f, 10);
        break;
      case kActionAttack:
        // The attack motion starts only on the frame the action begins, otherwise it would restart
        // on each call. The low bit is kept until the attack is over.
        if (entered) {
          if ((posture_flags & kMolissLow) != 0) {
            PlayMotion(kLowAttack, 10.0f, 10);
          } else {
            PlayMotion(kUprightAttack, 20.0f, 20);
          }
          posture_flags &= ~(kMolissTransition | kMolissStance);
        }
        break;
      case kActionRecoil:
      case kActionBackOff:
        if (previous_action == kActionAttackEnd) {
          PlayMotion(retreat_motion, 10.0f, 10);
        } else if (playing != retreat_motion) {
          PlayMotion(retreat_motion, RandomFrameOf(playing), 10);
        }
        break;
      case kActionWait:
        if (playing != idle_motion) PlayMotion(idle_motion, RandomFrameOf(playing), 10);
        break;
      default:
        break;
    }
  }
  const int now = Motion();
  // Hit reactions are off while a posture change plays, so that a flinch does not cut it short.
  if (now == kUprightToLow || now == kUprightToStance || now == kLowToStance) enemy_flags &= ~kEnemyReacts;
}

}  // namespace kwal
