/*
 * Runs an enemy that dodges when a player's aim comes close and leaves fading afterimages,
 * together with a stronger variant that passes through phases as its life falls. A dodge saves the
 * current action and switches to the special action; SelectMotion starts its motion, and
 * ActSpecial restores the saved action when that motion ends. The variant uses the same special
 * action for its phase changes, telling them apart by the saved action and its kind flags. In two
 * of the phases it also sheds a copy of its body, a separate task that follows the enemy while it
 * decays.
 */
#include "enemy/kinds/enemy_rogan_momber.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/motion/motion_tables.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_life.h"
#include "enemy/enemy_task.h"
#include "enemy/kinds/wall_ray.h"
#include "enemy/violence_setting.h"
#include "engine/angle_math.h"
#include "engine/matrix_inverse.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "stage/aim/aim_cursors.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr float kSpeedScale = 1.0f;
constexpr int kSidesInPlay = 5;
constexpr int kQuarterTurn = 0x4000;
constexpr int kDodgeAngle = 0x2000;
constexpr float kRayRise = 10.0f;
constexpr float kRayLength = 12.0f;
constexpr int kDodgeAfterimageFrames = 16;
constexpr int kDodgeMotion1 = 1295;
constexpr int kDodgeMotion2 = 1296;
constexpr int kStopMotion = 1290;
constexpr int kBackOffStopMotion = 1289;
constexpr int kLongAttackMotion = 1287;
constexpr int kChangeMotion = 1104;
constexpr int kAfterChangeMotion = 1126;
constexpr int kHeldLifeMotion = 659;
constexpr int kChangeSound = 0x2A25A9;
constexpr int kAfterimageDistance = 20;

// Each row holds the life at which a phase ends and the speed factor that applies after it.
// Falling to 4400 ends phase 0 and sets the factor to 1.3.
constexpr RoganPhase kPhases[kRoganPhaseCount] = {
    {4400, 1.3f}, {3800, 1.4f}, {3200, 1.5f}, {2600, 1.3f}, {1300, 1.7f}, {-10000, 1.7f},
};

constexpr int kHandZones[2] = {kPartLeftHand, kPartRightHand};

// Builds the matrix on a pushed stack level, so the caller's current matrix is untouched. Draw
// inverts one result and multiplies it by another, so both must use this same order of rotations.
Matrix4 PlacementMatrix(const Vec3& at, int x, int y, int z) {
  KzPushMatrix(nullptr);
  KzLoadIdentity();
  KzTranslate(at.x, at.y, at.z);
  KzRotateZ(static_cast<Angle16>(z));
  KzRotateY(static_cast<Angle16>(y));
  KzRotateX(static_cast<Angle16>(x));
  Matrix4 m;
  KzStoreMatrix(&m);
  KzPopMatrix();
  return m;
}

void Fcv(int effect, const Vec3& at, float scale, float rate) {
  // The hook takes the rate second and the scale last, the other way round from this helper;
  // without a hook nothing happens.
  if (Effects().CreateFcvEffectRate != nullptr) Effects().CreateFcvEffectRate(effect, rate, at, {}, scale);
}

}  // namespace

// Clamped, so a phase number past the end keeps the last row.
const RoganPhase& GetRoganPhase(int phase) { return kPhases[std::clamp(phase, 0, kRoganPhaseCount - 1)]; }

// ----- Enemy_RoganMomber ------------------------------------------------------------

Enemy_RoganMomber::Enemy_RoganMomber(std::span<const std::uint8_t> record) : Enemy_DeadSplash(record) {
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_RoganMomber::Ctrl", this);
}

// Tests whether an aim line passes within push_size of the enemy, sideways only. With view z at
// -50, gun x at 64 and a focal length of 640, the line is at x = 5 at the enemy's depth; an enemy
// at x = 7 with a push_size of 4 dodges.
bool Enemy_RoganMomber::CanDodge() {
  const Vec3 view = CameraViewPoint(position);
  const float screen = GetCameraFocalLength();
  // Guards the division below.
  if (screen == 0.0f) return false;
  for (int side = 0; side < 2; ++side) {
    if (GetSidePlayState(side) != kSidesInPlay) continue;
    const float slope = GetGunRecord(side).x / screen;
    if (std::fabs(-view.z * slope - view.x) < push_size) return true;
  }
  return false;
}

void Enemy_RoganMomber::PickDodgeSide() {
  int pitch = 0;
  int camera_yaw = 0;
  int roll = 0;
  GetCameraAngles(&pitch, &camera_yaw, &roll);
  // Past an eighth of a turn either way, the angle between the enemy and the camera decides the
  // side. Nearer to the camera's line, rays to both sides look for a wall within 12 units.
  const int a = AngleDiff(angle_y, camera_yaw);
  int side = 0;
  if (a < -kDodgeAngle) {
    side = kDodgeSide2;
  } else if (a > kDodgeAngle) {
    side = kDodgeSide1;
  } else {
    const Vec3 origin{position.x, position.y + kRayRise, position.z};
    auto free_at = [&](int yaw) {
      const Vec3 end{origin.x + kRayLength * KzSin(static_cast<Angle16>(yaw)), origin.y,
                     origin.z + kRayLength * KzCos(static_cast<Angle16>(yaw))};
      return !CastWallRay(origin, end, this).hit;
    };
    const bool free1 = free_at(angle_y + kQuarterTurn);
    const bool free2 = free_at(angle_y - kQuarterTurn);
    if (free1 && free2) {
      // With both sides free, chance decides.
      side = NextRandom() % 2 == 0 ? kDodgeSide1 : kDodgeSide2;
    } else if (free1) {
      side = kDodgeSide1;
    } else if (free2) {
      side = kDodgeSide2;
    }
  }
  // With a wall on both sides the old flags stay and no afterimages start. A caller that still
  // enters the special action then gets a stop motion.
  if (side == 0) return;
  kind_flags = (kind_flags & ~kDodgeSides) | side;
  afterimage_frames = kDodgeAfterimageFrames;
  platform::LogDebug("enemy %d (body %d) dodges to side %d", enemy_serial, body, side == kDodgeSide1 ? 1 : 2);
}

void Enemy_RoganMomber::EnterDodge() {
  // Must be saved before action is overwritten, because ActSpecial returns to it and DodgeDrift
  // picks its step by it.
  saved_action = action;
  action = kActionSpecial;
}

void Enemy_RoganMomber::ActApproach() {
  if (target_distance > 40.0f && CanDodge()) {
    // The first chance in an approach always looks for a side; later ones do so one time in three.
    // The special action is entered either way, so without a side the enemy just stops for a
    // moment.
    if ((kind_flags & kDodgedRecently) == 0 || NextRandom() % 3 == 0) {
      PickDodgeSide();
      kind_flags |= kDodgedRecently;
    }
    EnterDodge();
    return;
  }
  EneHuman::ActApproach();
}

void Enemy_RoganMomber::ActClose() {
  EneHuman::ActClose();
  kind_flags &= ~kDodgedRecently;
  // The base runs first, and a dodge is considered only if it left the enemy still closing in.
  if (action == kActionClose && target_distance >= 30.0f && CanDodge()) {
    PickDodgeSide();
    EnterDodge();
  }
}

void Enemy_RoganMomber::ActBackOff() {
  if (CanDodge()) {
    if (target_distance >= 30.0f && ((kind_flags & kDodgedRecently) == 0 || NextRandom() % 3 == 0)) {
      PickDodgeSide();
      // Unlike the approach, backing off enters the special action here only if a side was found.
      if (Dodging()) {
        EnterDodge();
        return;
      }
    }
    // After a recent dodge and with the target under 60, the enemy enters the special action
    // without looking for a new side.
    if ((kind_flags & kDodgedRecently) != 0 && target_distance < 60.0f) {
      kind_flags &= ~kDodgedRecently;
      EnterDodge();
      return;
    }
  }
  EneHuman::ActBackOff();
  if (action == kActionBackOff) {
    // The distance changes while backing off, so the attack is chosen again for it.
    SelectAttack(0);
  } else {
    kind_flags |= kDodgedRecently;
  }
}

void Enemy_RoganMomber::ActWait() {
  EneHuman::ActWait();
  // Takes one off the counter on top of what the base does.
  --wait_counter;
}

void Enemy_RoganMomber::ActAttack() {
  EneHuman::ActAttack();
  if (action != kActionAttackEnd) return;
  kind_flags |= kDodgedRecently;
  const float speed = channels[0].speed != 0.0f ? channels[0].speed : 1.0f;
  // Afterimages last for the rest of the attack motion. With 36 frames of motion left at a speed
  // of 1.5, that is 24 frames; the fallback to 1 above avoids dividing by zero.
  afterimage_frames = static_cast<int>((MotionLength() - MotionTime()) / speed * kSpeedScale);
  if (Motion() == kLongAttackMotion) {
    if (GetStageNumber() == 4) PlaySe(0xC21A9);
    if (GetStageNumber() == 5) PlaySe(0x3424A9);
  }
}

void Enemy_RoganMomber::ActRecoil() {
  action = kActionBackOff;
  // SelectAttack skips this row next time, so the same attack is not picked twice running. A row
  // of kind 7 clears last_plain_row to -1, which then rules out nothing.
  last_row = attack_row;
  const bool plain = attack_row_count > 0 && attack_rows[attack_row].kind != 7;
  last_plain_row = plain ? attack_row : -1;
}

// Picks the row whose reach lies closest below the distance. At a distance of 30, reaches of 12,
// 25 and 40 leave gaps of 18, 5 and -10, and the row with 25 wins. An equal gap keeps the earlier
// row.
void Enemy_RoganMomber::SelectAttack(int start) {
  if (attack_row_count <= 0) return;
  const Vec3 view = CameraViewPoint(position);
  const float d = std::sqrt(view.x * view.x + view.z * view.z);
  const Vec3& aim = view_aim_point;
  int chosen = -1;
  float best = 0.0f;
  // The last two rows are not looked at here.
  for (int i = std::max(0, start); i <= attack_row_count - 3; ++i) {
    const AttackRow& row = attack_rows[i];
    if (!IsAttackUsable(row.kind) || i == last_row || i < last_plain_row - 1) continue;
    // These kinds depend on where the aim point lies: with it 80 ahead, kinds 4 and 9 are skipped
    // beyond x = 10 and kinds 5 and 10 beyond x = -10.
    if ((row.kind == 4 || row.kind == 9) && aim.x * 8.0f > -aim.z) continue;
    if ((row.kind == 5 || row.kind == 10) && aim.x * 8.0f < aim.z) continue;
    const int part = AttackKindPart(row.kind);
    // A hand attack needs the hand in variant 2, the one ShedBody gives it.
    if ((part == kHandZones[0] || part == kHandZones[1]) &&
        (bone_slots == nullptr || bone_slots[PartSlot(part)].part_variant != 2))
      continue;
    const float gap = d - row.reach;
    if (gap < 0.0f) continue;
    if (chosen < 0 || gap < best) {
      chosen = i;
      best = gap;
    }
  }
  // With no row left, the last one looked at is used even though a test ruled it out; for short
  // tables the floor gives row 0.
  if (chosen < 0) chosen = std::max(0, attack_row_count - 3);
  attack_row = chosen;
  reach = attack_rows[chosen].reach;
  hit_frame = attack_rows[chosen].hit_frame;
  damage_kind = attack_rows[chosen].damage_kind;
}

void Enemy_RoganMomber::SelectMotion(const Vec3& d, float distance) {
  // The dodge or stop motion is started only on the first frame of the special action, so that it
  // is not restarted while it plays.
  if (action != kActionSpecial || previous_action == kActionSpecial) {
    EneHuman::SelectMotion(d, distance);
    return;
  }
  const int dodge = (kind_flags & kDodgeSide1) != 0 ? kDodgeMotion1 : kDodgeMotion2;
  if (Dodging()) {
    PlayMotion(dodge, 0.0f, 0);
  } else if (saved_action == kActionBackOff) {
    PlayMotion(kBackOffStopMotion, 0.0f, 0);
  } else {
    PlayMotion(kStopMotion, 0.0f, 0);
  }
}

void Enemy_RoganMomber::DodgeDrift() {
  if (!Dodging()) return;
  // Moves along the facing direction according to the interrupted action: forward when approaching
  // or closing in, backward when backing off. Any other saved action leaves the enemy in place.
  float step = 0.0f;
  if (saved_action == kActionClose) step = 0.1f;
  if (saved_action == kActionApproach) step = 0.5f;
  if (saved_action == kActionBackOff) step = -0.5f;
  position.x += step / kSpeedScale * KzSin(static_cast<Angle16>(angle_y));
  position.z += step / kSpeedScale * KzCos(static_cast<Angle16>(angle_y));
}

void Enemy_RoganMomber::ActSpecial() {
  if (MotionEnded()) {
    kind_flags &= ~kDodgeSides;
    action = saved_action;
    return;
  }
  DodgeDrift();
}

void Enemy_RoganMomber::StartDead() {
  // During the special action the death motion of the last hit group is played directly.
  if (action == kActionSpecial && reactions != nullptr) {
    PlayMotion(reactions->death[last_hit_group], 0.0f, 0);
  } else {
    StartLyingDeath(*this);
  }
  SetState(this, &EneHuman::DeadMotion, this);
}

void Enemy_RoganMomber::Ctrl() {
  EneHuman::Ctrl();
  KeepAfterimages();
}

void Enemy_RoganMomber::KeepAfterimages() {
  // Fading comes before a new image is stored, so a new one starts at the full 0.8 and is gone
  // after about four frames. It goes on after the frame count has run out.
  for (float& alpha : afterimage_alphas) alpha = std::max(0.0f, alpha - 0.2f);
  if (afterimage_frames <= 0) return;
  afterimage_matrices[next_afterimage] = PlacementMatrix(previous_position, angle_x, angle_y, angle_z);
  afterimage_alphas[next_afterimage] = 0.8f;
  // The slots are used as a ring, so the oldest image is overwritten.
  next_afterimage = (next_afterimage + 1) % kRoganAfterimages;
  --afterimage_frames;
}

// Each afterimage is the body in its current pose moved from where the enemy
// is to where the afterimage was left.
void Enemy_RoganMomber::Draw() {
  EnemyTask::Draw();
  if (bone_slots == nullptr || bone_count <= 0) return;
  const Vec3 camera = GetCameraPos();
  const float dx = position.x - camera.x;
  const float dz = position.z - camera.z;
  // Close to the camera no afterimages are drawn.
  if (std::sqrt(dx * dx + dz * dz) <= kAfterimageDistance) return;
  Matrix4 to_local = PlacementMatrix(position, angle_x, angle_y, angle_z);
  if (KzInvertMatrix(&to_local) == 0.0f) return;
  // Each image overwrites the bones' world matrices, so the real pose is kept here and put back
  // after the loop.
  std::unique_ptr<Matrix4[]> posed(new Matrix4[static_cast<std::size_t>(bone_count)]);
  for (int i = 0; i < bone_count; ++i) posed[static_cast<std::size_t>(i)] = bone_slots[i].world_matrix;
  for (int slot = 0; slot < kRoganAfterimages; ++slot) {
    if (afterimage_alphas[slot] <= 0.0f) continue;
    Matrix4 moved;
    // Undoes the enemy's present placement and applies the old one, so one matrix per image moves
    // the whole pose.
    KzMatrixMultiply(to_local, &moved, afterimage_matrices[slot]);
    for (int i = 0; i < bone_count; ++i)
      KzMatrixMultiply(posed[static_cast<std::size_t>(i)], &bone_slots[i].world_matrix, moved);
    KzSetModelAlpha(afterimage_alphas[slot]);
    MotObjTask::Disp();
    KzClearModelAlpha();
  }
  for (int i = 0; i < bone_count; ++i) bone_slots[i].world_matrix = posed[static_cast<std::size_t>(i)];
}

// ----- Enemy_RoganMomberA -----------------------------------------------------------

Enemy_RoganMomberA::Enemy_RoganMomberA(std::span<const std::uint8_t> record) : Enemy_RoganMomber(record) {
  enemy_flags &= ~kEnemyTearsParts;
  // The life is held in 16 bits, hence the cap before the cast.
  hit_value = static_cast<std::int16_t>(std::min(32767, 5000 + LifeTerms(1) + LifeTerms(2)));
  initial_life = hit_value;
}

void Enemy_RoganMomberA::Ctrl() {
  Enemy_RoganMomber::Ctrl();
  if (!IsDead()) CheckPhase();
}

void Enemy_RoganMomberA::CheckPhase() {
  const RoganPhase& now = GetRoganPhase(phase);
  if (hit_value > now.threshold) return;
  // While this motion plays, the life is kept one above the threshold, which puts the phase change
  // off until it is over.
  if (Motion() == kHeldLifeMotion) {
    hit_value = static_cast<std::int16_t>(now.threshold + 1);
    return;
  }
  // Damage beyond the threshold is dropped: a life of 4390 in phase 0 goes back to 4400 plus the
  // life terms.
  hit_value = static_cast<std::int16_t>(now.threshold + LifeTerms(1) + LifeTerms(2));
  const int leaving = phase;
  ++phase;
  speed_factor = now.next_speed;
  // The enemy becomes immortal on leaving phase 0 and stays so until it leaves phase 4. Leaving
  // phase 3 also lets parts tear off, if the violence setting is 0.
  if (leaving == 3) {
    if (ViolenceSetting() == 0) enemy_flags |= kEnemyTearsParts;
    enemy_flags |= kEnemyImmortal;
  } else if (leaving == 4) {
    enemy_flags &= ~kEnemyImmortal;
  } else {
    enemy_flags |= kEnemyImmortal;
  }
  enemy_flags &= ~kEnemyCollidable;
  // A saved special action marks a phase change, since a dodge saves the action it interrupted.
  // ActSpecial tells the two apart by this.
  saved_action = kActionSpecial;
  action = kActionSpecial;
  // Assigned rather than added, so a dodge in progress is dropped.
  kind_flags = kPhaseChangeWaits;
  platform::LogDebug("enemy %d (body %d) enters phase %d", enemy_serial, body, phase);
}

void Enemy_RoganMomberA::SelectMotion(const Vec3& d, float distance) {
  if ((kind_flags & kPhaseChangeWaits) != 0) {
    PlayMotion(kChangeMotion, 0.0f, 0);
    // Moving from waiting to running makes the change motion start once.
    kind_flags = (kind_flags & ~kPhaseChangeWaits) | kPhaseChangeRuns;
    return;
  }
  const bool entered = action != previous_action;
  if (action == kActionSpecial && entered) {
    Enemy_RoganMomber::SelectMotion(d, distance);
    // The speed is multiplied only on the frame an action begins; repeated calls would compound
    // it.
    channels[0].speed *= speed_factor;
    return;
  }
  EneHuman::SelectMotion(d, distance);
  // Up to phase 3 only attacks are sped up; from phase 4 on, other actions are too.
  if (entered && (phase > 3 || action == kActionAttack)) channels[0].speed *= speed_factor;
}

void Enemy_RoganMomberA::ActSpecial() {
  // Ends a dodge, or the second motion of a phase change, and makes the enemy collidable again.
  if (MotionEnded() && saved_action != kActionSpecial) {
    kind_flags &= ~kDodgeSides;
    enemy_flags |= kEnemyCollidable;
    action = saved_action;
    return;
  }
  // The change motion has ended. A second motion follows, and saving the approach action lets the
  // branch above finish the change when that motion ends.
  if (MotionEnded() && (kind_flags & kPhaseChangeRuns) != 0) {
    PlayMotion(kAfterChangeMotion, 0.0f, 0);
    kind_flags &= ~kPhaseChangeRuns;
    channels[0].speed *= 2.0f;
    saved_action = kActionApproach;
    if (phase == 1 || phase == 4) ShedBody();
    if (phase == 4) {
      // From phase 4 on the enemy moves with a different set of motions.
      idle_motion = 1131;
      walk_motion = run_motion = 1117;
      walk_base_motion = 1134;
      retreat_motion = 1087;
      Fcv(18, position, 2.0f, 0.7f);
      Fcv(21, position, 2.0f, 0.7f);
    } else if (phase == 1) {
      Fcv(18, position, 1.2f, 0.7f);
    } else {
      Fcv(8, position, 0.8f, 1.0f);
      Fcv(7, position, 0.8f, 1.0f);
    }
    PlaySe(kChangeSound);
    return;
  }
  DodgeDrift();
}

void Enemy_RoganMomberA::SelectAttack(int start) {
  if (phase >= 4) {
    // The last phases choose from row 7 on by the base's rule.
    EneHuman::SelectAttack(7);
    return;
  }
  Enemy_RoganMomber::SelectAttack(0);
  (void)start;
  // Rows 4 and 5 give way to row 8 where it exists. The values read from the row are stored
  // separately, so they must be copied along with its number.
  if ((attack_row == 4 || attack_row == 5) && attack_row_count > 8) {
    attack_row = 8;
    reach = attack_rows[8].reach;
    hit_frame = attack_rows[8].hit_frame;
    damage_kind = attack_rows[8].damage_kind;
  }
}

bool Enemy_RoganMomberA::CanDodge() {
  if (phase < 4) return Enemy_RoganMomber::CanDodge();
  // From phase 4 on a dodge is considered in only five calls out of a hundred.
  return NextRandom() % 100 < 5 && Enemy_RoganMomber::CanDodge();
}

void Enemy_RoganMomberA::ShedBody() {
  // The copy must be made first, because its constructor reads the part variants that the loop
  // below changes.
  CreateTask<moemoeBodyTask>(task_node.list, &task_node, nullptr, *this);
  for (int zone = 1; zone < kBodyPartCount; ++zone) {
    const int slot = PartSlot(zone);
    if (slot <= 0) continue;
    part_damage[slot] = 14;
    const bool hand = zone == kPartLeftHand || zone == kPartRightHand;
    if (hand) {
      // The hands come back unhurt: no damage and no hit still waiting to
      // be applied to them.
      part_damage[slot] = 0;
      hit_marks &= ~(std::uint64_t{1} << slot);
    }
    // The hands get variant 2, which opens the hand attacks in SelectAttack; the other parts go to
    // variant 0.
    const int variant = hand ? 2 : 0;
    SelectSlotPart(variant, slot);
    if (bone_slots != nullptr) bone_slots[slot].part_variant = static_cast<std::int16_t>(variant);
  }
  platform::LogDebug("enemy %d (body %d) sheds its body in phase %d", enemy_serial, body, phase);
}

// ----- moemoeBodyTask -----------------------------------------------------------------

moemoeBodyTask::moemoeBodyTask(EneHuman& enemy) : DeadTexChg(enemy.skeleton_type), owner(enemy.handle) {
  model_set_index = enemy.model_set_index;
  rotation_order = enemy.rotation_order;
  channels[0].motion = enemy.Motion();
  Follow(enemy);
  SetupModel(1.0f);
  Follow(enemy);
  if (bone_slots != nullptr && enemy.bone_slots != nullptr) {
    for (int zone = 1; zone < kBodyPartCount; ++zone) {
      const int slot = enemy.PartSlot(zone);
      if (slot <= 0) continue;
      // The copy takes over the owner's current parts, so parts already changed look the same on
      // it.
      SelectSlotPart(enemy.bone_slots[slot].part_variant, slot);
    }
  }
  CollectMaterials(model_trees[0]);
  CollectMaterials(model_trees[1]);
  AddState(this, &moemoeBodyTask::Ctrl, 1, "&moemoeBodyTask::Ctrl", this);
  AddState(this, &moemoeBodyTask::DispState, 0x10004, "&moemoeBodyTask::Disp", this);
}

void moemoeBodyTask::Follow(const EnemyTask& enemy) {
  int pitch = 0;
  int yaw = 0;
  int roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  // A small shift along the camera's yaw keeps the copy from lying exactly in the owner's body.
  // Motion and time are copied too, so both hold the same pose.
  position = {enemy.position.x + 0.1f * KzSin(static_cast<Angle16>(yaw)), enemy.position.y,
              enemy.position.z + 0.1f * KzCos(static_cast<Angle16>(yaw))};
  angle_x = enemy.angle_x;
  angle_y = enemy.angle_y;
  angle_z = enemy.angle_z;
  channels[0].motion = enemy.channels[0].motion;
  channels[0].time = enemy.channels[0].time;
}

void moemoeBodyTask::Ctrl() {
  const EnemyTask* enemy = owner.Get();
  // The owner is held by handle because it may go away before the copy; the copy also ends when
  // the owner dies.
  if (enemy == nullptr || enemy->IsDead()) {
    KillSelf();
    return;
  }
  // Each decay step lasts five frames: 7 frames in, 7 / 5 gives step 1.
  const int step = (kShedBodyFrames - timer) / 5;
  if (step >= 0 && step < kDecayFrameCount) {
    // The decay must be begun once before its first frame is set.
    if (!decay_started) {
      decay_started = true;
      BeginDecay();
    }
    SetDecayFrame(step);
  }
  if (--timer <= 0) {
    KillSelf();
    return;
  }
  Follow(*enemy);
}

void moemoeBodyTask::DispState() { StepMotion(); }

void moemoeBodyTask::Disp() { DispFaded(*this, 0.999f); }

}  // namespace kwal
