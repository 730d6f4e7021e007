/*
 * Runs one root through an attack as a state machine: idle, wait for the camera, grow along a
 * path, strike, recoil, retract. `ctrl` moves the state on, `disp` draws and refreshes the tip and
 * head points, and `postctrl` takes hits, so a cut made there is acted on by the next `ctrl`. The
 * roots share counters on the boss: `holders` governs the sound and vibration loop, and
 * `active_parts` the parts still out. What `Idle` adds to them must be taken off once on every way
 * back to idle.
 */
#include "boss/boss3/boss3_root_task.h"

#include <algorithm>

#include "boss/boss3/boss3_parts_common.h"
#include "boss/boss3/boss3_target_fcv_task.h"
#include "boss/boss_frame.h"
#include "engine/direction_angles.h"
#include "engine/frame_scale.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/pad/pad_vibration.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_commands.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

constexpr float kStrikeSoundFrame = 30.0f;
constexpr float kBurstRadius = 20.0f;
constexpr float kGroundRadius = 4.0f;
constexpr int kBurrowShakeFrames = 5;
constexpr std::int32_t kBurrowShake = 5;

}  // namespace

Boss3RootTask::Boss3RootTask(const Boss3PartRecord& record, Boss3Task& owner, int part_index)
    : index(part_index) {
  Init(&owner, kBoss3RootKind, kGroundRadius);
  // The record's offset is local to the boss, so it is turned by the boss's angles and added to
  // its position to give a world point. This is worked out once here; the boss's later moves are
  // not followed.
  KzPushIdentity();
  KzTranslate(owner.position.x, owner.position.y, owner.position.z);
  RotateZYX(static_cast<Angle16>(owner.angle_x), static_cast<Angle16>(owner.angle_y),
            static_cast<Angle16>(owner.angle_z));
  KzTranslate(record.x, record.y, record.z);
  RotateZYX(static_cast<Angle16>(record.angle_x), static_cast<Angle16>(record.angle_y),
            static_cast<Angle16>(record.angle_z));
  KzGetTranslation(&base.position);
  KzPopMatrix();
  position = base.position;
  model_set_index = kBoss3RootModelSet;
  channels[0].motion = kBoss3RootBurstMotion;
  SetupModel(1.0f);
  channels[0].time = 0.0f;
  state = kRootIdle;
  AddState(this, &Boss3RootTask::ctrl, kBoss3PartCtrlPriority, "&Boss3RootTask::ctrl", this);
  AddState(this, &Boss3RootTask::disp, kBoss3PartDispPriority, "&Boss3RootTask::disp", this);
  AddState(this, &Boss3RootTask::postctrl, kBoss3PartPostCtrlPriority, "&Boss3RootTask::postctrl", this);
}

Boss3RootTask::~Boss3RootTask() {
  // The mark is not our child for good (a killed task orphans its children).
  if (target_mark != nullptr) target_mark->root = nullptr;
  RemoveWordBox();
}

void Boss3RootTask::StartLoop() {
  boss->PlaySound(0x2E1EA9);
  StartPadVibrationAll(0.1f);
}

void Boss3RootTask::StopLoop() {
  boss->PlaySound(0x2F1EA9);
  StopPadVibrationAll();
}

// To be called once per attack by each root: on a break while waiting, growing or striking, or
// when the blow lands. Each of those callers leaves for a state that does not call it again, which
// keeps `holders` matched to the increment in `Idle`.
void Boss3RootTask::LetGo() {
  if (--boss->holders <= 0) {
    boss->holders = 0;
    StopLoop();
    boss->PlayRandomGrunt();
  }
  part_flags &= ~kPartAttacking;
}

// Kind, radius, sphere centre and the embedded flag must change together. The kind selects the
// damage row, and `sphere_at_bone` decides whether `StrikePoint` and the blood use the head's bone
// or the tip of the path.
void Boss3RootTask::BurstForm(bool on) {
  kind = on ? kBoss3BurstRootKind : kBoss3RootKind;
  radius = on ? kBurstRadius : kGroundRadius;
  sphere_at_bone = on;
  if (on) {
    ColliObjTask::flags |= kColliEmbedded;
  } else {
    ColliObjTask::flags &= ~kColliEmbedded;
  }
}

Vec3 Boss3RootTask::StrikePoint() const { return sphere_at_bone ? bone_point : position; }

void Boss3RootTask::ctrl() {
  if (GetCurrentBoss3() != boss || Boss3PartsLeave(*boss)) {
    // With `boss` cleared, `disp` and `postctrl` return at once if they still run before the task
    // is gone.
    boss = nullptr;
    KillSelf();
    return;
  }
  ++frame_counter;
  if (state >= kRootWait && state <= kRootStrike) {
    if (state == kRootGrow) {
      const float depth = view_position.z;
      // Tested from nearest to farthest, so the first match is the tightest band: a depth of -40
      // gives 0x30. At -100 or beyond the colour is left as it was.
      if (depth > -30.0f) {
        SetWordBoxColourMode(word_box_id, 0x40);
      } else if (depth > -50.0f) {
        SetWordBoxColourMode(word_box_id, 0x30);
      } else if (depth > -80.0f) {
        SetWordBoxColourMode(word_box_id, 0x20);
      } else if (depth > -100.0f) {
        SetWordBoxColourMode(word_box_id, 0x10);
      }
    } else if (state == kRootStrike) {
      // This is what opens the box on near routes, where `GrowStep` only shows it. Once the strike
      // motion has moved past 0 the call is no longer made.
      if (channels[0].time <= 0.0f) EnableWordBox(word_box_id, true);
      SetWordBoxColourMode(word_box_id, 0x50);
    }
    if (word_box_id < 0) {
      AttachWordBox(0);
      ShowWordBox(word_box_id, true);
      ClearWordBoxFlags(word_box_id, 0xF00);
      SetWordBoxFlags(word_box_id, 0x200);
      EnableWordBox(word_box_id, false);
    }
  } else {
    RemoveWordBox();
  }
  switch (state) {
    case kRootIdle:
      Idle();
      break;
    case kRootWait:
      Wait();
      break;
    case kRootGrow:
      GrowStep();
      break;
    case kRootStrike:
      Strike();
      break;
    case kRootRecoil:
      Recoil();
      break;
    case kRootRetract:
      Retract();
      break;
    default:
      break;
  }
}

void Boss3RootTask::Idle() {
  if (boss->attack_just_started == 0 || boss->attack_type != kBoss3Roots) return;
  grown = 0.0f;
  holding = 1;
  state = kRootWait;
  // Only the first root to join starts the loop; the second just raises the count.
  if (++boss->holders == 1) StartLoop();
  ++boss->active_parts;
  part_flags |= kPartAttacking;
  SetKind(kChainRoot);
  const Boss3RootLeg leg = Boss3RootRoute(boss->route, index);
  far = boss->route - 24 >= 8 ? 1 : 0;
  target_side = leg.side;
  threshold = static_cast<float>(leg.threshold);
  SetPath(leg.path);
  boss->camera_move_request = 1;
  sub_bar = boss->sub_bar_count++;
  // Truncated to a whole number: level 0 with one side gives 0.76 x 38 = 28.88, so 28, and a far
  // route 0.85 of that, 24. Since any hit zeroes the points, the amount matters only as the
  // meter's full mark.
  hit_points = static_cast<std::int32_t>(Boss3SpeedFactor(boss->attack_level) *
                                         static_cast<float>(Boss3RootBase(Boss3BothSides())) *
                                         (far != 0 ? 0.85f : 1.0f));
  hit_points_max = hit_points;
}

void Boss3RootTask::Wait() {
  // Nothing has grown yet, so a broken root skips the retreat and must take itself off
  // `active_parts` here, which `Retract` does otherwise.
  if (Broken()) {
    LetGo();
    --boss->active_parts;
    state = kRootIdle;
    return;
  }
  if (boss->camera_time >= threshold) {
    channels[0].speed = 0.0f;
    state = kRootGrow;
    boss->PlaySound(0x0E1FA9);
    CreateBoss3TargetFcv(*this, *boss);
    if (holding == 0) StartLoop();
  } else if (holding != 0 && boss->holders == 1) {
    holding = 0;
    StopLoop();
  }
}

void Boss3RootTask::GrowStep() {
  if (Broken()) {
    LetGo();
    state = kRootRetract;
    return;
  }
  // Dividing by the frame factor keeps the growth per second the same at other frame rates. The
  // last step is cut to `path_length`, so the tip stops exactly at the end of the path.
  const float next = grown + Boss3SpeedFactor(boss->attack_level) / Boss3FrameFactor();
  if (next < path_length) {
    Grow(next, boss->part_yaw, 0.0f);
  } else {
    Grow(path_length, boss->part_yaw, 0.0f);
    CreateFcvEffect(47, Tip().position, EffectAngles{0, 0, 0}, 1.0f, 0);
    state = kRootStrike;
    BurstForm(true);
    // Until its first draw the burst body's head is where the root came out.
    bone_point = Tip().position;
    MotionStart(kBoss3RootBurstMotion, this);
    channels[0].speed = Boss3SpeedFactor(boss->attack_level);
    boss->PlaySound(0x321EA9);
    boss->PlaySound(0x0F1FA9);
    // Far routes can be typed from this very frame; near ones wait for the next `ctrl`.
    if (far != 0) {
      EnableWordBox(word_box_id, true);
    } else {
      ShowWordBox(word_box_id, true);
    }
    Boss3LogWordBox("root", index, *this);
  }
  AddCameraLookPoint(position, 100.0f, true);
}

void Boss3RootTask::Strike() {
  if (Broken()) {
    LetGo();
    // A cut root goes through the recoil rather than straight to retracting, because `Recoil` is
    // where the burst form is switched off.
    ApplyMotion(kBoss3RootRecoilMotion, 0.0f, ScaleFrames50Hz(5));
    state = kRootRecoil;
    boss->PlaySound(0x341EA9);
    return;
  }
  const float before = channels[0].time;
  Boss3AdvanceMotion(*this);
  // Comparing the times before and after the step plays the sound once, however large the step:
  // 29.6 to 30.4 fires, and the next step starts above 30.
  if (before <= kStrikeSoundFrame && channels[0].time > kStrikeSoundFrame) boss->PlaySound(0x331EA9);
  if (channels[0].time >= kRootStrikeFrame) {
    if (Boss3HurtPlayer(*boss, 2, target_side, 8))
      platform::LogDebug("boss 3: root %d strikes side %d", index, target_side);
    // Done whether or not the blow hurt anyone; the attack is spent either way.
    LetGo();
    state = kRootRecoil;
  }
  AddCameraLookPoint(StrikePoint(), 1000.0f, true);
}

// The burst body plays on (the strike's sinking back, or the recoil of a
// cut root) until its motion ends.
void Boss3RootTask::Recoil() {
  Boss3AdvanceMotion(*this);
  if (channels[0].speed == 0.0f || Boss3MotionEnded(*this)) {
    BurstForm(false);
    state = kRootRetract;
    boss->PlaySound(0x321EA9);
  }
}

void Boss3RootTask::Retract() {
  grown -= 2.0f / Boss3FrameFactor();
  if (grown > 0.0f) {
    Grow(grown, boss->part_yaw, 0.0f);
    return;
  }
  grown = 0.0f;
  // The last part to withdraw stops the loop again and holds the count at 0.
  if (--boss->active_parts <= 0) {
    boss->active_parts = 0;
    StopLoop();
  }
  state = kRootIdle;
}

void Boss3RootTask::disp() {
  if (boss == nullptr) return;
  if (state >= kRootGrow && state <= kRootRetract) {
    Draw(frame_counter);
    const TentacleSegment& tip = Tip();
    // The tip found by this draw becomes the task's position, which the camera look point, the
    // collision and the blood then use. While idle or waiting the root is parked at the boss
    // instead.
    position = tip.position;
    angle_x = tip.angle_x;
    angle_y = tip.angle_y;
    angle_z = tip.angle_z;
    if (state == kRootStrike || state == kRootRecoil) {
      StepMotion();
      // Read only after `StepMotion`, so that the point belongs to the pose of this frame.
      if (actor != nullptr) {
        KzPushIdentity();
        KzLoadMatrixFrom(bone_slots[kBoss3RootHeadBone].world_matrix);
        KzGetTranslation(&bone_point);
        KzPopMatrix();
      }
    }
  } else {
    position = boss->position;
    angle_x = boss->angle_x;
    angle_y = boss->angle_y;
    angle_z = boss->angle_z;
  }
}

void Boss3RootTask::postctrl() {
  if (boss == nullptr) return;
  const std::int32_t d = TakeHits();
  // Any damage at all cuts the root, whatever its size. Outside wait, grow and strike the hits
  // taken are dropped.
  if (state >= kRootWait && state <= kRootStrike && d > 0) {
    hit_points = 0;
    if (sphere_at_bone) {
      Boss3PartBlood(bone_point, radius, 2);
    } else {
      Boss3PartBlood({position.x, position.y + 3.0f, position.z}, radius, 2);
    }
    platform::LogDebug("boss 3: root %d is cut", index);
  }
  // On the frame of a cut the state has not changed yet, so the emptied bar is still written
  // before the root leaves this range.
  if (state >= kRootWait && state <= kRootStrike) {
    GetBossLife().parts[static_cast<std::size_t>(std::clamp(sub_bar, 0, 3))] =
        MeterRatio(hit_points, hit_points_max);
  }
  // The ground shakes while the roots burrow toward the players.
  if (state == kRootGrow && boss->holders > 0 && frame_counter % kBurrowShakeFrames == 0) {
    GetStagePlayGlobals().quake_level = kBurrowShake;
  }
  if (state >= kRootGrow && state <= kRootRetract) {
    RegisterCollision();
  } else {
    ColliObjTask::flags &= ~0x7u;
  }
  Boss3ClearSlotHitMarks(*this, kRootFirstMarkedSlot, kRootLastMarkedSlot);
}

void CreateBoss3Root(const Boss3PartRecord& record, Boss3Task& boss, int index) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3RootTask>(record, boss, index);
}

}  // namespace kwal
