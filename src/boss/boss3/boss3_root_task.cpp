#include "boss/boss3/boss3_root_task.h"

#include <algorithm>

#include "boss/boss3/boss3_parts_common.h"
#include "boss/boss_frame.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/pad/pad_vibration.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_commands.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

constexpr float kStrikeSoundFrame = 30.0f;
constexpr float kStrikeFrame = 61.0f;
constexpr float kRecoilFrames = 30.0f;
constexpr float kBurstRadius = 20.0f;
constexpr float kGroundRadius = 4.0f;

}  // namespace

Boss3RootTask::Boss3RootTask(const Boss3PartRecord& record, Boss3Task& owner, int part_index)
    : index(part_index) {
  Init(&owner, kBoss3RootKind, kGroundRadius);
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
  state = kRootIdle;
  AddState(this, &Boss3RootTask::ctrl, kBoss3PartCtrlPriority, "&Boss3RootTask::ctrl", this);
  AddState(this, &Boss3RootTask::disp, kBoss3PartDispPriority, "&Boss3RootTask::disp", this);
  AddState(this, &Boss3RootTask::postctrl, kBoss3PartPostCtrlPriority, "&Boss3RootTask::postctrl", this);
}

Boss3RootTask::~Boss3RootTask() { RemoveWordBox(); }

void Boss3RootTask::StartLoop() {
  boss->PlaySound(0x2E1EA9);
  StartPadVibrationAll(0.1f);
}

void Boss3RootTask::StopLoop() {
  boss->PlaySound(0x2F1EA9);
  StopPadVibrationAll();
}

void Boss3RootTask::LetGo() {
  if (--boss->holders <= 0) {
    boss->holders = 0;
    StopLoop();
    boss->PlayRandomGrunt();
  }
  part_flags &= ~kPartAttacking;
}

void Boss3RootTask::BurstForm(bool on) {
  kind = on ? kBoss3BurstRootKind : kBoss3RootKind;
  radius = on ? kBurstRadius : kGroundRadius;
  if (on) {
    ColliObjTask::flags |= kColliEmbedded;
  } else {
    ColliObjTask::flags &= ~kColliEmbedded;
  }
}

void Boss3RootTask::ctrl() {
  if (GetCurrentBoss3() != boss || Boss3PartsLeave(*boss)) {
    boss = nullptr;
    KillSelf();
    return;
  }
  ++frame_counter;
  if (state >= kRootWait && state <= kRootStrike) {
    if (state == kRootGrow) {
      const float depth = view_position.z;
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
      if (motion_frame <= 0.0f) EnableWordBox(word_box_id, true);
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
  hit_points = static_cast<std::int32_t>(Boss3SpeedFactor(boss->attack_level) *
                                         static_cast<float>(Boss3RootBase(Boss3BothSides())) *
                                         (far != 0 ? 0.85f : 1.0f));
  hit_points_max = hit_points;
}

void Boss3RootTask::Wait() {
  if (Broken()) {
    LetGo();
    --boss->active_parts;
    state = kRootIdle;
    return;
  }
  if (boss->camera_time >= threshold) {
    motion_speed = 0.0f;
    state = kRootGrow;
    boss->PlaySound(0x0E1FA9);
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
  const float next = grown + Boss3SpeedFactor(boss->attack_level) / Boss3FrameFactor();
  if (next < path_length) {
    Grow(next, boss->part_yaw, 0.0f);
  } else {
    Grow(path_length, boss->part_yaw, 0.0f);
    CreateFcvEffect(47, Tip().position, EffectAngles{0, 0, 0}, 1.0f, 0);
    state = kRootStrike;
    motion_frame = 0.0f;
    BurstForm(true);
    motion_speed = Boss3SpeedFactor(boss->attack_level);
    boss->PlaySound(0x321EA9);
    boss->PlaySound(0x0F1FA9);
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
    motion_frame = 0.0f;
    state = kRootRecoil;
    boss->PlaySound(0x341EA9);
    return;
  }
  const float before = motion_frame;
  if (Boss3GatesOpen()) motion_frame += motion_speed / Boss3FrameFactor();
  if (before <= kStrikeSoundFrame && motion_frame > kStrikeSoundFrame) boss->PlaySound(0x331EA9);
  if (motion_frame >= kStrikeFrame) {
    if (Boss3HurtPlayer(*boss, 2, target_side, 8))
      platform::LogDebug("boss 3: root %d strikes side %d", index, target_side);
    LetGo();
    motion_frame = 0.0f;
    state = kRootRecoil;
  }
  AddCameraLookPoint(position, 1000.0f, true);
}

void Boss3RootTask::Recoil() {
  if (Boss3GatesOpen()) motion_frame += 1.0f / Boss3FrameFactor();
  if (motion_frame >= kRecoilFrames) {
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
    position = tip.position;
    angle_x = tip.angle_x;
    angle_y = tip.angle_y;
    angle_z = tip.angle_z;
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
  if (state >= kRootWait && state <= kRootStrike && d > 0) {
    hit_points = 0;
    Boss3PartBlood(position, radius, 2);
    platform::LogDebug("boss 3: root %d is cut", index);
  }
  if (state >= kRootWait && state <= kRootStrike) {
    GetBossLife().parts[static_cast<std::size_t>(std::clamp(sub_bar, 0, 3))] =
        MeterRatio(hit_points, hit_points_max);
  }
  if (state >= kRootGrow && state <= kRootRetract) {
    RegisterCollision();
  } else {
    ColliObjTask::flags &= ~0x7u;
  }
}

void CreateBoss3Root(const Boss3PartRecord& record, Boss3Task& boss, int index) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3RootTask>(record, boss, index);
}

}  // namespace kwal
