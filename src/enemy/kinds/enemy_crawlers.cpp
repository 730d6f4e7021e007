/*
 * Drives two enemies that walk upright until enough hip damage takes their legs, and then crawl;
 * the first kind can also be placed crawling. HitReaction asks MayLoseLegs, and if it agrees
 * creates a lower half, clears the attached flag, puts the crawling motions and reaction table in
 * place and lets LoseLegs queue the fall, its follow-up and the crawl. The crawling flag then
 * steers attack rows and motions, and for the second kind the death as well. SelectMotion swaps
 * the reaction table during a crawling attack and puts the plain one back afterwards.
 */
#include "enemy/kinds/enemy_crawlers.h"

#include <algorithm>

#include "app/motion/motion_tables.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_life.h"
#include "enemy/kinds/lower_half.h"
#include "enemy/kinds/texture_scroll.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// clang-format off
constexpr ReactionTable kKageoCrawl = {
    {1180, 1180, 1180, 1182, 1181, 1180, 1182, 1181},
    {1180, 1180, 1180, 1182, 1181, 1180, 1182, 1181},
    {1176, 1176, 1176, 1178, 1178, 1176, 1178, 1178},
    {1177, 1177, 1177, 1179, 1179, 1177, 1179, 1179},
};
// Differs from the plain crawl table only in the last two rows; the first two are the same.
constexpr ReactionTable kKageoLateAttackCrawl = {
    {1180, 1180, 1180, 1182, 1181, 1180, 1182, 1181},
    {1180, 1180, 1180, 1182, 1181, 1180, 1182, 1181},
    {1170, 1174, 1170, 1172, 1172, 1170, 1172, 1172},
    {1171, 1175, 1171, 1173, 1173, 1171, 1173, 1173},
};
constexpr ReactionTable kEbitanCrawl = {
    {1213, 1213, 1213, 1215, 1214, 1213, 1215, 1214},
    {1213, 1213, 1213, 1215, 1214, 1213, 1215, 1214},
    {1209, 1209, 1209, 1211, 1211, 1209, 1211, 1211},
    {1210, 1210, 1210, 1212, 1212, 1210, 1212, 1212},
};
constexpr ReactionTable kEbitanAttackingCrawl = {
    {1213, 1213, 1213, 1215, 1214, 1213, 1215, 1214},
    {1213, 1213, 1213, 1215, 1214, 1213, 1215, 1214},
    {1203, 1207, 1203, 1205, 1205, 1203, 1205, 1205},
    {1204, 1208, 1204, 1206, 1206, 1204, 1206, 1206},
};
// clang-format on

constexpr float kSpeedScale = 1.0f;
constexpr int kKageoStandMotion = 1166;
constexpr int kKageoWaitingAdvance = 1195;
constexpr int kKageoCrawlApproach = 1191;
constexpr int kKageoCrawlBackOff = 1169;
constexpr int kKageoLateAttackFrame = 65;
constexpr int kEbitanCrawlAdvance = 1222;
constexpr int kEbitanCrawlApproach = 1223;
constexpr int kEbitanCrawlBackOff = 1202;
constexpr int kResumeFrame = 10;

// A random frame from 0 to length - 1: length 40 gives 0 to 39. The lower limit of 1 keeps the
// remainder from dividing by zero.
float RandomFrameOf(int motion) {
  const int length = std::max<int>(1, GetMotionInfo(motion).length);
  return static_cast<float>(NextRandom() % length);
}

}  // namespace

// Values without a case of their own get the plain Kageo crawl. The tables are constants, so the
// reference may be kept in an enemy's reactions pointer.
const ReactionTable& GetCrawlTable(CrawlTable table) {
  switch (table) {
    case CrawlTable::kKageoLateAttack: return kKageoLateAttackCrawl;
    case CrawlTable::kEbitan: return kEbitanCrawl;
    case CrawlTable::kEbitanAttacking: return kEbitanAttackingCrawl;
    default: return kKageoCrawl;
  }
}

// True while the legs can still be lost: the flag is cleared as they go, which makes the loss
// happen once.
bool HasLegLoss(const EneHuman& enemy) { return (enemy.enemy_flags & kEnemyLegsAttached) != 0; }

// An attack under way shields the legs. The damage must be above the threshold, not equal to it:
// with 50, a hip damage of 50 keeps them and 51 does not.
bool MayLoseLegs(const EneHuman& enemy, int damage) {
  if (!HasLegLoss(enemy) || (enemy.enemy_flags & kEnemyTearsParts) == 0) return false;
  if (enemy.action == kActionAttack || enemy.action == kActionAttackEnd) return false;
  return enemy.part_damage[enemy.PartSlot(kPartHips)] > damage;
}

// Chains three motions. The caller has to switch the enemy to crawling first, because after the
// chain it carries on with whatever movement motions are set.
void LoseLegs(EneHuman& enemy, int fall_motion, int follow_up, int resume_motion) {
  enemy.PlayMotion(fall_motion, 0.0f, 0);
  // The follow-up plays when the fall ends (the flinch restore), then the
  // resume motion.
  enemy.restore_motion = follow_up;
  enemy.ended = 0;
  enemy.enemy_flags |= kEnemyRestorePending | kEnemyFlinchPending;
  enemy.saved_motion = resume_motion;
  enemy.saved_frame = kResumeFrame;
  enemy.action = kActionDecide;
  platform::LogDebug("enemy %d (body %d) loses its legs: fall %d, then %d", enemy.enemy_serial, enemy.body,
                     fall_motion, follow_up);
}

// ----- Enemy_Kageo --------------------------------------------------------------

Enemy_Kageo::Enemy_Kageo(std::span<const std::uint8_t> record) : Enemy_DeadTexChg(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Kageo::Ctrl", this);
  // A body copied from one whose legs are hidden starts whole.
  ShowAllBoneModels(*this);
  // Placed crawling, it gets its own life, at least 30, and skips the legs-attached flag that
  // MayLoseLegs asks for.
  if (current_motion == kKageoCrawlPlacement) {
    CrawlSetup();
    HideLegParts(*this);
    hit_value = static_cast<std::int16_t>(std::max(30, 240 + LifeTerms(1) + LifeTerms(2)));
    initial_life = hit_value;
  } else {
    enemy_flags |= kEnemyLegsAttached;
  }
}

Enemy_Kageo::~Enemy_Kageo() { ShowAllBoneModels(*this); }

// Shared by the constructor and the leg loss. It also sets saved_motion, which HitReaction hands
// to LoseLegs as the motion to resume, so it has to run before that call. Odd serials idle with
// 1189, even ones with 1190.
void Enemy_Kageo::CrawlSetup() {
  kind_flags |= kCrawling;
  idle_motion = body_serial % 2 != 0 ? 1189 : 1190;
  walk_motion = walk_base_motion = run_motion = kKageoCrawlApproach;
  retreat_motion = kKageoCrawlBackOff;
  saved_motion = kKageoCrawlApproach;
  saved_frame = kResumeFrame;
  reactions = &kKageoCrawl;
}

void Enemy_Kageo::HitReaction(int row) {
  if (!MayLoseLegs(*this, kKageoLegLossDamage)) {
    EneHuman::HitReaction(row);
    return;
  }
  // One random bit goes to the lower half and to the follow-up, 1183 or 1184, so that the two
  // halves belong to the same variant.
  const int r = static_cast<int>(NextRandom() % 2);
  const int fall = CreateKageoLowerHalf(*this, r);
  enemy_flags &= ~kEnemyLegsAttached;
  CrawlSetup();
  LoseLegs(*this, fall, 1183 + r, saved_motion);
  // The cap only lowers life: an enemy already below it keeps what it has.
  hit_value = static_cast<std::int16_t>(std::min<int>(hit_value, kKageoCrawlLifeCap));
}

// An attack starts only as the idle motion ends, with a free rank and an unattacked side. The wait
// runs down on the other frames, so a frame that passes the first test with the wait above 0
// neither attacks nor shortens it. A multi-word box holds up both.
void Enemy_Kageo::DecideAttack() {
  if (HasActiveMultiWordBox(this)) return;
  if (Motion() == idle_motion && MotionEnded() && rank < GetAttackerLimit() && CanAttackFromRank(this, rank, 0.5f)) {
    const int side = ChooseTargetSideNear(view_aim_point);
    if (side >= 0 && (GetAttackedSides() & (1 << side)) == 0 && attack_wait <= 0.0f) {
      target_side = static_cast<std::int16_t>(side);
      target_side_mask = static_cast<std::int16_t>(1 << side);
      action = kActionAttack;
      attack_wait = ComputeAttackWait();
    }
    return;
  }
  attack_wait -= 1.0f / kSpeedScale;
}

void Enemy_Kageo::ActClose() {
  const float distance = target_distance;
  SelectAttack(0);
  MoveTowardTarget(distance);
  // It holds a band around its reach: with reach 20 it backs off below 18, approaches above 25 and
  // considers an attack between.
  if (distance < reach - 2.0f) {
    action = kActionBackOff;
  } else if (distance > reach + 5.0f) {
    action = kActionApproach;
  } else if (Crawling() || (enemy_flags & kEnemySkipNearTest) != 0) {
    EneHuman::DecideAttack();
  } else {
    DecideAttack();
  }
}

// The first row depends on how it moves: 5 crawling, 2 when the run motion is playing, 0
// otherwise.
void Enemy_Kageo::SelectAttack(int /*start*/) {
  const int first = Crawling() ? 5 : Motion() == run_motion ? 2 : 0;
  attack_row = first;
  EneHuman::SelectAttack(first);
}

// Backing off starts below reach - 2 but ends only at reach - 1, so it does not flicker between
// the two. The wait is set to the stand motion's length less one: 30 frames give 29.
void Enemy_Kageo::ActBackOff() {
  if (target_distance < reach - 1.0f) return;
  action = kActionWait;
  wait_counter = static_cast<int>(GetMotionInfo(kKageoStandMotion).length) - 1;
}

void Enemy_Kageo::SelectMotion(const Vec3& d, float distance) {
  if (Crawling()) {
    // The late table applies only past frame 65 of the attack; the next line restores the plain
    // one on the frame the attack is left.
    if (action == kActionAttack && MotionTime() > kKageoLateAttackFrame) reactions = &kKageoLateAttackCrawl;
    if (previous_action == kActionAttack && action != kActionAttack) reactions = &kKageoCrawl;
    EneHuman::SelectMotion(d, distance);
    return;
  }
  if (rank < GetAttackerLimit()) idle_motion = kKageoWaitingAdvance;
  // The stand motion plays to its end before another is chosen, and the enemy keeps moving toward
  // the target meanwhile.
  if (Motion() == kKageoStandMotion && !MotionEnded()) {
    MoveTowardTarget(distance);
    return;
  }
  if (!SelectUprightMotion()) EneHuman::SelectMotion(d, distance);
}

// True means the motion is settled for this frame; false passes the choice on to
// EneHuman::SelectMotion.
bool Enemy_Kageo::SelectUprightMotion() {
  const bool entered = action != previous_action;
  switch (action) {
    case kActionClose:
      if (Motion() == idle_motion) return true;
      if (Motion() == kKageoStandMotion) {
        PlayMotion(idle_motion, 0.0f, 0);
      } else if (Motion() == walk_base_motion) {
        // Carries the walk's phase into the idle motion, 10 frames ahead to allow for the blend:
        // frame 35 of 40 becomes 45 and wraps to 5. The lower limit of 1 guarantees that the loop
        // ends.
        const float length = std::max(1.0f, MotionLength());
        float f = MotionTime() + 10.0f;
        while (f >= length) f -= length;
        PlayMotion(idle_motion, f, 10);
      } else {
        PlayMotion(idle_motion, 10.0f, 10);
      }
      return true;
    case kActionAttack:
      if (entered && attack_row_count > 0) {
        const AttackRow& attack = attack_rows[attack_row];
        const bool blend = (attack.flags & 1) != 0;
        PlayMotion(attack.motion, blend ? 10.0f : 0.0f, blend ? 10 : 0);
      }
      return true;
    case kActionBackOff:
      if (previous_action == kActionAttackEnd && attack_row_count > 0) {
        // Bit 1 governs the blend out of the attack, as bit 0 did the blend into it.
        const bool blend = (attack_rows[attack_row].flags & 2) != 0;
        PlayMotion(retreat_motion, blend ? 10.0f : 0.0f, blend ? 10 : 0);
      } else if (Motion() != retreat_motion) {
        PlayMotion(retreat_motion, RandomFrameOf(Motion()), 10);
      }
      return true;
    case kActionWait:
      if (previous_action == kActionAttackEnd) {
        PlayMotion(kKageoStandMotion, 0.0f, 0);
        return true;
      }
      if (previous_action == kActionBackOff) {
        PlayMotion(kKageoStandMotion, 10.0f, 10);
        return true;
      }
      // A motion may have been started here, yet the result is false, so the base selection still
      // runs during the wait.
      if (previous_action != kActionWait) PlayMotion(idle_motion, 10.0f, 10);
      return false;
    default:
      return false;
  }
}

// ----- Enemy_Ebitan -------------------------------------------------------------

Enemy_Ebitan::Enemy_Ebitan(std::span<const std::uint8_t> record) : Enemy_DeadEbitan(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Ebitan::Ctrl", this);
  ShowAllBoneModels(*this);
  enemy_flags |= kEnemyLegsAttached;
}

Enemy_Ebitan::~Enemy_Ebitan() { ShowAllBoneModels(*this); }

void Enemy_Ebitan::Ctrl() {
  Enemy_DeadEbitan::Ctrl();
  texture_scroll += kTextureScrollStep / kSpeedScale;
}

void Enemy_Ebitan::Draw() {
  // The scroll is bound to this object's scope, so it covers the base draw and ends with the
  // function.
  const ScopedTextureScroll scroll(texture_scroll);
  Enemy_DeadEbitan::Draw();
}

// A crawler dies by the death row of its current table, picked by the last hit group; an upright
// one uses the shared lying death. Both then run DeadMotion.
void Enemy_Ebitan::StartDead() {
  if (Crawling()) {
    PlayMotion(reactions->death[last_hit_group], 0.0f, 0);
  } else {
    StartLyingDeath(*this);
  }
  SetState(this, &EneHuman::DeadMotion, this);
}

// Works like the Kageo's leg loss, but life is not capped. The table must be switched here, since
// SelectMotion only changes it around attacks.
void Enemy_Ebitan::HitReaction(int row) {
  if (!MayLoseLegs(*this, kEbitanLegLossDamage)) {
    EneHuman::HitReaction(row);
    return;
  }
  const int r = static_cast<int>(NextRandom() % 2);
  const int fall = CreateEbitanLowerHalf(*this, r);
  enemy_flags &= ~kEnemyLegsAttached;
  kind_flags |= kCrawling;
  idle_motion = kEbitanCrawlAdvance;
  walk_motion = walk_base_motion = run_motion = kEbitanCrawlApproach;
  retreat_motion = kEbitanCrawlBackOff;
  reactions = &kEbitanCrawl;
  LoseLegs(*this, fall, 1216 + r, kEbitanCrawlApproach);
}

void Enemy_Ebitan::SelectAttack(int /*start*/) {
  const int first = Crawling() ? 3 : Motion() == run_motion ? 1 : 0;
  attack_row = first;
  EneHuman::SelectAttack(first);
}

void Enemy_Ebitan::SelectMotion(const Vec3& d, float distance) {
  if (Crawling()) {
    // Unlike the Kageo, the attack table applies from the attack's first frame and not from a set
    // time.
    if (action == kActionAttack && previous_action != kActionAttack) reactions = &kEbitanAttackingCrawl;
    if (previous_action == kActionAttack && action != kActionAttack) reactions = &kEbitanCrawl;
  }
  EneHuman::SelectMotion(d, distance);
}

}  // namespace kwal
