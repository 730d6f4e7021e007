/*
 * Moves an enemy by hops. An Act method plans a displacement and calls StartHop, SelectMotion
 * plays the matching motion on the frame the action changes, and ActSpecial spends the
 * displacement over that motion before it returns to next_action. Wall mode turns into clinging as
 * the first wall hop starts, and a recoil on the wall turns it back. The side bit picks the attack
 * row, the direction of a wall hop and the mirrored motion, and flips when that motion is chosen,
 * so a hop must be planned before its motion starts.
 */
#include "enemy/kinds/enemy_battery.h"

#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/battery_spark.h"
#include "enemy/kinds/parameter_block.h"
#include "enemy/kinds/wall_ray.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

constexpr std::size_t kWallFlagOffset = 10;
constexpr int kHopOntoWall[2] = {1381, 1382};
constexpr int kWallToWall[2] = {1383, 1384};
constexpr int kGroundHop[2] = {1389, 1388};
constexpr int kWallRecoil[2] = {1380, 1379};
constexpr int kGroundRecoil[2] = {1372, 1371};
// While it clings, a hit throws it against the wall (the wall recoils, the
// second one for the left arm and leg); killed there it dies and lies as
// the body's own table has it.
// clang-format off
constexpr ReactionTable kClingingTable = {
    {1380, 1380, 1380, 1380, 1379, 1380, 1380, 1379},
    {1380, 1380, 1380, 1380, 1379, 1380, 1380, 1379},
    {1102, 1104, 1102, 1109, 1107, 1101, 1110, 1108},
    {1090, 1092, 1090, 1098, 1094, 1088, 1099, 1095},
};
// clang-format on
constexpr int kLandingEffect = 8;
constexpr int kLandingSound = 0x2E21A9;
constexpr int kLeapSound = 0x2D21A9;

// Turns a sideways x and a forward z into world axes. At yaw 0 they stay as they are; at a quarter
// turn the sine is 1, so a forward 20 becomes 20 along x.
Vec3 TurnedByYaw(float x, float z, int yaw) {
  const float s = KzSin(static_cast<Angle16>(yaw));
  const float c = KzCos(static_cast<Angle16>(yaw));
  return {x * c + z * s, 0.0f, -x * s + z * c};
}

int CameraYaw() {
  int pitch = 0;
  int yaw = 0;
  int roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  return yaw;
}

}  // namespace

const ReactionTable& BatteryClingingTable() { return kClingingTable; }

// The serial spreads the starting state so that neighbours do not hop in step: serial 7 is odd and
// sets the side bit, and its hop counter starts at 2.
Enemy_Battery::Enemy_Battery(std::span<const std::uint8_t> record) : Enemy_zs_DeadCtrl(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Battery::Ctrl", this);
  if (body_serial % 2 != 0) kind_flags |= kBatterySide;
  if (ParameterHalfWord(parameters, kWallFlagOffset) != 0) kind_flags |= kBatteryWallMode;
  hop_counter = body_serial % 5;
  enemy_flags &= ~kEnemyTearsParts;
  spark = CreateBatterySpark(*this);
}

// Flips the bit on each call, so call it only when the returned motion is really started; an extra
// call would swap the sides.
int Enemy_Battery::ChooseSide(int first, int second) {
  if ((kind_flags & kBatterySide) != 0) {
    kind_flags &= ~kBatterySide;
    return second;
  }
  kind_flags |= kBatterySide;
  return first;
}

// The first call of a hop fixes the share moved per call: at speed 1 over 24 steps it is 1/24, so
// 24 calls cover the whole displacement. The lower limit of 1 keeps a zero-length motion from
// dividing by zero.
void Enemy_Battery::HopStep(float steps) {
  if ((kind_flags & kBatteryHopMoving) == 0) {
    saved_speed = channels[0].speed;
    kind_flags |= kBatteryHopMoving;
    step_factor = saved_speed / std::max(1.0f, steps);
  }
  position.x += hop_displacement.x * step_factor;
  position.y += hop_displacement.y * step_factor;
  position.z += hop_displacement.z * step_factor;
}

// True only for the first call after a hop has moved, which lets ActSpecial use it as a one-time
// landing signal.
bool Enemy_Battery::EndHop() {
  if ((kind_flags & kBatteryHopMoving) == 0) return false;
  channels[0].speed = saved_speed;
  kind_flags &= ~kBatteryHopMoving;
  return true;
}

// The next action does double duty: SelectMotion chooses the hop motion by it, and ActSpecial goes
// to it once that motion ends.
void Enemy_Battery::StartHop(int next) {
  next_action = next;
  action = kActionSpecial;
}

// Rows 0 and 1 serve the ground, 2 and 3 the wall, the lower of each pair when the side bit is
// set. The result is capped at the last row: clinging with the bit clear asks for 3, but gets 1 if
// there are only two rows.
void Enemy_Battery::SelectAttack(int /*start*/) {
  if (attack_row_count <= 0) return;
  attack_row = std::min(attack_row_count - 1, (Clinging() ? 2 : 0) + ((kind_flags & kBatterySide) != 0 ? 0 : 1));
  reach = attack_rows[attack_row].reach;
  hit_frame = attack_rows[attack_row].hit_frame;
  damage_kind = attack_rows[attack_row].damage_kind;
}

void Enemy_Battery::PlanWallHop() {
  // The hop counter varies how far ahead the hop goes, up to 20. With distance 30, reach 10 and
  // counter 2 it is 30 - 10 - 8 = 12; at distance 60 the 42 left is cut to 20.
  const float f = std::min(target_distance - reach - 4.0f * static_cast<float>(hop_counter), 20.0f);
  const Vec3 ahead = TurnedByYaw(0.0f, f, angle_y);
  const Vec3 p{position.x + ahead.x, position.y, position.z + ahead.z};
  const float s = (kind_flags & kBatterySide) != 0 ? kBatteryHopSide : -kBatteryHopSide;
  const Vec3 aside = TurnedByYaw(s, 0.0f, angle_y);
  const Vec3 end{p.x + aside.x, p.y, p.z + aside.z};
  // Without a wall the full sideways hop stands. With one, the hop stops short of it, by less when
  // it starts from the ground: a wall 30 away gives 25.76 from the ground and 21.52 from another
  // wall.
  float o = s;
  const WallRayHit hit = CastWallRay(p, end, this);
  if (hit.hit) {
    const float dx = hit.point.x - p.x;
    const float dz = hit.point.z - p.z;
    const float keep = (kind_flags & kBatteryWallMode) != 0 ? 4.24f : 8.48f;
    o = std::sqrt(dx * dx + dz * dz) - keep;
    // The square root lost the direction, so the sign is put back to match the side the ray was
    // cast to.
    if ((kind_flags & kBatterySide) == 0) o = -o;
    landing_point = {hit.point.x + 0.1f * hit.normal.x, hit.point.y + 16.0f, hit.point.z + 0.1f * hit.normal.z};
    landing_angles[0] = 0;
    landing_angles[1] = KzAtan2(hit.normal.x, hit.normal.z);
    landing_angles[2] = 0;
  }
  hop_displacement = TurnedByYaw(o, f, angle_y);
  const float lx = position.x + hop_displacement.x - held_target_.x;
  const float lz = position.z + hop_displacement.z - held_target_.z;
  // Makes the next ActApproach close in for the attack instead of planning another hop.
  if (std::sqrt(lx * lx + lz * lz) < 50.0f) kind_flags |= kBatteryNearTarget;
  platform::LogDebug("battery %d plans a wall hop by (%.2f, %.2f)", enemy_serial, o, f);
  StartHop(kActionApproach);
}

void Enemy_Battery::ActApproach() {
  const float distance = target_distance;
  if ((enemy_flags & kEnemyActive) != 0) {
    SelectAttack(0);
    if (InWallMode()) {
      if ((kind_flags & kBatteryNearTarget) != 0) {
        action = kActionClose;
      } else {
        PlanWallHop();
      }
      return;
    }
    const int limit = GetAttackerLimit();
    float stand = reach;
    if (rank < limit) {
      if (distance <= reach + 1.0f) action = kActionClose;
    } else {
      // Those without an attacker rank wait further out in two rings: with a limit of 3, ranks 3
      // to 7 use 2.5 push sizes and later ranks 5.
      const float factor = rank < limit + 5 ? 2.5f : 5.0f;
      if (distance < reach + factor * push_size) {
        action = kActionWait;
        wait_counter = 30;
      }
      stand = reach + 2.5f * push_size;
    }
    if (action == kActionApproach) {
      // A gap of 14 or more takes a full hop; a smaller one is covered exactly with the retreat
      // motion. With a stand of 10, distance 30 hops and distance 20 glides 10 forward; a negative
      // gap moves it back.
      const float g = distance - stand;
      if (std::fabs(g) >= 14.0f) {
        StartHop(kActionApproach);
      } else {
        hop_displacement = TurnedByYaw(0.0f, g, angle_y);
        StartHop(kActionBackOff);
      }
      return;
    }
  }
  if (InWallMode()) return;
  if ((enemy_flags & kEnemyPushedThisFrame) != 0) {
    ++wait_counter;
    enemy_flags &= ~kEnemyPushedThisFrame;
    if (wait_counter > 30) action = kActionWait;
  }
}

void Enemy_Battery::ActBackOff() {
  if (target_distance >= reach - 1.0f) {
    action = kActionApproach;
    return;
  }
  // The distance is below reach here, so the forward part is negative and the hop leads away:
  // distance 6 with reach 10 gives -4.
  hop_displacement = TurnedByYaw(0.0f, target_distance - reach, angle_y);
  StartHop(kActionBackOff);
}

void Enemy_Battery::ActSpecial() {
  if (MotionEnded()) {
    action = next_action;
    hop_displacement = {};
    EndHop();
    hop_counter = (hop_counter + 1) % 5;
    return;
  }
  if (!Clinging() && next_action == kActionBackOff) MoveTowardTarget(target_distance);
  const int motion = Motion();
  const float frame = MotionTime();
  const bool wall_to_wall = motion == kWallToWall[0] || motion == kWallToWall[1];
  const bool onto_wall = motion == kHopOntoWall[0] || motion == kHopOntoWall[1];
  if (Clinging() && (wall_to_wall || onto_wall)) {
    // The step counts match the frame windows: 26 - 2 = 24 here and 44 - 21 = 23 below, so at
    // speed 1 the displacement is used up when the window closes. Outside the window the body
    // stays put, and the first frame after it triggers the landing effect through EndHop.
    if (wall_to_wall && frame > 2.0f && frame <= 26.0f) {
      HopStep(24.0f);
    } else if (onto_wall && frame > 21.0f && frame <= 44.0f) {
      HopStep(23.0f);
    } else if (EndHop()) {
      if (Effects().CreateFcvEffect != nullptr)
        Effects().CreateFcvEffect(kLandingEffect, landing_point,
                                  {landing_angles[0], landing_angles[1], landing_angles[2]}, 1.0f, 0);
      PlaySe(kLandingSound);
      platform::LogDebug("battery %d lands on a wall", enemy_serial);
    }
    return;
  }
  HopStep(MotionLength());
}

void Enemy_Battery::ActClose() {
  if (!Clinging()) {
    EneHuman::ActClose();
    return;
  }
  // A negative side means none was found and must be ruled out before it is used as a shift. If no
  // attack starts, it returns to the approach, and the cleared near-target bit makes that plan a
  // new hop.
  const int side = ChooseTargetSideNear(view_aim_point);
  if (side >= 0 && (GetAttackedSides() & (1 << side)) == 0) {
    target_side = static_cast<std::int16_t>(side);
    target_side_mask = static_cast<std::int16_t>(1 << side);
    action = kActionAttack;
    attack_wait = ComputeAttackWait();
    hop_counter = (hop_counter + 1) % 5;
  }
  if (action == kActionClose) action = kActionApproach;
  kind_flags &= ~kBatteryNearTarget;
}

// Works in the frame of angle_y, so ActAttack sets that to the camera's yaw first. At yaw 0 the
// end lies 19 below the target in z, moved along x by twice the side's kickback.
Vec3 Enemy_Battery::LeapEnd() const {
  const float kick = target_side >= 0 ? GetSideKickback(target_side) : 0.0f;
  const Vec3 offset = TurnedByYaw(2.0f * kick, -kBatteryLeapShort, angle_y);
  return {held_target_.x + offset.x, held_target_.y, held_target_.z + offset.z};
}

void Enemy_Battery::ActAttack() {
  if (!Clinging()) {
    EneHuman::ActAttack();
    if (action == kActionAttackEnd) PlaySe(kLeapSound);
    return;
  }
  look_weight = 100.0f;
  const float frame = MotionTime();
  if (frame >= hit_frame) {
    const int kind = attack_row_count > 0 ? attack_rows[attack_row].kind : 7;
    if (IsAttackUsable(kind) && IsWithinReach(GetAttackOrigin())) AttackHit();
    action = kActionAttackEnd;
    PlaySe(kLeapSound);
    return;
  }
  angle_y = CameraYaw();
  const Vec3 end = LeapEnd();
  hop_displacement = {end.x - position.x, end.y - position.y, end.z - position.z};
  if (frame > 8.0f && frame <= 40.0f) {
    // The remaining way is measured anew each frame and divided by the frames left, so the leap
    // follows a moving target. At speed 1, frame 9 covers 1/32 of it and frame 40 all of it; the
    // window keeps the divisor at 1 or more.
    const float k = channels[0].speed / (41.0f - frame);
    position.x += hop_displacement.x * k;
    position.y += hop_displacement.y * k;
    position.z += hop_displacement.z * k;
  }
}

void Enemy_Battery::ActRecoil() {
  // The reacts flag stays off until the recoil motion is over; previous_action must already be the
  // recoil, so the end of the motion before it does not count.
  if (!(MotionEnded() && previous_action == kActionRecoil)) {
    enemy_flags &= ~kEnemyReacts;
    return;
  }
  action = kActionBackOff;
  if (Clinging()) {
    // Back in wall mode, its next approach hop leads onto a wall again. The body's own reaction
    // table must return with it, as the clinging one holds wall motions.
    kind_flags = (kind_flags & ~kBatteryClinging) | kBatteryWallMode;
    enemy_flags |= kEnemyPushed | kEnemyReacts;
    reactions = GetHumanBodyTables(body).reactions;
    platform::LogDebug("battery %d falls off the wall", enemy_serial);
  } else {
    enemy_flags |= kEnemyReacts;
  }
  kind_flags = (kind_flags & ~kBatterySide) | (NextRandom() % 2 != 0 ? kBatterySide : 0);
}

void Enemy_Battery::TurnToTarget(const Vec3& d, float distance) {
  // ActAttack sets the angle itself during the leap, so turning here would work against it.
  if (Clinging() && action == kActionAttack) return;
  if (Clinging() && action == kActionRecoil) {
    angle_y += AngleDiff(CameraYaw(), angle_y) / 10;
    return;
  }
  EneHuman::TurnToTarget(d, distance);
}

void Enemy_Battery::CalcLookPoint() {
  if (!Clinging()) {
    EneHuman::CalcLookPoint();
    return;
  }
  const Matrix4& hips = EnemyBoneMatrix(*this, PartSlot(kPartHips));
  look_point = {hips.m[3][0], hips.m[3][1] - 3.0f, hips.m[3][2]};
}

void Enemy_Battery::SelectMotion(const Vec3& d, float distance) {
  const bool entered = action != previous_action;
  if (action == kActionSpecial && entered) {
    if (next_action == kActionApproach) {
      // Wall mode is tested before clinging because this branch swaps one for the other. The swap
      // comes at the start of the hop, so ActSpecial already treats this first hop as a wall hop
      // and uses its frame window.
      if ((kind_flags & kBatteryWallMode) != 0) {
        PlayMotion(ChooseSide(kHopOntoWall[0], kHopOntoWall[1]), 10.0f, 10);
        enemy_flags &= ~(kEnemyPushed | kEnemyReacts);
        kind_flags = (kind_flags & ~kBatteryWallMode) | kBatteryClinging;
        reactions = &kClingingTable;
        platform::LogDebug("battery %d hops onto a wall", enemy_serial);
      } else if (Clinging()) {
        PlayMotion(ChooseSide(kWallToWall[0], kWallToWall[1]), 0.0f, 0);
        platform::LogDebug("battery %d hops from wall to wall", enemy_serial);
      } else {
        PlayMotion(ChooseSide(kGroundHop[0], kGroundHop[1]), 0.0f, 0);
      }
    } else if (Motion() != retreat_motion) {
      PlayMotion(retreat_motion, 10.0f, 10);
    }
    return;
  }
  if (action == kActionRecoil && entered) {
    if (Clinging()) {
      PlayMotion(ChooseSide(kWallRecoil[0], kWallRecoil[1]), 0.0f, 0);
      enemy_flags |= kEnemyPushed;
    } else {
      PlayMotion(ChooseSide(kGroundRecoil[0], kGroundRecoil[1]), 0.0f, 0);
    }
    return;
  }
  if (action == kActionApproach && Clinging()) {
    // Holding still on the wall: both clocks go back the frame they advanced.
    for (int k = 0; k < 2; ++k) channels[k].time -= clock_rates[k] * channels[k].speed / MotionFrameUnit;
    return;
  }
  EneHuman::SelectMotion(d, distance);
}

void Enemy_Battery::Draw() {
  if (IsDead() || spark == nullptr) {
    EnemyTask::Draw();
    return;
  }
  // The spark borrows a scene light for this one draw. It is saved before and restored after, so
  // that things drawn later are not lit by it.
  BackupSceneLight(kSparkLight);
  spark->SetSparkLight();
  EnemyTask::Draw();
  RestoreSceneLight(kSparkLight);
}

}  // namespace kwal
