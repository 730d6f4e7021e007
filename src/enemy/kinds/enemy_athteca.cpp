/*
 * Runs two big fighters on the shared human enemy cycle. kind_flags records whether one is armed,
 * in its second swing stage, carrying or throwing, and the overrides ask it first and hand the
 * ordinary case to the base class. Ctrl settles those flags before it calls EneHuman::Ctrl, so the
 * rest of the frame sees the new state. An armed swing is shared between SelectMotion, which
 * starts its two motions and marks the second, and ActAttack, which lands it. A carry begins in
 * TakeItem and ends in EndCarrying, either after the throw or when the item is gone.
 */
#include "enemy/kinds/enemy_athteca.h"

#include <algorithm>
#include <cmath>

#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_life.h"
#include "enemy/enemy_parts.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "gamestate/stage_number.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kAimedSwingMotion = 1022;
constexpr int kRecoilMotions[3] = {1028, 1027, 1026};
constexpr int kCarryingBody = 21;
constexpr float kSpeedScale = 1.0f;
constexpr int kItemSetOffset = 8;
constexpr Vec3 kWeaponTip = {2.3262f, -6.5035f, 0.3584f};
constexpr int kLeftFootZone = 15;
constexpr int kRightFootZone = 18;
constexpr int kLockOnStage = 3;

// Reads a signed 16-bit value, low byte first: bytes 0x34, 0x12 give 0x1234. A block too short for
// both bytes reads as 0, so a record without the item set parameter counts as unarmed.
std::int16_t ParameterHalf(std::span<const std::uint8_t> block, std::size_t offset) {
  if (block.size() < offset + 2) return 0;
  return static_cast<std::int16_t>(block[offset] | (block[offset + 1] << 8));
}

// Start motions of the armed swing: rows 0, 1 and 2 from the approach, from
// the landed swing's advance (1005), and from anything else.
int SwingStartMotion(int row, bool approaching, bool after_swing) {
  const int column = row == 0 ? 0 : 1;
  if (approaching) return column == 0 ? 1009 : 1010;
  if (after_swing) return column == 0 ? 1006 : 1007;
  return column == 0 ? 1002 : 1003;
}

// Where the stage-3 camera must have come along its path, in the areas that
// lift the carrier's lock-on block; -1 elsewhere.
float LockOnLiftPoint(int area) {
  switch (area) {
    case 3: return 790.0f;
    case 9: return 830.0f;
    case 13: return 600.0f;
    default: return -1.0f;
  }
}

// The serial picks the set by remainder: with 3 sets, serial 7 takes set 1. The empty test keeps
// that remainder from dividing by zero and leaves the old motions in place.
void TakeMovementRow(EneHuman& enemy, int body) {
  const HumanBodyTables& tables = GetHumanBodyTables(body);
  if (tables.motion_sets.empty()) return;
  const MotionSet& set = tables.motion_sets[enemy.body_serial % tables.motion_sets.size()];
  enemy.idle_motion = set.idle;
  enemy.walk_motion = enemy.walk_base_motion = set.walk;
  enemy.run_motion = set.run;
  enemy.retreat_motion = set.retreat;
}

}  // namespace

// ----- Enemy_AthtecaBase ----------------------------------------------------

Enemy_AthtecaBase::Enemy_AthtecaBase(std::span<const std::uint8_t> record) : Enemy_DeadSplash(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_AthtecaBase::Ctrl", this);
}

// Out-of-range rows are pulled to the nearest valid one: with 3 rows, 7 becomes 2. With no rows
// the earlier reach, hit frame and damage stay.
void Enemy_AthtecaBase::ChooseAttackRow(int row) {
  if (attack_row_count <= 0) return;
  attack_row = std::clamp(row, 0, attack_row_count - 1);
  reach = attack_rows[attack_row].reach;
  hit_frame = attack_rows[attack_row].hit_frame;
  damage_kind = attack_rows[attack_row].damage_kind;
}

// The start row passed in is ignored. kind_flags begins at 0, so the first choice starts from row
// 1 and the flip after a recoil brings row 0.
void Enemy_AthtecaBase::SelectAttack(int /*start*/) { SelectFrom((kind_flags & kAthtecaAlternate) != 0 ? 0 : 1); }

void Enemy_AthtecaBase::TurnToTarget(const Vec3& d, float distance) {
  if (Motion() != kAimedSwingMotion) {
    EneHuman::TurnToTarget(d, distance);
    return;
  }
  // The aimed swing comes from the side: aim two units to the camera's left.
  int pitch = 0;
  int yaw = 0;
  int roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  const float c = KzCos(static_cast<Angle16>(yaw));
  const float s = KzSin(static_cast<Angle16>(yaw));
  // Only the direction is shifted, not the distance: at yaw 0 the cosine is 1 and the sine 0, so
  // d.x drops by 2 and d.z stays.
  const Vec3 moved{d.x - 2.0f * c, d.y, d.z + 2.0f * s};
  EneHuman::TurnToTarget(moved, distance);
}

// While previous_action still says attack end the recoil has only just been entered, so an ended
// motion is not yet taken for the end of the recoil. The flip makes the next SelectAttack start
// from the other row.
void Enemy_AthtecaBase::ActRecoil() {
  if (previous_action == kActionAttackEnd || !MotionEnded()) return;
  action = kActionBackOff;
  kind_flags ^= kAthtecaAlternate;
}

// The difference indexes three entries, so callers must check that attack_row lies within first to
// first + 2: row 4 with first 3 plays 1027.
void Enemy_AthtecaBase::RecoilMotion(int first) {
  if (action != previous_action) PlayMotion(kRecoilMotions[attack_row - first], 0.0f, 0);
}

void Enemy_AthtecaBase::SelectMotion(const Vec3& d, float distance) {
  if (action == kActionRecoil && attack_row >= 0 && attack_row <= 2) {
    RecoilMotion(0);
    return;
  }
  EneHuman::SelectMotion(d, distance);
}

// ----- Enemy_Athteca ----------------------------------------------------------

Enemy_Athteca::Enemy_Athteca(std::span<const std::uint8_t> record) : Enemy_AthtecaBase(record) {
  UseTable(AthtecaTable::kBody20);
  if (ParameterHalf(parameters, kItemSetOffset) != 0) {
    kind_flags |= kAthtecaArmed;
    // The floor of 30 holds when LifeTerms is strongly negative: 560 - 600 would give -40, and 30
    // is used.
    const int life = std::max(30, (GetStageNumber() == 4 ? 640 : 560) + LifeTerms(1));
    hit_value = static_cast<std::int16_t>(life);
    initial_life = hit_value;
  } else {
    TakeMovementRow(*this, kCarryingBody);
  }
}

void Enemy_Athteca::Disarm() {
  TakeMovementRow(*this, kCarryingBody);
  kind_flags &= ~(kAthtecaArmed | kAthtecaSecondStage);
}

// The hand is checked before the reaction table is chosen, and Armed() is asked again because
// Disarm may just have cleared it.
void Enemy_Athteca::Ctrl() {
  if (Armed() && IsPartLost(PartSlot(kAthtecaRightHandZone))) Disarm();
  if (Armed()) {
    if (action == kActionApproach) {
      UseTable(AthtecaTable::kArmedApproach);
    } else if (action == kActionBackOff || Motion() == kAthtecaArmedAdvance) {
      UseTable(AthtecaTable::kArmedBackOff);
    } else {
      UseTable(AthtecaTable::kBody20);
    }
  }
  EneHuman::Ctrl();
}

// Armed rows start at 0 and unarmed ones at 3, in step with the row ranges that SelectMotion tests
// for the recoil.
void Enemy_Athteca::SelectAttack(int /*start*/) {
  const bool alternate = (kind_flags & kAthtecaAlternate) != 0;
  if (Armed()) {
    SelectFrom(alternate ? 0 : 1);
  } else {
    SelectFrom(alternate ? 3 : 4);
  }
}

Vec3 Enemy_Athteca::GetAttackOrigin() {
  if (!Armed()) return CameraViewPoint(position);
  attack_origin = CameraViewPoint(PointInBoneFrame(*this, PartSlot(kAthtecaRightHandZone), kWeaponTip));
  return attack_origin;
}

// The armed swing lands only in its second stage, since hit_frame is a time in the row's own
// motion and not in the start motion. On that frame it moves to the attack's end whether or not
// the camera was in reach.
void Enemy_Athteca::ActAttack() {
  if (!Armed()) {
    EneHuman::ActAttack();
    return;
  }
  look_weight = 100.0f;
  if ((kind_flags & kAthtecaSecondStage) != 0 && MotionTime() >= hit_frame) {
    const int kind = attack_row_count > 0 ? attack_rows[attack_row].kind : 7;
    if (IsAttackUsable(kind) && IsWithinReach(GetAttackOrigin())) AttackHit();
    // If the mark stayed, SelectMotion would skip the row's own motion in the next swing, and the
    // start motion's time would be tested against hit_frame.
    kind_flags &= ~kAthtecaSecondStage;
    action = kActionAttackEnd;
    walk_motion = kAthtecaArmedAdvance;
    return;
  }
  // A swing that has lost its way to the camera before it lands is broken off.
  if (!CanAttackFromRank(this, rank, 0.5f)) {
    kind_flags &= ~kAthtecaSecondStage;
    action = kActionBackOff;
    walk_motion = kAthtecaCutShortAdvance;
  }
}

void Enemy_Athteca::ActRecoil() {
  if (!Armed()) {
    Enemy_AthtecaBase::ActRecoil();
    return;
  }
  action = kActionBackOff;
  kind_flags ^= kAthtecaAlternate;
}

void Enemy_Athteca::SelectMotion(const Vec3& d, float distance) {
  const bool entered = action != previous_action;
  if (action == kActionAttack && attack_row >= 0 && attack_row <= 2 && attack_row_count > 0) {
    if (entered) {
      // Both tests look at the motion still playing, so they must come before PlayMotion replaces
      // it.
      const bool approaching = Motion() == walk_base_motion;
      const bool after_swing = Motion() == kAthtecaArmedAdvance;
      PlayMotion(SwingStartMotion(attack_row, approaching, after_swing), 10.0f, 10);
    } else if (MotionEnded() && (kind_flags & kAthtecaSecondStage) == 0) {
      // The start motion has run out and the row's own motion follows. The mark set below lets
      // ActAttack begin its landing test and keeps this branch from starting the motion twice. Bit
      // 0 of the row's flags selects a 10-frame blend.
      const AttackRow& row = attack_rows[attack_row];
      if ((row.flags & 1) != 0) {
        PlayMotion(row.motion, 10.0f, 10);
      } else {
        PlayMotion(row.motion, 0.0f, 0);
      }
      kind_flags |= kAthtecaSecondStage;
    }
    return;
  }
  if (action == kActionRecoil && !Armed() && attack_row >= 3 && attack_row <= 5) {
    RecoilMotion(3);
    return;
  }
  Enemy_AthtecaBase::SelectMotion(d, distance);
}

// ----- Enemy_Athteca2 ---------------------------------------------------------

Enemy_Athteca2::Enemy_Athteca2(std::span<const std::uint8_t> record) : Enemy_AthtecaBase(record) {
  UseTable(AthtecaTable::kBody21);
  saved_advance_motion = walk_motion;
}

// If no throwable can be made, nothing changes. The advance motion is saved before it is
// overwritten; the other way round, EndCarrying would bring back the carrying advance.
void Enemy_Athteca2::TakeItem(int row, int restore) {
  throwItemSaveTask* item = CreateHeldThrowable(*this, row);
  if (item == nullptr) return;
  held_item = item->handle;
  kind_flags |= kAthtecaCarrying;
  saved_advance_motion = walk_motion;
  walk_motion = kAthtecaCarryAdvance;
  UseTable(GetStageNumber() == kLockOnStage ? AthtecaTable::kCarryingStage3 : AthtecaTable::kCarrying);
  if (restore != 0) kind_flags |= kAthtecaRestoreApproach;
}

// With the restore flag it runs on with attack row 0 and keeps the action its caller set.
// Otherwise the action becomes wait and the command stream decides: the next command is taken, or
// at the end of the stream the active flag is dropped.
void Enemy_Athteca2::EndCarrying() {
  walk_motion = saved_advance_motion;
  UseTable(GetStageNumber() == kLockOnStage ? AthtecaTable::kAfterCarryStage3 : AthtecaTable::kBody21);
  kind_flags &= ~(kAthtecaCarrying | kAthtecaThrowing);
  if ((kind_flags & kAthtecaRestoreApproach) != 0) {
    enemy_flags &= ~kEnemyRunsOnHit;
    walk_motion = run_motion;
    ChooseAttackRow(0);
    return;
  }
  action = kActionWait;
  if (Word(command_pointer) == kEndOfStream) {
    enemy_flags &= ~(kEnemyCameraLooks | kEnemyActive);
    ChooseAttackRow(0);
  } else {
    NextCommand();
  }
}

void Enemy_Athteca2::Ctrl() {
  if (!IsDead() && Carrying() && (kind_flags & kAthtecaThrowing) == 0) {
    if (held_item.Get() != nullptr) {
      ChooseAttackRow(attack_row_count - 1);  // the throw row
    } else {
      // Set before EndCarrying, whose restore path keeps the caller's action. The other path may
      // pick a new one, which is why the action is tested again before the drop motion.
      action = kActionApproach;
      EndCarrying();
      if (action != kActionAttack && action != kActionAttackEnd && action != kActionDecide) {
        // EndCarrying has already replaced walk_motion, so the motion saved for resuming is no
        // longer the carrying advance.
        saved_motion = walk_motion;
        saved_frame = 10;
        PlayMotion(kAthtecaDropMotion, 10.0f, 10);
        action = kActionDecide;
      }
    }
  }
  EneHuman::Ctrl();
  ShowHandPoses();
  if (IsStoryStage()) KeepLockOnBlock();
}

// A hand counts as hidden when its slot has no variants or its variant number is past the last
// one: with 3 variants, 3 is hidden. Such a hand is skipped throughout, since selecting a pose
// would give it a visible variant again.
void Enemy_Athteca2::ShowHandPoses() {
  if (bone_slots == nullptr) return;
  bool hidden[2] = {true, true};
  for (int hand = 0; hand < 2; ++hand) {
    const int slot = kAthtecaHandSlots[hand];
    const int count = PartVariantCount(*this, slot);
    hidden[hand] = count <= 0 || bone_slots[slot].part_variant >= count;
    if (hidden[hand]) continue;
    // Damage shows no further than the first variant; the poses do the rest.
    if (part_damage[slot] > 29) {
      part_damage[slot] = 29;
      SelectSlotPart(1, slot);
    }
  }
  if (hidden[0] && hidden[1]) return;
  const int frame = static_cast<int>(MotionTime());
  bool posed = false;
  for (int hand = 0; hand < 2; ++hand) {
    if (hidden[hand]) continue;
    const int variant = AthtecaHandPose(Motion(), hand, frame);
    if (variant < 0) continue;
    SelectSlotPart(variant, kAthtecaHandSlots[hand]);
    posed = true;
  }
  // Variant 0 is the fallback only when neither hand got a pose; if one did, the other keeps the
  // variant it has.
  if (posed) return;
  for (int hand = 0; hand < 2; ++hand) {
    if (!hidden[hand]) SelectSlotPart(0, kAthtecaHandSlots[hand]);
  }
}

// In stage 3 the block outlasts the carry until the camera's path time reaches the area's point:
// in area 9, 829 keeps it and 830 lifts it. In stage 3 areas without a point, and during a throw,
// the value is left as it is.
void Enemy_Athteca2::KeepLockOnBlock() {
  const bool stage3 = GetStageNumber() == kLockOnStage;
  if (!Carrying()) {
    if (!stage3) {
      not_targetable = 0;
      return;
    }
    const float lift_at = LockOnLiftPoint(GetBGState().area);
    const CameraTask* camera = GetCameraTask();
    if (lift_at < 0.0f || camera == nullptr) return;
    if (camera->slots[static_cast<std::size_t>(camera->current_slot)].path_time >= lift_at) not_targetable = 0;
    return;
  }
  if (stage3 && (kind_flags & kAthtecaThrowing) == 0) not_targetable = 1;
}

void Enemy_Athteca2::CalcBodySphere() {
  if (!Carrying()) {
    EneHuman::CalcBodySphere();
    return;
  }
  const Vec3 left = BoneWorldPosition(PartSlot(kLeftFootZone));
  const Vec3 right = BoneWorldPosition(PartSlot(kRightFootZone));
  // Depth along the enemy's own facing: the foot further forward leads.
  const float s = KzSin(static_cast<Angle16>(angle_y));
  const float c = KzCos(static_cast<Angle16>(angle_y));
  const auto depth = [&](const Vec3& p) { return -(p.x - position.x) * s + (p.z - position.z) * c; };
  const Vec3& front = depth(left) < depth(right) ? left : right;
  // The sphere sits above the chosen foot: with a radius of 5 its centre is 7 up and its lowest
  // point 2 above the foot.
  body_sphere_centre = {front.x, front.y + body_radius + 2.0f, front.z};
  body_sphere_radius = body_radius;
}

void Enemy_Athteca2::ActApproach() {
  if (!Carrying()) {
    EneHuman::ActApproach();
    return;
  }
  if (IsInHorizontalViewCone(*this)) action = kActionClose;
}

void Enemy_Athteca2::ActClose() {
  if (!Carrying()) {
    EneHuman::ActClose();
    return;
  }
  // The wait counts down only on frames that pass these tests and the two below. From an
  // attack_wait of 2 that takes two such frames, and the throw starts on the third.
  if (rank >= GetAttackerLimit() || !CanReachSide(rank, 0.5f, this)) return;
  const int side = ChooseTargetSideNear(view_aim_point);
  if (side < 0 || HasActiveMultiWordBox(this)) return;
  target_side = static_cast<std::int16_t>(side);
  if (attack_wait <= 0.0f) {
    kind_flags |= kAthtecaThrowing;
    action = kActionAttack;
    attack_wait = ComputeAttackWait();
  } else {
    attack_wait -= 1.0f / kSpeedScale;
  }
}

// The throw makes no hit test here and only waits for its motion. Recoil is set first because
// EndCarrying may replace it.
void Enemy_Athteca2::ActAttack() {
  if ((kind_flags & kAthtecaThrowing) == 0) {
    EneHuman::ActAttack();
    return;
  }
  if (!MotionEnded()) return;
  action = kActionRecoil;
  EndCarrying();
}

void Enemy_Athteca2::ActBackOff() {
  if (Carrying()) {
    action = kActionClose;
    return;
  }
  EneHuman::ActBackOff();
}

// A carrier gets only the throw motion from here, on the frame the attack begins; for other
// actions the running motion is left alone.
void Enemy_Athteca2::SelectMotion(const Vec3& d, float distance) {
  if (!Carrying()) {
    Enemy_AthtecaBase::SelectMotion(d, distance);
    return;
  }
  if (action == kActionAttack && action != previous_action) PlayMotion(kAthtecaThrowMotion, 10.0f, 10);
}

}  // namespace kwal
