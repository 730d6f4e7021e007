// The chase of a human-type enemy once its stream has ended: it turns
// toward the point in front of its target side, and its action machine
// approaches, closes in, attacks, recoils, backs off and waits, so that only
// the enemies ranked below the attacker limit attack at once and the others
// keep near the camera's line of travel.
#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "enemy/ene_human.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_services.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// Chase drives one frame: it sets held_target_ to the camera plus the side point, measures a
// distance with the height part weighted, turns the enemy, steps the action machine and last picks
// a motion. The Act methods pass control on by writing action, and ActionStep decides which
// changes run on at once and which wait a frame. They share target_distance, wait_counter, the
// target side with its mask, and the reach, hit_frame and damage_kind that SelectAttack copies
// from the chosen row. SelectMotion has to come last, since it compares the action the frame ended
// in with previous_action.
float HorizontalLength(float x, float z) { return std::sqrt(x * x + z * z); }

// A box that cannot be found counts as not shown, so the countdown in DecideAttack stands still
// without one.
bool BoxShownAndEnabled(int id) {
  const SingleWordBoxClass* box = FindWordBox(id);
  return box != nullptr && box->visible != 0 && box->enabled != 0;
}

}  // namespace

void EneHuman::Chase() {
  Vec3 side{};
  GetSidePoint(&side, target_side);
  const Vec3 camera = GetCameraPos();
  held_target_ = {camera.x + side.x, camera.y + side.y, camera.z + side.z};
  const Vec3 d{held_target_.x - position.x, held_target_.y - position.y, held_target_.z - position.z};
  const float dy = height_weight * d.y;
  const float distance = std::sqrt(d.x * d.x + dy * dy + d.z * d.z);
  target_distance = distance;
  // Rank 0 gains one each frame and so outweighs the others, which are held at 1, the longer it
  // keeps its place.
  look_weight = rank != 0 ? 1.0f : look_weight + 1.0f;
  TurnToTarget(d, distance);
  ActionStep(distance);
  SelectMotion(d, distance);
}

void EneHuman::TurnToTarget(const Vec3& d, float distance) {
  // The yaw is frozen while an attack plays out and recoils, but kActionAttack itself still turns
  // up to the hit.
  if ((enemy_flags & kEnemyActive) == 0 || action == kActionAttackEnd || action == kActionRecoil) return;
  int divisor;
  if (distance < 50.0f) {
    divisor = 10;
  } else if (distance > 1000.0f) {
    divisor = 1000;
  } else {
    // A straight line between the two limits: 50 gives 10, 525 gives 10 + 495 = 505 and 1000 gives
    // 1000, so a far enemy turns much more slowly than a near one.
    divisor = static_cast<int>(10.0f - (distance - 50.0f) * -1.0421053f);
  }
  const int yaw = KzAtan2(d.x, d.z);
  angle_y += AngleDiff(yaw, angle_y) / std::max(1, divisor);
}

// Closes a tenth of the gap between distance and reach, along the ground only. At distance 60 and
// reach 40 the step is 2 units forward; at distance 30 it is -1, so an enemy that stands too near
// is moved back.
void ApproachAdjust(EneHuman& enemy, const Vec3& target, float distance) {
  const float dx = target.x - enemy.position.x;
  const float dz = target.z - enemy.position.z;
  const float length = HorizontalLength(dx, dz);
  // Directly above or below the target there is no horizontal direction, and the division would be
  // by zero.
  if (length > 0.0f) {
    const float step = (distance - enemy.reach) * 0.1f;
    enemy.position.x += dx / length * step;
    enemy.position.z += dz / length * step;
  }
  enemy.KeepNearCameraPath();
}

void EneHuman::MoveTowardTarget(float distance) { ApproachAdjust(*this, held_target_, distance); }

void EneHuman::ActionStep(float distance) {
  target_distance = distance;
  const int limit = GetAttackerLimit();
  // Each hand-over runs the next action in the same frame; a cycle is cut.
  for (int step = 0; step < 8; ++step) {
    const int before = action;
    switch (action) {
      case kActionStart:
        action = kActionApproach;
        continue;
      case kActionApproach:
        ActApproach();
        if (action == kActionClose) continue;
        break;
      case kActionClose:
        // Ends a run or a walk motion set by the stream once the enemy has closed in.
        walk_motion = walk_base_motion;
        // An attack chosen here waits for the next frame: SelectMotion must start the attack
        // motion first, because ActAttack compares MotionTime with hit_frame.
        ActClose();
        break;
      case kActionAttack:
        ActAttack();
        if (action == kActionAttackEnd) continue;
        break;
      case kActionAttackEnd:
        ActAttackEnd();
        if (action == kActionRecoil) continue;
        break;
      case kActionRecoil:
        ActRecoil();
        if (action == kActionBackOff) continue;
        break;
      case kActionBackOff:
        ActBackOff();
        if (action == kActionApproach) continue;
        break;
      case kActionDecide:
        look_weight = 0.1f;
        if ((enemy_flags & kEnemyActive) == 0) {
          action = kActionWait;
        } else if ((enemy_flags & kEnemyFlinchPending) != 0) {
          // With a flinch pending the enemy stays in this action until DecideAttack starts an
          // attack, which at reach 40 needs a distance from 39 to 45.
          if (rank >= limit) {
            KeepNearCameraPath();
          } else {
            SelectAttack(0);
            if (std::fabs(reach - distance) < 10.0f) ApproachAdjust(*this, held_target_, distance);
            if (!(distance < reach - 1.0f || distance > reach + 5.0f)) DecideAttack();
          }
        } else {
          SelectAttack(0);
          if (distance > reach + 1.0f) {
            action = kActionApproach;
          } else if (distance < reach - 1.0f) {
            action = kActionBackOff;
          } else {
            action = kActionClose;
          }
        }
        break;
      case kActionWait:
        ActWait();
        break;
      case kActionSpecial:
        ActSpecial();
        break;
      default:
        break;
    }
    (void)before;
    break;
  }
  // The side is marked again on every frame of the attack. A side that DecideAttack picked without
  // attacking is dropped here in the same frame.
  if (target_side >= 0) {
    if (action == kActionAttack || action == kActionAttackEnd) {
      MarkSideAttacked(target_side_mask);
    } else {
      ReleaseSideAttacked(target_side_mask);
      target_side = -1;
      target_side_mask = 0;
    }
  }
}

// Points ahead of the camera have a negative view z. At z -100, focal length 640 and radius 5 the
// half width is 50 + 5.5, so an enemy partly over the edge still counts.
bool IsInHorizontalViewCone(const EnemyTask& enemy) {
  const Vec3 view = CameraViewPoint(enemy.position);
  const float half = std::fabs(view.z) * 320.0f / GetCameraFocalLength() + 1.1f * enemy.body_radius;
  return view.z < 0.0f && std::fabs(view.x) < half;
}

void EneHuman::ActApproach() {
  const float distance = target_distance;
  const int limit = GetAttackerLimit();
  if ((enemy_flags & kEnemyActive) != 0) {
    SelectAttack(0);
    if (rank < limit) {
      if (distance <= reach + 1.0f) action = kActionClose;
    } else {
      // Enemies five or more places past the limit stop twice as far out, which leaves room for
      // those just behind the attackers.
      const float factor = rank >= limit + 5 ? 5.0f : 2.5f;
      if (distance <= reach + push_size * factor) {
        wait_counter = 30;
        action = kActionWait;
      }
    }
  }
  // Pushed frames add up even when they are not in a row. Above 30 the enemy waits, and this also
  // overrides a change to kActionClose made just above.
  if ((enemy_flags & kEnemyPushedThisFrame) != 0) {
    ++wait_counter;
    enemy_flags &= ~kEnemyPushedThisFrame;
    if (wait_counter > 30) action = kActionWait;
  }
}

void EneHuman::ActClose() {
  const float distance = target_distance;
  SelectAttack(0);
  // The tests below still use the distance from before this move.
  ApproachAdjust(*this, held_target_, distance);
  if (distance < reach - 1.0f) {
    // Approach hands over at reach + 1, but this action gives up only beyond reach + 5; the gap
    // keeps an enemy at the edge from switching back and forth.
    action = kActionBackOff;
  } else if (distance > reach + 5.0f) {
    action = kActionApproach;
  } else {
    DecideAttack();
  }
}

namespace {

// Falls back on the enemy itself, so CanAttackFromRank gets a pointer in either case.
const EnemyTask* ReachTestExcluded(const EneHuman& enemy) {
  const EnemyTask* other = enemy.reach_test_excluded.Get();
  return other != nullptr ? other : &enemy;
}

}  // namespace

void EneHuman::DecideAttack() {
  if (rank >= GetAttackerLimit() || !CanAttackFromRank(ReachTestExcluded(*this), rank, 0.5f)) return;
  const bool skip_near = (enemy_flags & kEnemySkipNearTest) != 0;
  // The flag serves one choice of side and is used up even if no side is found.
  enemy_flags &= ~kEnemySkipNearTest;
  const int side = skip_near ? ChooseTargetSide(view_aim_point) : ChooseTargetSideNear(view_aim_point);
  if (side < 0) return;
  const int kind = attack_row_count > 0 ? attack_rows[attack_row].kind : 7;
  std::int16_t mask = static_cast<std::int16_t>(1 << side);
  // Kinds from 8 up take both sides: mask 3 joins side 0 (1) and side 1 (2), so no side may be
  // under attack yet.
  if (kind >= 8) {
    if (GetAttackedSides() != 0) return;
    mask = 3;
  }
  target_side = static_cast<std::int16_t>(side);
  target_side_mask = mask;
  // Returning before the countdown freezes attack_wait while such a box is active.
  if (HasActiveMultiWordBox(this)) return;
  if (attack_wait <= 0.0f) {
    action = kActionAttack;
    attack_wait = ComputeAttackWait();
  } else if (BoxShownAndEnabled(word_box_id)) {
    // A wait of 60 takes 60 calls with the box shown and enabled; the next call attacks.
    attack_wait -= 1.0f;
  }
}

void EneHuman::ActAttack() {
  look_weight = 100.0f;
  if (MotionTime() < hit_frame) {
    // Until the hit frame the attack can still be called off, without a strike.
    if (!CanAttackFromRank(ReachTestExcluded(*this), rank, 0.5f)) action = kActionBackOff;
    return;
  }
  const int kind = attack_row_count > 0 ? attack_rows[attack_row].kind : 7;
  if (IsAttackUsable(kind) && IsWithinReach(GetAttackOrigin())) AttackHit();
  // The action moves on whether or not the strike landed, so one attack strikes at most once.
  action = kActionAttackEnd;
}

void EneHuman::ActAttackEnd() {
  if (MotionEnded()) action = kActionRecoil;
}

void EneHuman::ActRecoil() { action = kActionBackOff; }

void EneHuman::ActWait() {
  if ((enemy_flags & kEnemyActive) == 0) return;
  const float distance = target_distance;
  const int limit = GetAttackerLimit();
  --wait_counter;
  if ((enemy_flags & kEnemyPushedThisFrame) != 0) {
    // Cancels the decrement above, so a pushed enemy does not get nearer to the end of its wait.
    ++wait_counter;
    enemy_flags &= ~kEnemyPushedThisFrame;
    KeepNearCameraPath();
  }
  if (wait_counter > 0) {
    KeepNearCameraPath();
    return;
  }
  if (rank < limit) {
    action = distance > reach + 1.0f ? kActionApproach : kActionClose;
  } else {
    // One push_size more than the stopping distance in ActApproach: with reach 40 and push_size 10
    // an enemy just past the limit stops at 65 and sets off again at 75.
    const float factor = rank >= limit + 5 ? 6.0f : 3.5f;
    if (distance >= reach + push_size * factor) action = kActionApproach;
  }
  KeepNearCameraPath();
}

void EneHuman::ActBackOff() {
  if (target_distance >= reach - 1.0f) action = kActionApproach;
  KeepNearCameraPath();
}

// An enemy ahead of the camera drifts back toward the camera's line of
// travel; one level with it or behind it is carried along that line.
void EneHuman::KeepNearCameraPath() {
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return;
  const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
  const Vec3 travel{slot.position.x - slot.previous_position.x, 0.0f, slot.position.z - slot.previous_position.z};
  const float travel_length = HorizontalLength(travel.x, travel.z);
  int a = 0;
  // Limited to a quarter turn either way; a camera that stands still counts as travelling straight
  // ahead.
  if (travel_length > 0.0f) a = std::clamp<int>(AngleDiff(KzAtan2(travel.x, travel.z), slot.yaw), -0x4000, 0x4000);
  const Vec3 view = CameraViewPoint(position);
  if (view.z < 0.0f) {
    // The tangent grows without bound at a quarter turn, so the plain sideways offset is used
    // there.
    const float tangent = std::fabs(a) >= 0x4000 ? 0.0f : KzTan(static_cast<Angle16>(a));
    const float f = view.x + tangent * view.z;
    if (std::fabs(f) <= 2.0f * body_radius) return;
    const Matrix4& to_world = slot.camera_to_world;
    // Moves along the camera's sideways axis by 0.4 percent of the offset: an offset of 50 gives
    // 0.2 units back toward the line.
    const float move = -0.004f * f;
    position.x += to_world.m[0][0] * move;
    position.z += to_world.m[0][2] * move;
    return;
  }
  if (travel_length > 0.0f) {
    // One unit per call, however fast the camera moves.
    position.x += travel.x / travel_length;
    position.z += travel.z / travel_length;
  }
}

void EneHuman::SelectAttack(int start) {
  if (attack_row_count <= 0) return;
  // If no row passes, the last one is taken even when it is not usable, which is why ActAttack
  // tests again before it strikes.
  int chosen = attack_row_count - 1;
  const Vec3& aim = view_aim_point;
  for (int i = std::max(0, start); i < attack_row_count; ++i) {
    const int kind = attack_rows[i].kind;
    if (!IsAttackUsable(kind)) continue;
    // With the aim point at z -80, kinds 4 and 9 need x of 10 or less, and kinds 5 and 10 need -10
    // or more.
    if ((kind == 4 || kind == 9) && aim.x * 8.0f > -aim.z) continue;
    if ((kind == 5 || kind == 10) && aim.x * 8.0f < aim.z) continue;
    chosen = i;
    break;
  }
  attack_row = chosen;
  reach = attack_rows[chosen].reach;
  hit_frame = attack_rows[chosen].hit_frame;
  damage_kind = attack_rows[chosen].damage_kind;
}

Vec3 EneHuman::GetAttackOrigin() {
  const int kind = attack_row_count > 0 ? attack_rows[attack_row].kind : 7;
  int part;
  if (kind >= 1 && kind <= 3) {
    const Vec3 left = CameraViewPoint(BoneWorldPosition(PartSlot(kPartLeftHand)));
    const Vec3 right = CameraViewPoint(BoneWorldPosition(PartSlot(kPartRightHand)));
    // The larger view z is nearer to the camera, so the nearer hand strikes.
    part = left.z < right.z ? kPartRightHand : kPartLeftHand;
  } else if (kind == 7) {
    part = kPartLowerChest;
  } else {
    part = AttackKindPart(kind);
  }
  return CameraViewPoint(BoneWorldPosition(PartSlot(part)));
}

void EneHuman::SelectMotion(const Vec3& /*d*/, float /*distance*/) {
  const bool entered = action != previous_action;
  auto random_frame = [](int motion) {
    // At least 1, so that an empty motion does not cause a division by zero.
    const int length = std::max<int>(1, GetMotionInfo(motion).length);
    return static_cast<float>(NextRandom() % length);
  };
  switch (action) {
    case kActionApproach:
      if (Motion() != walk_motion) PlayMotion(walk_motion, random_frame(walk_motion), 10);
      break;
    case kActionClose:
      if (Motion() != idle_motion) PlayMotion(idle_motion, 10.0f, 10);
      break;
    case kActionAttack:
      // Tested on entry and not by motion number, so two attacks in turn with the same motion both
      // start it.
      if (entered && attack_row_count > 0) {
        const AttackRow& row = attack_rows[attack_row];
        if ((row.flags & 1) != 0) {
          PlayMotion(row.motion, 10.0f, 10);
        } else {
          PlayMotion(row.motion, 0.0f, 0);
        }
      }
      break;
    case kActionRecoil:
    case kActionBackOff:
      if (entered && previous_action == kActionAttackEnd && attack_row_count > 0) {
        if ((attack_rows[attack_row].flags & 2) != 0) {
          PlayMotion(retreat_motion, 10.0f, 10);
        } else {
          PlayMotion(retreat_motion, 0.0f, 0);
        }
      } else if (Motion() != retreat_motion) {
        PlayMotion(retreat_motion, random_frame(retreat_motion), 10);
      }
      break;
    case kActionWait:
      if (Motion() != idle_motion) PlayMotion(idle_motion, random_frame(idle_motion), 10);
      break;
    default:
      break;
  }
}

void EneHuman::AttackHit() {
  int code = damage_kind;
  const int kind = attack_row_count > 0 ? attack_rows[attack_row].kind : 7;
  const int low = code & 0xFF;
  if ((kind == 2 || kind == 3) && (low == 4 || low == 7 || low == 12)) {
    // For code 0x0107 with the left hand lost, the index is 1 and the result 0x0105; the high byte
    // is kept. The left hand is tested first, so it decides when both are lost.
    const int index = low == 4 ? 0 : low == 7 ? 1 : 2;
    static constexpr int kLeftLost[3] = {2, 5, 9};
    static constexpr int kRightLost[3] = {3, 6, 10};
    if (IsPartLost(PartSlot(kPartLeftHand))) {
      code = (code & 0xFF00) | kLeftLost[index];
    } else if (IsPartLost(PartSlot(kPartRightHand))) {
      code = (code & 0xFF00) | kRightLost[index];
    }
  }
  if (target_side >= 0) DamagePlayer(0, target_side, code);
}

}  // namespace kwal
