/*
 * Moves an enemy in one of three ways, fixed by its record at construction: on the ceiling, on a
 * wall or hovering. FollowGround places a living one, finding floor and ceiling first for the
 * ceiling and hovering modes, while Ctrl brings the wall one back to its spot between lunges. The
 * alternate flag links movement and attacks: it changes as an attack ends and SelectAttack reads
 * it to choose the row. After death, DeadMotion decides when the body has landed, and only then
 * does the base ground following take over.
 */
#include "enemy/kinds/enemy_acid.h"

#include <cmath>

#include "app/motion/motion_tables.h"
#include "enemy/enemy_ctrl_master.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/stage_play_globals.h"
#include "typing/input_layout.h"
#include "typing/word_box_commands.h"
#include "typing/word_services.h"

namespace kwal {
namespace {

constexpr std::size_t kAlternateWord = 5;  // parameter block offset 10
constexpr std::size_t kModeWord = 6;       // parameter block offset 12
constexpr int kWallMode = 1;
constexpr int kHoverMode = 2;
constexpr int kWallMotion = 1280;
constexpr int kHoverMotion = 1279;
constexpr int kHoverAttackEndMotion = 1278;
constexpr int kBodySlot = 17;
constexpr float kHoverHeight = 23.0f;
constexpr float kDropAboveFloor = 20.0f;
constexpr float kLandingReach = 5.0f;
constexpr int kHoverWordKind = 3;
constexpr int kHoverKanaWordKind = 6;

}  // namespace

// With ceiling 100 and floor 0, angle 0 gives 100, 0x2000 about 43 and 0x4000 gives 20. The drop
// is fastest at its start and eases out at the bottom.
float AcidDropHeight(float ceiling, float floor, int t) {
  const float s = KzSin(static_cast<Angle16>(t));
  return ceiling * (1.0f - s) + (floor + kDropAboveFloor) * s;
}

float AcidClimbHeight(float ceiling, float floor, int t) {
  const float s = KzSin(static_cast<Angle16>(t));
  return (floor + kDropAboveFloor) * (1.0f - s) + ceiling * s;
}

Enemy_Acid::Enemy_Acid(std::span<const std::uint8_t> record) : Enemy_DeadSplash(record) {
  // A zero word sets the flag; any other value clears it.
  kind_flags = SignedWord(kAlternateWord) == 0 ? kAcidAlternate : 0;
  const int mode = SignedWord(kModeWord);
  if (mode == kWallMode) {
    kind_flags |= kAcidWall;
    idle_motion = retreat_motion = kWallMotion;
  } else if (mode == kHoverMode) {
    // Assigned, not added: a hovering one starts with the alternate flag whatever its record word
    // says.
    kind_flags = kAcidAlternate | kAcidHovering;
    hit_value = 1;
    initial_life = 1;
    idle_motion = retreat_motion = run_motion = walk_base_motion = walk_motion = kHoverMotion;
    attack_wait = 0.0f;
    // A short word: the hovering one dies from the first hit.
    const bool kana = GetWordRecordServices().RecordInputLayout() == InputLayout::kKanaKeys;
    // Remembered before the old box is removed, so the new one is shown only if there was one
    // before; the id is tested again in case none was attached.
    const bool shown = word_box_id != -1;
    if (shown) RemoveWordBox();
    AttachWordBox(kana ? kHoverKanaWordKind : kHoverWordKind);
    if (shown && word_box_id != -1) ShowWordBox(word_box_id, true);
  }
  // Ctrl is virtual, so this base pointer runs Enemy_Acid::Ctrl.
  AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, "&Enemy_Acid::Ctrl", this);
}

// The caller's start row is ignored; mode and alternate flag alone fix the row passed on.
void Enemy_Acid::SelectAttack(int /*start*/) {
  const bool alternate = (kind_flags & kAcidAlternate) != 0;
  if (Hovering()) {
    EneHuman::SelectAttack(alternate ? 10 : 11);
  } else if (OnWall()) {
    EneHuman::SelectAttack(6);
  } else {
    EneHuman::SelectAttack(alternate ? 0 : 2);
  }
}

void Enemy_Acid::TurnToTarget(const Vec3& d, float distance) {
  // The wall one keeps its angles, because FollowWall aims its ray by them.
  if (!OnWall()) EneHuman::TurnToTarget(d, distance);
}

void Enemy_Acid::Ctrl() {
  if (OnWall() && !IsDead()) {
    // Each lunge starts from the wall spot and comes back to it.
    if (action == kActionClose) {
      // The spot is taken on the first frame of the first lunge and kept for later ones. In every
      // other action the position is set back to it before the base control runs.
      if ((kind_flags & kAcidWallSpotSaved) == 0) {
        wall_spot = position;
        kind_flags |= kAcidWallSpotSaved;
      }
    } else if ((kind_flags & kAcidWallSpotSaved) != 0) {
      position = wall_spot;
    }
  }
  EneHuman::Ctrl();
}

void Enemy_Acid::FollowWall() {
  KzPushMatrix(nullptr);
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(static_cast<Angle16>(angle_y));
  KzRotateX(static_cast<Angle16>(angle_x));
  KzRotateZ(static_cast<Angle16>(angle_z));
  Vec3 from;
  Vec3 to;
  // The ray runs along the body's own vertical axis, from 10 below its origin to 1000 above, so
  // the angles decide which wall is found. A miss leaves the position unchanged.
  KzTransformPoint({0.0f, -10.0f, 0.0f}, &from);
  KzTransformPoint({0.0f, 1000.0f, 0.0f}, &to);
  KzPopMatrix();
  if (rayTestObjects(to, from, this) == 0) return;
  const MeshQueryResult& hit = GetMeshQueryResult();
  // Keeps the body 3.2 off the surface along its normal: a hit at x 50 with normal x -1 gives
  // 46.8. The height is left alone.
  position.x = hit.point.x + 3.2f * hit.normal.x;
  position.z = hit.point.z + 3.2f * hit.normal.z;
  if ((kind_flags & kAcidClinging) == 0) {
    kind_flags |= kAcidClinging;
    platform::LogDebug("Enemy_Acid %d: clings to the wall at (%.1f, %.1f, %.1f)", enemy_serial, position.x,
                       position.y, position.z);
  }
}

void Enemy_Acid::FindFloorAndCeiling() {
  const float stage_floor = GetStagePlayGlobals().floor_height;
  if (rayTestObjects({position.x, position.y - 1000.0f, position.z}, {position.x, position.y + 10.0f, position.z},
                     this) != 0) {
    floor_y = GetMeshQueryResult().point.y;
  } else {
    floor_y = GetStageNumber() == 5 && GetBGState().area == 0 ? -135.0f : stage_floor;
  }
  // The ceiling ray starts just above the floor: started below it, as a
  // ray up from 10 under the floor, its first hit would be the floor itself.
  if (rayTestObjects({position.x, floor_y + 1000.0f, position.z}, {position.x, floor_y + 0.5f, position.z}, this) !=
      0) {
    ceiling_y = GetMeshQueryResult().point.y;
  } else {
    ceiling_y = stage_floor + 30.0f;
  }
}

void Enemy_Acid::Hover() {
  position.y = floor_y + kHoverHeight;
  // True only on the first frame of the attack's end. Clearing the flag changes the motions and
  // also lets the approach below steer the enemy.
  if (action == kActionAttackEnd && previous_action != kActionAttackEnd &&
      (kind_flags & kAcidAlternate) != 0) {
    kind_flags &= ~kAcidAlternate;
    idle_motion = retreat_motion = run_motion = walk_base_motion = walk_motion = kHoverAttackEndMotion;
  }
  if (action == kActionBackOff || (action == kActionApproach && (kind_flags & kAcidAlternate) == 0)) {
    Vec3 side{};
    GetSidePoint(&side, target_side);
    const Vec3 camera = GetCameraPos();
    const float dx = camera.x + side.x - position.x;
    const float dz = camera.z + side.z - position.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > 0.0f) {
      // Covers a tenth of the gap to the reach. At distance 60 with reach 20 the step is 4 toward
      // the target; at distance 10 it is -1, away from it.
      const float step = (length - reach) * 0.1f;
      position.x += dx / length * step;
      position.z += dz / length * step;
    }
  }
}

void Enemy_Acid::CrawlCeiling() {
  const float h = hit_frame;
  if (action == kActionAttack && h > 0.0f) {
    const MotionChannel& channel = channels[0];
    const bool blending = channel.blend_length > 0 && channel.blend_counter < channel.blend_length;
    // While the motion blends in, its progress is read from the blend counter instead of the
    // motion time.
    const float n = blending ? static_cast<float>(channel.blend_counter) : MotionTime() + 1.0f;
    // The drop is timed to the hit: with hit frame 20, n of 10 gives 8192, half the angle. The cap
    // holds the crawler at its lowest point once the hit frame is reached.
    const float t = std::fmin(16384.0f, 16384.0f * n / h);
    position.y = AcidDropHeight(ceiling_y, floor_y, static_cast<int>(t));
    return;
  }
  if (action == kActionAttackEnd) {
    // Flipped once per attack, so successive attacks switch between rows 0 and 2.
    if (previous_action != kActionAttackEnd) kind_flags ^= kAcidAlternate;
    const float span = MotionLength() - h;
    // The climb fills the motion's remainder after the hit frame. With length 60 and hit frame 20,
    // time 40 is halfway; with no remainder the crawler is put straight at the ceiling.
    const float t = span > 0.0f ? std::fmin(16384.0f, 16384.0f * (MotionTime() - h) / span) : 16384.0f;
    position.y = AcidClimbHeight(ceiling_y, floor_y, static_cast<int>(std::fmax(0.0f, t)));
    return;
  }
  position.y = ceiling_y;
}

void Enemy_Acid::FollowGround() {
  if (IsDead()) {
    // Until the body has landed its height is left alone here, so the base cannot pull it to the
    // ground early.
    if ((kind_flags & kAcidLanded) != 0) EnemyTask::FollowGround();
    return;
  }
  if (OnWall()) {
    FollowWall();
    return;
  }
  // Must come first: Hover and CrawlCeiling both place the body from these heights, and DeadMotion
  // later reads the last floor found.
  FindFloorAndCeiling();
  if (Hovering()) {
    Hover();
  } else {
    CrawlCeiling();
  }
}

void Enemy_Acid::CalcLookPoint() {
  look_point = BoneWorldPosition(kBodySlot);
  if (OnWall()) {
    look_point.y += action == kActionAttack ? -6.0f : -4.0f;
  } else if (Hovering()) {
    look_point.y += (kind_flags & kAcidAlternate) != 0 && action != kActionAttack ? 2.0f : -4.0f;
  } else {
    // The point moves with the posture: for a ceiling crawler whose body is at height 100 it lies
    // at 92 during the attack and at 104 otherwise.
    look_point.y += action == kActionAttack ? -8.0f : 4.0f;
  }
}

void Enemy_Acid::DeadMotion() {
  // The landed flag limits this to one time. The body bone is compared, not the position, because
  // the motion carries the body away from it.
  if ((kind_flags & kAcidLanded) == 0 && BoneWorldPosition(kBodySlot).y - floor_y <= kLandingReach) {
    if (reactions != nullptr) PlayMotion(reactions->final_fall[last_hit_group], 0.0f, 0);
    position.y = floor_y;
    kind_flags |= kAcidLanded;
    platform::LogDebug("Enemy_Acid %d: lies down on the floor", enemy_serial);
    StartFinalDeath();
    return;
  }
  if (!MotionEnded()) return;
  SetStateByName(this, &EneHuman::DeadWait, "&EneHuman::Ctrl0", this);
  // Reached when the motion ends with the body still away from the floor. A delay of 2 is already
  // below the splash frame, so the corpse fades at once without a splash unless another shot
  // raises the delay.
  dead_delay = 2;
  // The flag keeps a second DeadDelay state from being added.
  if ((enemy_flags & kEnemyDeadDelayAdded) == 0) {
    AddState(this, &EneHuman::DeadDelay, kDeadDelayPriority, "&Enemy_Acid::DeadDelay", this);
    enemy_flags |= kEnemyDeadDelayAdded;
  }
}

}  // namespace kwal
