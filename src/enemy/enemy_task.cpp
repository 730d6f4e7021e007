/*
 * Carries an enemy from its placement record to its removal. Construction looks up the body's
 * sizes and life and joins the live and active counts. DeadChk tests the life, PreCtrl takes in
 * the hits left in the collision flags, PostCtrl refreshes the view points and answers the walls,
 * and EntryCam steers the camera and the word box with those points. Leaving, or being dead and
 * out of view, starts the DeadDelay countdown that ends in KillSelf. The counted flag ties these
 * steps together: it tells whether the enemy is still part of the active count.
 */
#include "enemy/enemy_task.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_life.h"
#include "enemy/items/enemy_item_setup.h"
#include "enemy/violence_setting.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/vector_math.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/body_variant.h"
#include "stage/event/event_script_state.h"
#include "stage/hud/shot_effects.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/time_slow.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kDeathSound = 659113;
// Serves twice: a delay cut short is lowered to this many frames, and a dying enemy with no more
// than this left can no longer be shot.
constexpr int kDyingCutFrames = 2;
// One below kPartLostDamage, so a single further point makes a part count as lost.
constexpr std::int32_t kPartDamageAtStart = 14;

// Reads a signed little-endian 16-bit value: the bytes FE FF give -2. A field that runs past the
// end of the record reads as 0.
std::int16_t ReadHalf(std::span<const std::uint8_t> record, std::size_t offset) {
  if (offset + 2 > record.size()) return 0;
  return static_cast<std::int16_t>(record[offset] | record[offset + 1] << 8);
}

// The block words of the placement record (the parameter block from +20).
std::int16_t BlockHalf(std::span<const std::uint8_t> record, int block_offset) {
  return ReadHalf(record, kPlacementRecordHeaderSize + static_cast<std::size_t>(block_offset));
}

// The kill's play-time bonus and its grade, from the initial life and the
// frames the enemy was on screen.
struct KillBonus {
  int frames;
  int grade;  // -1: play time only
};

// Quick kills earn more, and tougher enemies allow more time. With a life of 360, a kill after 50
// frames gives 120 frames and grade 1, and one after 100 gives 60 and grade 2. After 130 frames it
// gives nothing and grade 3, unless the enemy was killed in its attack, which gives 120 and grade
// 0.
KillBonus BonusFor(int initial_life, int on_screen, bool killed_in_attack) {
  constexpr int F = kFramesPerSecond;
  if (initial_life <= 1) return {F, -1};
  if (initial_life < 400) {
    if (on_screen <= F) return {2 * F, 1};
    if (on_screen <= 2 * F) return {F, 2};
    return killed_in_attack ? KillBonus{2 * F, 0} : KillBonus{0, 3};
  }
  if (initial_life < 800) {
    if (on_screen <= F) return {3 * F, 1};
    if (on_screen <= 2 * F) return {2 * F, 2};
    return killed_in_attack ? KillBonus{3 * F, 0} : KillBonus{F, 3};
  }
  if (on_screen <= 2 * F) return {3 * F, 1};
  if (on_screen <= 3 * F) return {2 * F, 2};
  return killed_in_attack ? KillBonus{3 * F, 0} : KillBonus{F, 3};
}

bool DuringPlay() {
  const int scene = GetCurrentScene();
  const bool play_scene =
      (scene == kSceneStagePlay && GetPlayState().state == kPlayStatePlay) || scene == 6 || scene == 7;
  return play_scene && GetStagePlayGlobals().screen_state == kScreenPlay;
}

}  // namespace

EnemyTask::EnemyTask(std::span<const std::uint8_t> record) : ColliObjTask(this, 10.0f) {
  // A short record is only logged and construction goes on; BlockHalf then yields 0 for the fields
  // that are not there.
  if (!Init(record)) platform::LogError("KZ_ERROR: an enemy's placement record is shorter than its head");
  // Body parts may be torn off only where the violence setting allows it.
  if (PartTearingAllowed()) enemy_flags |= kEnemyTearsParts;
  body = MapBodyVariant(sub_type);
  model_set_index = static_cast<std::int16_t>(body);
  // Nothing of an enemy reads its trees by frame parity.
  MotObjTask::flags |= kMotOneTree;
  const EnemyBody row = GetEnemyBody(body, GetStageNumber());
  radius = row.collision_radius;
  // The largest possible sum, 1500 + 200 + 500 = 2200, fits the 16-bit field.
  hit_value = static_cast<std::int16_t>(GetEnemyLife(body));
  initial_life = hit_value;
  enemy_serial = NextEnemySerial();
  body_serial = NextBodySerial(body);
  if (IsGoreEnabled()) enemy_flags |= 0x10;
  push_size = row.push_size;
  body_radius = row.body_radius;
  push_height_tolerance = body == 24 ? 5.0f : 1000.0f;
  current_motion = BlockHalf(record, 0);
  spawned_look = static_cast<std::int16_t>(current_motion);
  saved_motion = current_motion;
  motion_frame = static_cast<float>(BlockHalf(record, 2));
  // A word-box enemy gets no model here, which is why later steps test HasModel or the kind before
  // they touch motion or ground.
  if (kind != kWordBoxEnemyKind) {
    channels[0].motion = current_motion;
    if (SetupModel(1.0f)) channels[0].time = motion_frame;
  }
  previous_position = position;
  leave_path = BlockHalf(record, 4);
  leave_frame = BlockHalf(record, 6);
  // Path 0 with frame 0 means there is no leave point; one of them being non-zero is enough to set
  // one.
  if (leave_path != 0 || leave_frame != 0) enemy_flags |= kEnemyHasLeavePoint;
  CalcBodySphere();
  // The flag must change together with AddActiveEnemies, or the enemy would be added to or taken
  // from the active count twice.
  enemy_flags |= kEnemyCounted;
  AddLiveTargets(1);
  AddActiveEnemies(1);
  for (std::int32_t& damage : part_damage) damage = kPartDamageAtStart;
  // Items hold this handle in place of a pointer, so it is registered before they are set up.
  handle = EnemyHandle::Register(this);
  setupEnemyItems(*this, BlockHalf(record, 8));
}

EnemyTask::~EnemyTask() {
  handle.Forget();
  UnregisterEnemy(this);
  RemoveWordBox();
  AddLiveTargets(-1);
  // The live count is given back here in any case, but the active count may already have been
  // given back by Die, DeadChk or the dead delay.
  if ((enemy_flags & kEnemyCounted) != 0) AddActiveEnemies(-1);
}

void EnemyTask::DeadChk() {
  // A word-box enemy already dies at a life of 1, the others at 0 or less.
  if (hit_value <= 0 || (hit_value == 1 && kind == kWordBoxEnemyKind)) {
    Die();
    // Die has no guard of its own against running twice, so the state goes as soon as it has run.
    RemoveState(this);
    return;
  }
  if ((enemy_flags & kEnemyHitVoicePending) != 0) {
    // The voice sounds for about half of the hits; the pending bit is cleared either way, so a
    // silent hit is not tried again.
    if ((NextRandom() & 1) == 0) RequestDelayedSe(sound_keys[kHitVoice]);
    enemy_flags &= ~kEnemyHitVoicePending;
  }
  const bool active = (enemy_flags & kEnemyActive) != 0;
  const bool counted = (enemy_flags & kEnemyCounted) != 0;
  // Brings the count in line with the active flag, so other code can switch an enemy on or off by
  // that flag alone.
  if (!active && counted) {
    AddActiveEnemies(-1);
    enemy_flags &= ~kEnemyCounted;
  } else if (active && !counted) {
    AddActiveEnemies(1);
    enemy_flags |= kEnemyCounted;
  }
}

void EnemyTask::PreCtrl() {
  // The velocity is the distance moved since the last pre-control, per frame and not per second.
  velocity = {position.x - previous_position.x, position.y - previous_position.y,
              position.z - previous_position.z};
  previous_position = position;
  // Kept before the action can change this frame, so that WordBoxColourMode can recognise the
  // change.
  previous_action = action;
  if (HasModel()) {
    current_motion = channels[0].motion;
    motion_frame = channels[0].time;
  }
  if (IsDead()) {
    // A dead enemy takes hits only while it is marked shootable; its flinches are no longer
    // restored.
    if ((enemy_flags & kEnemyShootableDying) != 0) HitIntake();
    ++frames_since_death;
    look_weight = 0.1f;
    return;
  }
  // The restore comes before the intake, so a hit taken this frame cannot have its flinch ended in
  // the same call.
  if ((enemy_flags & kEnemyFlinchPending) != 0) FlinchRestore();
  HitIntake();
}

// A flinch that has played out gives the enemy back the motion it was in.
void EnemyTask::FlinchRestore() {
  // Waits until the main motion has ended and no part motion runs on channel 1.
  if (ended == 0 || PartMotionRuns()) return;
  if ((enemy_flags & kEnemyRestorePending) != 0 && restore_motion != channels[0].motion) {
    if (HasModel()) ApplyMotion(restore_motion, 10.0f, 10);
    enemy_flags &= ~kEnemyRestorePending;
    // The flinch bit stays set here, so a later call, once this motion has ended too, goes on to
    // the saved one.
    return;
  }
  enemy_flags &= ~kEnemyFlinchPending;
  // In these actions the flinch is closed without going back to the saved motion.
  if (action == 3 || action == 4 || action == 9) return;
  if (saved_motion != channels[0].motion && HasModel())
    ApplyMotion(saved_motion, static_cast<float>(saved_frame), 10);
}

// The hit bits the word-box manager and the shots left, taken in the order
// the manager served the players: a target hit by both in one frame credits
// the one served second.
void EnemyTask::HitIntake() {
  // Named through its base because MotObjTask has a flags member as well.
  std::uint32_t& hits = ColliObjTask::flags;
  if ((hits & kColliHitWaits) == 0) return;
  const WordBoxMgrClass* manager = GetWordBoxMgr();
  const std::array<int, 2> order = manager != nullptr ? manager->serve_order : std::array<int, 2>{0, 1};
  for (const int side : order) {
    if (side != 0 && side != 1) continue;
    if ((hits & (1u << side)) == 0) continue;
    // Only the first hit saves the motion. A second hit during the flinch would otherwise store
    // the flinch itself as the motion to return to.
    if ((enemy_flags & (kEnemyFlinchPending | kEnemyRestorePending)) == 0) {
      saved_motion = current_motion;
      saved_frame = static_cast<int>(std::lround(motion_frame));
    }
    if ((enemy_flags & kEnemyReacts) != 0) enemy_flags |= kEnemyFlinchPending;
    enemy_flags |= kEnemyHitVoicePending | kEnemyHit;
    hitting_side = side;
    // Hits on a living enemy are not counted at this place.
    if (IsDead()) ++GetSideRecord(side).hits_this_frame;
    const PlayerSideRecord& record = GetSideRecord(side);
    const float focal = GetCameraFocalLength();
    // Dividing by the focal length turns a screen offset into a slope of the view ray: an offset
    // of 160 at a focal length of 320 gives 0.5.
    aim_slope_x = record.aim_x / focal;
    aim_slope_y = record.aim_y / focal;
  }
  hits &= ~(kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits);
}

void EnemyTask::PostCtrl() {
  hit_marks = 0;
  enemy_flags &= ~kEnemyHit;
  if ((enemy_flags & kEnemyMotionClocks) != 0 && HasModel() && TimeSlowGate() != 0 && TimeSlowGate2() != 0)
    StepMotionClocks();
  // Must come before GetAimPoint, which returns view_position for an enemy without a model.
  view_position = CameraViewPoint(position);
  view_aim_point = GetAimPoint();
  const bool collidable = (enemy_flags & kEnemyCollidable) != 0;
  // Registration stops for the last two frames of the delay, so a body about to vanish no longer
  // takes shots.
  const bool dying_shootable = (enemy_flags & kEnemyShootableDying) != 0 && dead_delay > kDyingCutFrames;
  if (collidable && (!IsDead() || dying_shootable)) registerCollisionObject(this);
  if ((enemy_flags & kEnemyFollowsGround) != 0 && kind != kWordBoxEnemyKind) FollowGround();
  if ((enemy_flags & kEnemyHitsWalls) != 0 && kind != kWordBoxEnemyKind) WallResponse();
  MotionSound();
}

void EnemyTask::StepMotionClocks() {
  for (int k = 0; k < 2; ++k) channels[k].time += clock_rates[k] * channels[k].speed / MotionFrameUnit;
  current_motion = channels[0].motion;
  motion_frame = channels[0].time;
}

// Walls push a living enemy out sideways (floors and ceilings only push the
// dead), and one that walks into a wall in front of it steps aside toward
// the middle of the screen.
void EnemyTask::WallResponse() {
  CalcBodySphere();
  if (sphereTestObjects(body_sphere_centre, body_sphere_radius, this) == 0) return;
  const MeshQueryResult first = GetMeshQueryResult();
  const bool alive = !IsDead();
  // A contact is a wall when its normal rises or falls by less than half its horizontal length:
  // (1, 0.4, 0) is a wall, (1, 0.6, 0) is not.
  auto is_wall = [](const Vec3& p) { return 2.0f * std::fabs(p.y) < std::sqrt(p.x * p.x + p.z * p.z); };
  if (alive && !is_wall(first.normal)) return;
  const float t = 0.7f * body_radius;
  auto push_out = [&](const MeshQueryResult& contact) {
    // Shallow contacts push by less than their depth, which softens the touch. With a body radius
    // of 3.5 the limit t is 2.45: a depth of 1 pushes about 0.41, a depth of 3 the full 3.
    const float amount = contact.depth >= t ? contact.depth : contact.depth * contact.depth / t;
    position.x += contact.normal.x * amount;
    position.z += contact.normal.z * amount;
    if (alive) position.y += contact.normal.y * amount;
  };
  push_out(first);
  CalcBodySphere();
  // Tests again from the new place to catch a second surface, as in a corner. The same normal
  // means the same plane, which is not pushed from twice; any contact left here also rules out the
  // side step.
  if (sphereTestObjects(body_sphere_centre, body_sphere_radius, this) != 0) {
    const MeshQueryResult again = GetMeshQueryResult();
    if (alive && !is_wall(again.normal)) return;
    if (again.normal.x != first.normal.x || again.normal.y != first.normal.y ||
        again.normal.z != first.normal.z)
      push_out(again);
    return;
  }
  // The wall in the enemy's own frame: only one in front makes it step aside.
  const float s = KzSin(static_cast<Angle16>(angle_y));
  const float c = KzCos(static_cast<Angle16>(angle_y));
  const float local_x = first.normal.x * c - first.normal.z * s;
  const float local_z = first.normal.x * s + first.normal.z * c;
  // The wall is in front when its normal points back at the enemy within about 18 degrees, that
  // is, with a depth part over three times the sideways part.
  if (!(-local_z > 3.0f * std::fabs(local_x))) return;
  float step = view_aim_point.x >= 0.0f ? -0.1f : 0.1f;
  // Close to the middle of the screen the side hardly matters, so rays from two radii out to
  // either side look for a free way. If both are blocked, the step toward the middle stands.
  if (std::fabs(view_aim_point.x) < 2.0f * body_radius) {
    const Vec3 side{c * 2.0f * body_radius, 0.0f, -s * 2.0f * body_radius};
    const Vec3& o = body_sphere_centre;
    if (rayTestObjects({o.x + side.x, o.y, o.z + side.z}, o, this) == 0) {
      step = 0.1f;
    } else if (rayTestObjects({o.x - side.x, o.y, o.z - side.z}, o, this) == 0) {
      step = -0.1f;
    }
  }
  position.x += c * step;
  position.z -= s * step;
}

void DispFaded(MotObjTask& body, float alpha) {
  if (alpha < 1.0f) {
    KzSetModelAlpha(std::max(0.0f, alpha));
    // The qualified call is needed: a virtual Disp would lead back through Draw into this function
    // without end.
    body.MotObjTask::Disp();
    KzClearModelAlpha();
    return;
  }
  body.MotObjTask::Disp();
}

void EnemyTask::Draw() { DispFaded(*this, fade_alpha); }

void EnemyTask::CalcLookPoint() { look_point = position; }

void EnemyTask::CalcBodySphere() {
  body_sphere_centre = position;
  body_sphere_radius = body_radius;
}

Vec3 EnemyTask::GetAimPoint() {
  if (!HasModel()) return view_position;
  return CameraViewPoint(BoneWorldPosition(1));
}

void EnemyTask::FollowGround() { position.y = GroundHeightAt(position); }

void EnemyTask::AttachWord() { AttachWordBox(0); }

void EnemyTask::TakeShot() { FireShotAt(view_aim_point, hitting_side); }

Vec3 EnemyTask::BoneWorldPosition(int slot) const {
  // Slot 0 also gives the enemy's position, not a bone's.
  if (!HasModel() || slot <= 0 || slot >= kMotBoneSlotCount) return position;
  const Matrix4& m = bone_slots[slot].world_matrix;
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

bool EnemyTask::PastLeavePoint() const {
  if ((enemy_flags & kEnemyHasLeavePoint) == 0) return false;
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return false;
  const CameraSlot& slot = camera->slots[camera->current_slot];
  // The camera must be on the leave path itself; on a different path the point does not count as
  // passed.
  return slot.path_id == leave_path && std::lround(slot.path_time) >= leave_frame;
}

bool EnemyTask::OutOfView() const {
  const Vec3& aim = view_aim_point;
  if (aim.z > 0.0f) return true;
  // The visible half width grows with distance, and the push size widens it so a body partly in
  // view still counts. At z = -100, a focal length of 640 and a push size of 3.5 it is 50 + 3.85 =
  // 53.85.
  const float half_width = std::fabs(aim.z) * 320.0f / GetCameraFocalLength() + 1.1f * push_size;
  return std::fabs(aim.x) > half_width;
}

// The colour of the word box by what the enemy does: the box warns of an
// attack on its way.
std::uint32_t EnemyTask::WordBoxColourMode() const {
  const bool first = rank == 0;
  // A change of action shows only until the next PreCtrl copies the action, so these colours are
  // requested once per change.
  if (action != previous_action) {
    switch (action) {
      case 2:
      case 4:
      case 5:
      case 6:
        return first ? 0x30 : 0x20;
      case 3:
        return 0x50;
      case 8:
        return previous_action >= 2 && previous_action <= 6 ? (first ? 0x30 : 0x20) : 0x20;
      default:
        return 0;
    }
  }
  const float z = view_aim_point.z;
  if (action == 0 && body == 26 && current_motion >= 378 && current_motion <= 381) {
    // Points ahead of the camera have negative z, so the nearest band is tested first: at z = -55,
    // rank 0 gets 0x40 and the others 0x30.
    if (z >= -50.0f) return first ? 0x50 : 0x30;
    if (z >= -60.0f) return first ? 0x40 : 0x30;
    if (z >= -80.0f) return 0x30;
    if (z >= -100.0f) return 0x20;
    return 0x10;
  }
  if (action == 1 && z >= -25.0f) return 0x20;
  return 0;
}

void EnemyTask::EntryCam() {
  if (PastLeavePoint()) {
    SendToDeadDelay();
    enemy_flags |= kEnemyLeft;
  } else if ((enemy_flags & kEnemyCameraLooks) != 0 && kind != kWordBoxEnemyKind) {
    if (!IsDead()) {
      CalcLookPoint();
      // Those the script's pending count waits leave standing do not pull
      // the camera's look (nor count as kept on the screen).
      const EventScriptState& script = GetEventScriptState();
      // The order of the tests matters: the look point is added only when both counts exceed their
      // waits, and the frame counts only if the camera took the point. DuringPlay stands after the
      // call, so the camera also turns outside play.
      if (GetLiveTargetCount() > script.live_target_wait &&
          GetActiveEnemyCount() > script.active_enemy_wait &&
          AddCameraLookPoint(look_point, look_weight, false) != 0 && DuringPlay() &&
          (enemy_flags & kEnemyCollidable) != 0) {
        ++on_screen_frames;
      }
    } else if (OutOfView()) {
      // A body out of sight need not wait out its full delay.
      SendToDeadDelay();
    } else if ((enemy_flags & kEnemyLookAfterDeath) != 0 && frames_since_death < GetLookTime()) {
      CalcLookPoint();
      AddCameraLookPoint(look_point, look_weight, false);
    }
  } else if (!IsDead() && DuringPlay() && (enemy_flags & kEnemyCollidable) != 0) {
    // A word box on the screen is always in view.
    ++on_screen_frames;
  }
  if (word_box_id != -1 && (enemy_flags & (kEnemyDead | kEnemyImmortal)) == 0) {
    const bool shown = (enemy_flags & kEnemyActive) != 0 && (enemy_flags & kEnemyCollidable) != 0;
    ShowWordBox(word_box_id, shown);
    if (shown) {
      const std::uint32_t mode = WordBoxColourMode();
      // The colour is set only while the box is shown, and mode 0 leaves the previous colour in
      // place.
      if (mode != 0) SetWordBoxColourMode(word_box_id, mode);
    }
  }
  RegisterEnemy(this);
}

void EnemyTask::DeadDelay() {
  // From the default of 60 the enemy goes after 60 calls, or after 2 once SendToDeadDelay has cut
  // it.
  if (--dead_delay <= 0) KillSelf();
}

void EnemyTask::AddDeadDelayState() {
  // An enemy that leaves alive gives up its place in the active count here; for a killed one Die
  // has done so.
  if (!IsDead() && (enemy_flags & kEnemyCounted) != 0) {
    AddActiveEnemies(-1);
    enemy_flags &= ~kEnemyCounted;
  }
  AddState(this, &EnemyTask::DeadDelay, kDeadDelayPriority, "&EnemyTask::DeadDelay", this);
  enemy_flags |= kEnemyDeadDelayAdded;
}

void EnemyTask::SendToDeadDelay() {
  // The flag keeps repeated calls, which EntryCam makes frame after frame, from adding the
  // countdown twice. The delay is only ever shortened.
  if ((enemy_flags & kEnemyDeadDelayAdded) == 0) AddDeadDelayState();
  if (dead_delay > kDyingCutFrames) dead_delay = kDyingCutFrames;
}

void EnemyTask::Die() {
  // The bits are kEnemyDead, kEnemyHitsWalls and kEnemyPushed, so a body keeps colliding with
  // walls after death.
  enemy_flags |= 0x30080;
  if ((enemy_flags & kEnemyCounted) != 0) {
    AddActiveEnemies(-1);
    // The active flag goes too, since DeadChk would count an active but uncounted enemy again.
    enemy_flags &= ~(kEnemyCounted | kEnemyActive);
  }
  const KillBonus bonus = BonusFor(initial_life, on_screen_frames, (enemy_flags & kEnemyKilledInAttack) != 0);
  // An initial life of 1 or less has no grade, so it adds play time without crediting a side.
  if (bonus.grade < 0) {
    AddPlayTime(bonus.frames);
  } else {
    AddKillTimeBonus(bonus.frames, hitting_side, bonus.grade);
  }
  RecordKillStats(on_screen_frames, KzVec3Length(view_aim_point));
  // A key of 0 means the enemy has no death sound of its own; the common one plays regardless.
  if (sound_keys[kDeathSoundKey] != 0) PlaySe(sound_keys[kDeathSoundKey]);
  PlaySe(kDeathSound);
  // The side number becomes a bit mask, 1 for side 0 and 2 for side 1; -1 means no side was
  // targeted.
  if (target_side >= 0) ReleaseSideAttacked(1 << target_side);
  CountSideKill(hitting_side);
  // The missions count the word-box enemies apart from the others.
  if (kind == kWordBoxEnemyKind) {
    CountWordBoxDestroyed();
  } else {
    CountEnemyDefeated();
  }
  // The body may shrink or grow on death: body 20 goes from 7 to 5.5, body 28 from 4.5 to 6.
  // CalcBodySphere picks this up at its next call.
  body_radius = GetEnemyBody(body, GetStageNumber()).radius_after_death;
  platform::LogDebug("enemy %u (kind %d) typed down by side %d", enemy_serial, kind, hitting_side);
}

void EnemyTask::SetFlags(std::uint32_t bits) {
  // Die runs before the bits are added because it clears the active flag, which would otherwise be
  // lost if it came in the same call.
  if ((bits & kEnemyDead) != 0 && !IsDead()) Die();
  enemy_flags |= bits;
}

}  // namespace kwal
