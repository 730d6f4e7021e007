/*
 * Drives a small enemy that fights in a shared queue: each of five groups has a doubly linked
 * chain, whose first member leads. The constructor links an enemy in, and Ctrl refreshes its place
 * from the links before the behaviour runs. The action methods then set the action and formation
 * mode, while TurnToTarget reads the leader's mode to decide where followers stand. When the
 * second member finishes its attack, it swaps places with the leader. Death or destruction takes a
 * member out, so the heads do not keep pointing at it.
 */
#include "enemy/kinds/enemy_ko_ebitan.h"

#include <algorithm>
#include <cmath>

#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/kinds/parameter_block.h"
#include "enemy/kinds/texture_scroll.h"
#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr std::size_t kGroupOffset = 8;
constexpr std::size_t kPositionOffset = 10;
constexpr float kSpeedScale = 1.0f;
constexpr int kHoldMotion = 1340;
constexpr int kHoldLoopMotion = 1341;

// These pointers do not own the enemies. A head's own previous link is null, and whoever changes
// the front of a chain must update the entry here too.
Enemy_koEbitan* g_heads[kKoEbitanGroups] = {};

// Turns by a tenth of the remaining angle, so the turn eases out. A difference of 16384 gives
// 1638, cut to 256 when limited; a difference under 10 gives 0 through integer division.
int TurnStep(int from, int to, bool limited) {
  int step = AngleDiff(to, from) / 10;
  if (limited) step = std::clamp(step, -256, 256);
  return step;
}

}  // namespace

Enemy_koEbitan* GetKoEbitanHead(int group) {
  return group >= 0 && group < kKoEbitanGroups ? g_heads[group] : nullptr;
}

// Empties the heads alone and leaves the links inside the members untouched, so it belongs before
// the new stage's enemies join.
void ClearKoEbitanGroups() { std::fill(std::begin(g_heads), std::end(g_heads), nullptr); }

// Ctrl is virtual, so the pointer to EneHuman::Ctrl still runs this class's own Ctrl.
Enemy_koEbitan::Enemy_koEbitan(std::span<const std::uint8_t> record) : Enemy_DeadEbitan(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_koEbitan::Ctrl", this);
  const int requested_group = ParameterHalfWord(parameters, kGroupOffset);
  chain_position = ParameterHalfWord(parameters, kPositionOffset);
  if (requested_group < 0 || requested_group >= kKoEbitanGroups) {
    // The table has five heads: any other group would index past it.
    platform::LogWarning("koEbitan: group %d is outside 0 to 4; the enemy fights as a group of one",
                         requested_group);
    // The group stays at -1, for which GroupSize gives 1 and Member gives this enemy itself. The
    // first Ctrl brings chain_position to 0.
    return;
  }
  group = requested_group;
  Join(chain_position);
}

Enemy_koEbitan::~Enemy_koEbitan() { Unlink(); }

// The requested place is a wish, since the chain may still be short. In a chain A, B, C, a request
// of 1 lands in front of B, while 5 stops at C and is added behind it. A request of 0 takes the
// lead, and a negative one goes to the tail.
void Enemy_koEbitan::Join(int requested) {
  Enemy_koEbitan*& head = g_heads[group];
  if (head == nullptr) {
    head = this;
    return;
  }
  Enemy_koEbitan* member = head;
  int count = 0;
  while (member->next != nullptr && count != requested) {
    member = member->next;
    ++count;
  }
  if (count == requested) {
    // In front of the member reached.
    previous = member->previous;
    next = member;
    if (member->previous != nullptr) {
      member->previous->next = this;
    } else {
      head = this;
    }
    member->previous = this;
    return;
  }
  member->next = this;
  previous = member;
}

// The group of -1 set at the end makes a second call do nothing, which matters because both death
// and the destructor come here. The head must move on before this member's next link is cleared.
void Enemy_koEbitan::Unlink() {
  if (group < 0) return;
  if (g_heads[group] == this) g_heads[group] = next;
  if (previous != nullptr) previous->next = next;
  if (next != nullptr) next->previous = previous;
  previous = nullptr;
  next = nullptr;
  group = -1;
}

int Enemy_koEbitan::IndexInChain() const {
  int index = 0;
  for (const Enemy_koEbitan* member = previous; member != nullptr; member = member->previous) ++index;
  return index;
}

int Enemy_koEbitan::GroupSize() const {
  const Enemy_koEbitan* head = GetKoEbitanHead(group);
  if (head == nullptr) return 1;
  int size = 0;
  for (const Enemy_koEbitan* member = head; member != nullptr; member = member->next) ++size;
  return size;
}

// The result is not null: an index past the end gives the last member, and an enemy without a
// chain gets itself. Callers that need a real second member must check GroupSize first.
Enemy_koEbitan* Enemy_koEbitan::Member(int index) const {
  Enemy_koEbitan* member = GetKoEbitanHead(group);
  if (member == nullptr) return const_cast<Enemy_koEbitan*>(this);
  for (int i = 0; i < index && member->next != nullptr; ++i) member = member->next;
  return member;
}

int Enemy_koEbitan::LeaderMode() const { return Member(0)->formation_mode; }

// The distance is measured from the target, so the point may lie beyond the member: with the
// member 30 away and d at 50, it is 50 away in the same direction. A member standing exactly on
// the target gives no direction, and the point falls on the target.
Vec3 Enemy_koEbitan::LinePoint(int index, float d, int* yaw) const {
  const Enemy_koEbitan* member = Member(index);
  const Vec3 target = held_target_;
  float dx = member->position.x - target.x;
  float dz = member->position.z - target.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length > 0.0f) {
    dx /= length;
    dz /= length;
  }
  if (yaw != nullptr) *yaw = member->angle_y;
  return {target.x + dx * d, member->position.y, target.z + dz * d};
}

void Enemy_koEbitan::Draw() {
  const ScopedTextureScroll scroll(texture_scroll);
  Enemy_DeadEbitan::Draw();
}

void Enemy_koEbitan::Ctrl() {
  if (IsDead()) {
    // Leaving the chain at once lets the survivors close up, and the next in line becomes leader
    // if this was the head.
    Unlink();
    DeadCtrl();
  } else {
    // Joins, deaths and swaps shift places without touching this field in the other members, so it
    // must be refreshed before the behaviour reads it.
    chain_position = IndexInChain();
    RunBehaviour();
  }
  texture_scroll += kTextureScrollStep / kSpeedScale;
}

// Farther than 3 away on the ground, this only turns toward the point. Nearer, it takes the wanted
// yaw and glides the rest of the way. The mode set here is what ActApproach and the followers read
// afterwards.
void Enemy_koEbitan::MoveToPoint(const Vec3& point, int yaw) {
  const Vec3 d{point.x - position.x, point.y - position.y, point.z - position.z};
  const float h = std::sqrt(d.x * d.x + d.z * d.z);
  if (h > 3.0f) {
    angle_y += TurnStep(angle_y, KzAtan2(d.x, d.z), h > 20.0f);
    formation_mode = kFormationMoving;
    return;
  }
  angle_y += TurnStep(angle_y, yaw, true);
  StepToward(point);
  formation_mode = kFormationInPlace;
}

// k × (point − position): a hundredth of the way when far, less when near.
void Enemy_koEbitan::StepToward(const Vec3& point) {
  const Vec3 d{point.x - position.x, point.y - position.y, point.z - position.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Both formulas give 0.01 at a length of 10, so the speed does not jump there. A length of 20
  // moves 0.2 per call, a length of 5 only 0.025.
  const float k = length > 10.0f ? 0.01f : 0.001f * length;
  position.x += k * d.x;
  position.y += k * d.y;
  position.z += k * d.z;
}

void Enemy_koEbitan::TurnToTarget(const Vec3& d, float distance) {
  const int leader_mode = LeaderMode();
  // While the leader walks or stands in place, followers trail in single file, each one spacing
  // behind the back of the member ahead.
  if (chain_position >= 1 && (leader_mode == kFormationMoving || leader_mode == kFormationInPlace)) {
    const Enemy_koEbitan* ahead = Member(chain_position - 1);
    const float f = Spacing();
    const Vec3 behind{ahead->position.x - f * KzSin(static_cast<Angle16>(ahead->angle_y)), ahead->position.y,
                      ahead->position.z - f * KzCos(static_cast<Angle16>(ahead->angle_y))};
    MoveToPoint(behind, ahead->angle_y);
    return;
  }
  if (chain_position >= 2 && action == kActionApproach &&
      (leader_mode == kFormationClosing || leader_mode == kFormationHolding)) {
    int yaw = 0;
    // The line runs through whichever of the first two is not going in: the leader while it holds,
    // otherwise the second. LineDistance grows by one spacing per place, so members do not share a
    // spot; with a spacing of 10, place 2 stands at 70 and place 3 at 80.
    const Vec3 point = LinePoint(leader_mode == kFormationHolding ? 0 : 1, LineDistance(), &yaw);
    MoveToPoint(point, yaw);
    return;
  }
  if (chain_position == 0 && (action == kActionAttackEnd || action == kActionRecoil)) return;
  EneHuman::TurnToTarget(d, distance);
}

void Enemy_koEbitan::ActApproach() {
  const float distance = target_distance;
  if ((enemy_flags & kEnemyActive) != 0) {
    SelectAttack(0);
    bool applied = false;
    if (rank < GetAttackerLimit()) {
      const int size = GroupSize();
      // With a reach of 30 and a spacing of 10, the second member closes in from 31, while a
      // leader with followers holds once it is under 19. A leader alone attacks for itself, and
      // members from place 2 on have no case here.
      if (chain_position == 1) {
        if (distance <= reach + 1.0f) {
          // The leader stands in this member's line by design.
          if (Enemy_koEbitan* leader = Member(0)) reach_test_excluded = leader->handle;
          action = kActionClose;
          formation_mode = kFormationClosing;
          applied = true;
        }
      } else if (chain_position == 0 && size > 1) {
        if (distance < reach - Spacing() - 1.0f) {
          if (Enemy_koEbitan* second = Member(1)) reach_test_excluded = second->handle;
          action = kActionSpecial;
          formation_mode = kFormationHolding;
          applied = true;
        }
      } else if (chain_position == 0 && distance <= reach + 1.0f) {
        action = kActionClose;
        formation_mode = kFormationClosing;
        applied = true;
      }
    }
    if (applied) return;
    if (formation_mode == kFormationInPlace) {
      action = kActionWait;
      return;
    }
  }
  if ((enemy_flags & kEnemyPushedThisFrame) != 0) {
    // Counts the frames in which the enemy was pushed; the flag is cleared so that it has to be
    // set anew. After more than 30 it gives up and waits, and ActWait counts the same counter down
    // again.
    ++wait_counter;
    enemy_flags &= ~kEnemyPushedThisFrame;
    if (wait_counter > 30) action = kActionWait;
  }
}

void Enemy_koEbitan::ActClose() {
  // Members behind the leader keep walking in but may not attack until the leader holds.
  if (chain_position >= 1 && LeaderMode() != kFormationHolding) {
    MoveTowardTarget(target_distance);
    return;
  }
  if (rank >= GetAttackerLimit() || !HasLineOfSight(rank)) return;
  const int side = ChooseTargetSideNear(view_aim_point);
  // A side that already has an attacker is left alone. The mask is one bit per side, so side 1
  // gives 2.
  if (side < 0 || (GetAttackedSides() & (1 << side)) != 0) return;
  target_side = static_cast<std::int16_t>(side);
  target_side_mask = static_cast<std::int16_t>(1 << side);
  // The wait runs down only on calls that pass the tests above, and it is reloaded here for the
  // following attack.
  if (attack_wait <= 0.0f) {
    action = kActionAttack;
    attack_wait = ComputeAttackWait();
  } else {
    attack_wait -= 1.0f / kSpeedScale;
  }
}

void Enemy_koEbitan::ActAttackEnd() {
  if (!MotionEnded()) return;
  action = kActionRecoil;
  // Place 1 means that the previous link is the head, which the swap below relies on.
  if (chain_position != 1 || group < 0) return;
  // The member behind the leader takes the lead; the old leader follows it.
  Enemy_koEbitan* old_head = previous;
  // Kept before next is overwritten. The chain A, B, C becomes B, A, C, and the places are
  // corrected at each member's next Ctrl.
  Enemy_koEbitan* after = next;
  g_heads[group] = this;
  previous = nullptr;
  next = old_head;
  old_head->previous = this;
  old_head->next = after;
  if (after != nullptr) after->previous = old_head;
  platform::LogDebug("koEbitan %d takes the lead of group %d", enemy_serial, group);
}

void Enemy_koEbitan::ActWait() {
  if ((enemy_flags & kEnemyPushedThisFrame) != 0) {
    enemy_flags &= ~kEnemyPushedThisFrame;
  } else {
    --wait_counter;
  }
  if (wait_counter >= 0) return;
  // The front two, or anyone once the leader moves, resume the approach. The others drift to the
  // midpoint between the lines through the first two members.
  if (chain_position <= 1 || LeaderMode() == kFormationMoving) {
    action = kActionApproach;
    formation_mode = kFormationMoving;
    return;
  }
  const Vec3 a = LinePoint(0, LineDistance(), nullptr);
  const Vec3 b = LinePoint(1, LineDistance(), nullptr);
  StepToward({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f});
}

void Enemy_koEbitan::ActBackOff() {
  if (chain_position >= 1 || GroupSize() <= 1) {
    EneHuman::ActBackOff();
    return;
  }
  // A leader with followers backs off only as far as the distance below which ActApproach makes it
  // hold.
  if (target_distance > reach - Spacing() - 1.0f) action = kActionApproach;
}

void Enemy_koEbitan::ActSpecial() {
  if (GroupSize() <= 1) {
    action = kActionBackOff;
    formation_mode = kFormationClosing;
    return;
  }
  // An old leader that lost the front through the swap in ActAttackEnd leaves the hold here.
  if (chain_position >= 1) {
    action = kActionBackOff;
    formation_mode = kFormationMoving;
    return;
  }
  // Two units above the distance at which the hold begins, so that small movements do not switch
  // it on and off.
  const float r = reach - Spacing() + 1.0f;
  if (target_distance > r) {
    action = kActionApproach;
    formation_mode = kFormationMoving;
    return;
  }
  if (Motion() != kHoldMotion && Motion() != kHoldLoopMotion) {
    PlayMotion(kHoldMotion, 10.0f, 10);
  } else if (Motion() == kHoldMotion && MotionEnded()) {
    PlayMotion(kHoldLoopMotion, 0.0f, 0);
  }
  // Aiming along the line through the second member keeps the leader between that member and the
  // target.
  StepToward(LinePoint(1, r, nullptr));
}

void Enemy_koEbitan::StartDead() {
  // A death in mid-attack goes through the corpse fall with a velocity of its own instead of the
  // usual death.
  if (action != kActionAttack && action != kActionAttackEnd) {
    EneHuman::StartDead();
    return;
  }
  StartCorpseFall(*this, &fall_velocity);
  SetState(this, &Enemy_koEbitan::FallCtrl, this);
}

void Enemy_koEbitan::FallCtrl() { StepCorpseFall(*this, &fall_velocity); }

}  // namespace kwal
