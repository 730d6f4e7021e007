/*
 * Runs an enemy that throws scalpels first and fights hand to hand afterwards, with kind_flags as
 * the shared state. Ctrl watches for command-stream motions that throw, while ActClose and
 * ActAttack carry out a throwing attack of their own. Both ways end in EnterCloseRange and then
 * ThrowVolley. Once the thrown flag is set nothing here clears it, so the base class's approach,
 * close and attack steps take over from then on.
 */
#include "enemy/kinds/enemy_fredelic.h"

#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/scalpel_volley.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "stage/player/player_services.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr float kThrowFrame = 14.0f;
constexpr float kThrowingAttackRelease = 70.0f;
constexpr int kThrowingAttackMotion = 1234;
constexpr int kRecoilMotion = 1236;
constexpr int kCloseRangeRow = 4;
constexpr int kLeftHandZone = 7;

}  // namespace

int FredelicThrowZone(int motion) {
  switch (motion) {
    case 355:
    case 464:
      return 7;
    case 356:
    case 465:
      return 11;
    default:
      return -1;
  }
}

Enemy_Fredelic::Enemy_Fredelic(std::span<const std::uint8_t> record) : Enemy_DeadSplash(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Fredelic::Ctrl", this);
}

// Spends the throw: armed flags 0x2 become 0x5, close and thrown. With the armed flag gone, Ctrl
// cannot release a second volley on the next frame of the same motion.
void Enemy_Fredelic::EnterCloseRange() {
  walk_motion = run_motion;
  kind_flags = (kind_flags & ~kFredelicThrowArmed) | kFredelicClose | kFredelicThrown;
  attack_wait = 0.0f;
}

void Enemy_Fredelic::ThrowVolley(int zone, int side) {
  // This return must stay ahead of the push, so that each push below meets its pop.
  if (side < 0 || IsPartLost(PartSlot(zone))) return;
  KzPushMatrix(nullptr);
  KzLoadMatrixFrom(EnemyBoneMatrix(*this, PartSlot(zone)));
  KzRotateY(static_cast<Angle16>(0x8000));
  if (CreateScalpelVolley(side) != nullptr) {
    platform::LogDebug("Enemy_Fredelic %d: scalpel volley at side %d", enemy_serial, side);
  }
  KzPopMatrix();
}

void Enemy_Fredelic::Ctrl() {
  // Zero flags mean nothing has been thrown yet, so the enemy arms itself. After a throw the flags
  // are nonzero and unarmed, which keeps this block shut.
  if (!IsDead() && (kind_flags == 0 || (kind_flags & kFredelicThrowArmed) != 0)) {
    kind_flags |= kFredelicThrowArmed;
    const int zone = FredelicThrowZone(Motion());
    if (zone >= 0 && MotionTime() >= kThrowFrame) {
      // Comes before the throw and does not depend on it: a missing side or a lost hand still uses
      // up the throw.
      EnterCloseRange();
      ThrowVolley(zone, ChooseTargetSide2(view_aim_point));
    }
  }
  EneHuman::Ctrl();
}

void Enemy_Fredelic::SelectAttack(int /*start*/) {
  EneHuman::SelectAttack((kind_flags & kFredelicClose) != 0 ? kCloseRangeRow : 0);
}

void Enemy_Fredelic::ActApproach() {
  if (FightsClose()) {
    if (Motion() == run_motion) kind_flags |= kFredelicClose;
    // Coming within 50 of the target counts as having thrown, so the enemy stays a close fighter
    // even if the distance grows again.
    if ((kind_flags & kFredelicThrown) == 0) kind_flags = (kind_flags & ~kFredelicThrowArmed) | kFredelicThrown;
    EneHuman::ActApproach();
    return;
  }
  if (IsInHorizontalViewCone(*this)) action = kActionClose;
}

void Enemy_Fredelic::ActClose() {
  if (FightsClose()) {
    EneHuman::ActClose();
    return;
  }
  if (rank >= GetAttackerLimit() || !CanAttackFromRank(this, rank, 0.5f)) return;
  const int side = ChooseTargetSide2(view_aim_point);
  if (side < 0 || HasActiveMultiWordBox(this)) return;
  // The wait drops by one per call that gets this far: a wait of 3 returns three times and attacks
  // on the fourth.
  if (attack_wait > 0.0f) {
    attack_wait -= 1.0f;
    return;
  }
  target_side = static_cast<std::int16_t>(side);
  target_side_mask = static_cast<std::int16_t>(1 << side);
  kind_flags |= kFredelicThrowArmed;
  action = kActionAttack;
  attack_wait = ComputeAttackWait();
}

void Enemy_Fredelic::ActAttack() {
  if ((kind_flags & kFredelicThrowArmed) == 0) {
    EneHuman::ActAttack();
    // After a close blow, flags 0x5 become 0xC: SelectAttack goes back to row 0 until the run
    // motion sets the close flag again, and the next back-off plays the recoil.
    kind_flags = (kind_flags & ~kFredelicClose) | kFredelicRecoilPending;
    return;
  }
  look_weight = 100.0f;
  // Motion 1234 has no zone in FredelicThrowZone, so its volley is released here and not in Ctrl.
  if (MotionTime() < kThrowingAttackRelease) return;
  const int side = target_side;
  action = kActionAttackEnd;
  EnterCloseRange();
  ThrowVolley(kLeftHandZone, side);
}

void Enemy_Fredelic::SelectMotion(const Vec3& d, float distance) {
  if (action == kActionAttack && (kind_flags & kFredelicThrowArmed) != 0) {
    if (action != previous_action) PlayMotion(kThrowingAttackMotion, 10.0f, 10);
    return;
  }
  // The recoil holds off the base's choice of motion until it has ended; clearing the flag then
  // lets the next call through to the base.
  if (action == kActionBackOff && (kind_flags & kFredelicRecoilPending) != 0) {
    if (Motion() != kRecoilMotion) {
      PlayMotion(kRecoilMotion, 0.0f, 0);
    } else if (MotionEnded()) {
      kind_flags &= ~kFredelicRecoilPending;
    }
    return;
  }
  EneHuman::SelectMotion(d, distance);
}

void Enemy_Fredelic::AttackHit() {
  if (target_side >= 0) DamagePlayer(0, target_side, damage_kind);
}

}  // namespace kwal
