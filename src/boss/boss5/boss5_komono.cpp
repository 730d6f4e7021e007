#include "boss/boss5/boss5_komono.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/pause_state.h"
#include "app/sound/sound_effects.h"
#include "boss/boss5/boss5_fight_state.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "world/camera_point.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

std::array<Boss5KomonoTask*, kKomonoSlotCount> g_table{};
bool g_table_claimed = false;

constexpr int kEntrancePath = 139;
constexpr float kGravity = 98.0665f / 60.0f / 60.0f;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }

Vec3 RecordPosition(std::span<const std::uint8_t> record) {
  Vec3 at{};
  if (record.size() < 20) return at;
  std::memcpy(&at.x, record.data() + 8, 4);
  std::memcpy(&at.y, record.data() + 12, 4);
  std::memcpy(&at.z, record.data() + 16, 4);
  return at;
}

Matrix4 At(const Vec3& p) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

// A matrix at `p` that turns its model toward the camera.
Matrix4 FacingCamera(const Vec3& p, std::int32_t roll, float scale) {
  const Vec3 eye = GetCameraPos();
  const Vec3 d = Sub(eye, p);
  Matrix4 m = kIdentityMatrix;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
  MatrixRotateZ(static_cast<Angle16>(roll), &m);
  MatrixRotateX(static_cast<Angle16>(-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))), &m);
  MatrixRotateY(KzAtan2(d.x, d.z), &m);
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

bool ColliPaused() { return IsPaused(); }

bool TwoPlayers() {
  const SideGlobals& sides = GetSideGlobals();
  return sides.playing_side_count == 2 && sides.play_style == 2;
}

}  // namespace

std::uint8_t RankValue(const RankRow& row) {
  const Boss5FightState& fight = GetBoss5FightState();
  if (fight.stall != 0) return row[row.size() - 1];
  return row[static_cast<std::size_t>(std::clamp<int>(fight.rank, 0, kBoss5RankMax))];
}

// ----- The companions -------------------------------------------------------

Boss5KomonoTask::Boss5KomonoTask(int kind_value, const Vec3& at) : ColliObjTask(10.0f) {
  kind = static_cast<std::uint8_t>(kind_value);
  ColliObjTask::flags = 0;
  mesh_id = -1;
  position = at;
  Boss5FightState& fight = GetBoss5FightState();
  switch (kind) {
    case kKomonoRotor:
      scale = 0.0f;
      radius = 30.0f;
      ColliObjTask::flags = 0x28;
      mesh_id = 90;
      trail_timers = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
      // The poses start where the body is, so nothing is drawn from
      // uncaptured poses before their first capture.
      trail_poses.fill(fight.body_matrix);
      break;
    case kKomonoShot:
      radius = 8.0f;
      ordinal = static_cast<std::int32_t>(at.x);
      model_first = 4195;
      model_last = 4229;
      AttachWordBox(0);
      ShowWordBox(word_box_id, true);
      break;
    case kKomonoBeam:
      fight.beam_active = 1;
      frames = static_cast<float>(ScaleFrames50Hz(static_cast<std::int32_t>(at.x)));
      model_first = 4289;
      model_last = 4308;
      mesh_id = 89;
      ColliObjTask::flags = 0x28;
      scale = 1.0f;
      break;
    case kKomonoZoom:
      radius = 1.8812501f;
      ordinal = static_cast<std::int32_t>(at.x);
      model_first = 4661;
      model_last = 4680;
      AttachWordBox(0);
      ShowWordBox(word_box_id, false);
      EnableWordBox(word_box_id, false);
      break;
    case kKomonoBarrage:
      radius = 2.25f;
      ordinal = static_cast<std::int32_t>(at.x);
      model_first = 4137;
      model_last = 4152;
      break;
    case kKomonoFirstStreak:
    case kKomonoFirstStreak + 1:
    case kKomonoFirstStreak + 2:
    case kKomonoLastStreak:
      aim = at;
      model_first = 4137;
      model_last = 4152;
      break;
    case kKomonoTable:
      AddLiveTargets(1);
      AddActiveEnemies(1);
      AttachWordBox(0);
      ShowWordBox(word_box_id, false);
      hit_points = 100;
      radius = 1.8812501f;
      model_first = 4661;
      model_last = 4680;
      // Nothing moves the afterimages of a table minion: they stay at rest
      // and unseen.
      trail_poses.fill(At(at));
      trail_timers.fill(0.0f);
      break;
    default:
      platform::LogWarning("boss 5: companion kind %d is not built; it ends at once", kind_value);
      step = 0xFF;
      break;
  }
  model = model_first;
  platform::LogDebug("boss 5: companion of kind %d", kind_value);
  AddState(this, &Boss5KomonoTask::Ctrl, 4, "&Boss5KomonoTask::Ctrl", this);
}

Boss5KomonoTask::~Boss5KomonoTask() {
  if (slot >= 0 && slot < kKomonoSlotCount && g_table[static_cast<std::size_t>(slot)] == this)
    g_table[static_cast<std::size_t>(slot)] = nullptr;
}

bool Boss5KomonoTask::Paused() const { return ColliPaused(); }

void Boss5KomonoTask::LeaveCount() {
  if ((own_flags & kKomonoCounted) != 0) return;
  own_flags |= kKomonoCounted;
  --GetBoss5FightState().live_minions;
}

void Boss5KomonoTask::StrikePlayers() {
  if ((own_flags & kKomonoStruck) != 0) return;
  own_flags |= kKomonoStruck;
  Boss5FightState& fight = GetBoss5FightState();
  fight.minion_struck = 1;
  fight.stall = 0;
  fight.stall_frames = 0;
  const SideGlobals& sides = GetSideGlobals();
  const int count = sides.playing_side_count;
  const int selector = sides.play_style;
  const bool single = selector == 0 || selector == 1;
  int side = -1;
  int rank_drop = 0;
  if (count == 1 || (count == 2 && single)) {
    side = single ? selector : -1;
    rank_drop = count == 1 ? 2 : 1;
  } else if (count == 2) {
    side = view_position.z != 0.0f && view_position.x / view_position.z < 0.0f ? 0 : 1;
    rank_drop = 1;
  }
  if (side < 0) return;
  if (DamagePlayer(1, side, 13) != 0)
    platform::LogDebug("boss 5: a minion hurts side %d (lives %d)", side, GetSideRecord(side).lives);
  if (GetSideRecord(side).invincible_frames == ScaleFrames50Hz(60) * 3) AddBoss5Rank(-rank_drop);
}

void Boss5KomonoTask::CreditSides() {
  for (int side = 0; side < kPlaySideCount; ++side) {
    if ((ColliObjTask::flags & (1u << side)) != 0 && IsSideActive(side))
      ++GetSideRecord(side).hits_this_frame;
  }
}

void Boss5KomonoTask::End() {
  own_flags |= kKomonoDying;
  if (slot >= 0 && slot < kKomonoSlotCount && g_table[static_cast<std::size_t>(slot)] == this)
    g_table[static_cast<std::size_t>(slot)] = nullptr;
  RemoveWordBox();
  KillSelf();
}

void Boss5KomonoTask::Explode() { CreateBoss5Effect(kEffectExplosion, position); }

void Boss5KomonoTask::Register(bool collide) {
  view_position = CameraViewPoint(position);
  if (collide) registerCollisionObject(this);
}

void Boss5KomonoTask::Ctrl() {
  if ((own_flags & kKomonoDying) != 0) return;
  switch (kind) {
    case kKomonoRotor:
      RotorStep();
      break;
    case kKomonoShot:
      ShotStep();
      break;
    case kKomonoTable:
      TableStep();
      break;
    case kKomonoBeam:
      BeamStep();
      break;
    case kKomonoBarrage:
      BarrageStep();
      break;
    case kKomonoZoom:
      ZoomStep();
      break;
    case kKomonoFirstStreak:
    case kKomonoFirstStreak + 1:
    case kKomonoFirstStreak + 2:
    case kKomonoLastStreak:
      StreakStep();
      break;
    default:
      End();
      return;
  }
  if (!Paused() && model_last > model_first && ++model > model_last) model = model_first;
  ColliObjTask::flags &= ~0x7u;
}

void Boss5KomonoTask::RotorStep() {
  Boss5FightState& fight = GetBoss5FightState();
  const std::uint32_t boss = fight.flags;
  if ((boss & kBoss5FinaleOver) != 0 || fight.boss == nullptr) {
    End();
    return;
  }
  const bool paused = Paused();
  if (!paused) {
    const CameraPathProgress camera = GetCameraPathProgress();
    if (camera.path_id == kEntrancePath) {
      if (camera.time >= 185.0f)
        scale += 1.0f / 30.0f / FrameFactor();
      else
        scale = 0.0f;
    } else {
      scale = 1.0f;
    }
    if ((boss & kBoss5Falling) != 0) {
      if (!falling) {
        falling = true;
        fall_speed = 0.5f / FrameFactor();
      }
      fall_speed -= kGravity;
      fight.smoothed_position.y += fall_speed;
    }
  }
  if ((ColliObjTask::flags & kColliHitWaits) != 0) {
    CreditSides();
    PlayBoss5Se("bullet_met5");
    const CameraTask* camera = GetCameraTask();
    const std::int32_t yaw =
        camera != nullptr ? camera->slots[static_cast<std::size_t>(camera->current_slot)].look_at_angles[1]
                          : 0;
    CreateFcvEffect(17, position, EffectAngles{0, (yaw + 0x8000) & 0xFFFF, 0}, 5.0f, 6);
  }
  const Matrix4& body = fight.body_matrix;
  if ((boss & kBoss5MotionStopped) == 0) {
    position = {body.m[3][0], body.m[3][1], body.m[3][2]};
    if ((boss & kBoss5BeforeRotor) == 0 && scale != 0.0f) {
      const bool opaque = scale == 1.0f;
      if (opaque)
        DrawModelAt(4732, body);
      else
        DrawModelAtAlpha(4732, body, scale);
      Matrix4 rotor = kIdentityMatrix;
      MatrixRotateY(static_cast<Angle16>(spin_angle), &rotor);
      MatrixRotateY(static_cast<Angle16>(-fight.angles[1]), &rotor);
      MultiplyMatrix(&rotor, body);
      if (opaque)
        DrawModelAt(4733, rotor);
      else
        DrawModelAtAlpha(4733, rotor, scale);
    }
    if ((boss & (kBoss5NoLookScene | kBoss5BarrageLaunch)) == 0) {
      for (std::size_t i = 0; i < trail_poses.size(); ++i) {
        Matrix4 pose = kIdentityMatrix;
        MatrixRotateX(0x4000, &pose);
        MultiplyMatrix(&pose, trail_poses[i]);
        DrawModelAtAlpha(4288, pose, trail_timers[i] * 0.4f);
      }
    }
  }
  if (!paused) {
    spin_angle = (spin_angle + static_cast<std::int32_t>(-256.0f / FrameFactor())) & 0xFFFF;
    for (std::size_t i = 0; i < trail_timers.size(); ++i) {
      trail_timers[i] = std::max(0.0f, trail_timers[i] - 0.04f / FrameFactor());
      if (trail_timers[i] <= 0.0f) {
        trail_poses[i] = body;
        trail_timers[i] = 1.0f;
      }
    }
  }
  world_matrix = body;
  Register(fight.beam_active == 0 && (boss & kBoss5LookSuppressed) == 0);
  view_position.z -= 2.0f;
}

void Boss5KomonoTask::ShotStep() {
  Boss5FightState& fight = GetBoss5FightState();
  if ((fight.flags & kBoss5MinionSignal) != 0) {
    Explode();
    End();
    return;
  }
  if ((ColliObjTask::flags & kColliHitWaits) != 0 && step == 3 && step_countdown == 0) {
    CreditSides();
    if (Boss5Task* boss = fight.boss) boss->guard = std::max(0.0f, boss->guard - 1.0f);
    if (--hit_points == 0) {
      GetStagePlayGlobals().quake_level = 12;
      PlayBoss5Se("tama_koware");
      Explode();
      End();
      return;
    }
  }
  const bool paused = Paused();
  switch (step) {
    case 0:
      scale = 3.5f;
      frames = static_cast<float>(ScaleFrames50Hz(10));
      spin_speed = 512 + NextRandom() % 1024;
      step = 1;
      break;
    case 1:
      if (paused) break;
      scale -= 0.3f;
      if (--frames <= 0.0f) {
        scale = 0.5f;
        timer = static_cast<float>(ordinal * (Is50HzMode ? 15 : 18));
        step = 2;
      }
      break;
    case 2:
      if (!paused && timer > 0.0f) timer -= 1.0f;
      if (timer <= 0.0f && fight.window == 1) {
        const bool two = TwoPlayers();
        speed = static_cast<float>(RankValue(kShotSpeed)) * (two ? 1.4f : 1.0f) * FrameFactor();
        weave_sign = NextRandom() & 1;
        aim = GetCameraPos();
        flight_start = position;
        flight_pos = position;
        step_countdown = static_cast<std::int32_t>((60.0f - speed) * (two ? 1.2f : 1.0f));
        PlayBoss5Se("lsbs_shot11");
        PlayBoss5Se("arc_kuttuki");
        GetStagePlayGlobals().quake_level = 8;
        step = 3;
      }
      break;
    case 3: {
      if (paused) break;
      const Vec3 to_aim = Sub(aim, flight_pos);
      const float remaining = Length(to_aim);
      if (remaining > 0.0f) {
        const float advance = std::min(remaining, speed / 10.0f);
        flight_pos = {flight_pos.x + to_aim.x / remaining * advance,
                      flight_pos.y + to_aim.y / remaining * advance,
                      flight_pos.z + to_aim.z / remaining * advance};
      }
      position = flight_pos;
      if (step_countdown > 0) --step_countdown;
      if (Length(Sub(GetCameraPos(), position)) < 8.0f) {
        StrikePlayers();
        LeaveCount();
        End();
        return;
      }
      break;
    }
    default:
      break;
  }
  spin_angle = (spin_angle + (paused ? 0 : spin_speed)) & 0xFFFF;
  Matrix4 m = kIdentityMatrix;
  m.m[0][0] = m.m[2][2] = scale;
  m.m[1][1] = 0.4f;
  MatrixRotateY(static_cast<Angle16>(spin_angle), &m);
  m.m[3][0] = position.x;
  m.m[3][1] = position.y;
  m.m[3][2] = position.z;
  DrawModelAt(model, m);
  Register(step == 3 && step_countdown == 0);
}

void Boss5KomonoTask::TableStep() {
  if ((ColliObjTask::flags & kColliHitWaits) != 0) {
    CreditSides();
    if (hit_value == 1) {
      GetStagePlayGlobals().quake_level = 12;
      PlayBoss5Se("tama_koware");
      LeaveCount();
      Explode();
      AddLiveTargets(-1);
      AddActiveEnemies(-1);
      platform::LogDebug("boss 5: table minion %d is typed down", slot);
      End();
      return;
    }
  } else if ((ColliObjTask::flags & 0x100) != 0 && hit_value == 1) {
    AddLiveTargets(-1);
    AddActiveEnemies(-1);
    End();
    return;
  }
  if (step == 0) {
    step = 1;
    if (!g_table_claimed) {
      ShowWordBox(word_box_id, true);
      EnableWordBox(word_box_id, true);
    }
  }
  Matrix4 m = kIdentityMatrix;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 10.0f;
  m.m[3][0] = position.x;
  m.m[3][1] = position.y;
  m.m[3][2] = position.z;
  DrawModelAt(model, m);
  if (!Paused()) Register(true);
}

void Boss5KomonoTask::BeamStep() {
  Boss5FightState& fight = GetBoss5FightState();
  const bool paused = Paused();
  if (step >= 2 && step <= 9 && (ColliObjTask::flags & kColliHitWaits) != 0) {
    if ((fight.flags & kBoss5Invulnerable) == 0) PlayBoss5Se("lsbs_shot1");
    flight_pos = position;
    own_flags |= kKomonoBurst;
    burst_model = 4289;
    fight.forwarded_hits = ColliObjTask::flags & 0x7u;
    const Vec3 eye = GetCameraPos();
    const Vec3 to_beam = Sub(position, eye);
    const float d = std::min(Length(to_beam), 300.0f);
    static constexpr float kRankTerms[kBoss5RankMax + 1] = {2.30f, 2.32f, 2.34f, 2.36f, 2.38f, 2.40f,
                                                            2.41f, 2.42f, 2.43f, 2.44f, 2.45f, 2.46f,
                                                            2.47f, 2.48f, 2.49f, 2.50f, 2.50f};
    const float k = fight.mood == -1 ? 3.0f : fight.mood == 0 ? 3.7f : fight.mood == 1 ? 5.0f : 4.0f;
    const float r = kRankTerms[std::clamp<int>(fight.rank, 0, kBoss5RankMax)];
    const float size = (300.0f - d) / (r * k);
    const float length = Length(to_beam);
    if (length > 0.0f) {
      const float scale_by = size / length / FrameFactor();
      fight.recoil = {to_beam.x * scale_by, to_beam.y * scale_by, to_beam.z * scale_by, 0.0f};
    }
  }
  if (step >= 2 && step <= 9 && (fight.forwarded_hits & kForwardedBrokeGuard) != 0) step = 10;
  switch (step) {
    case 0:
      fight.forwarded_hits = 0;
      speed = frames > 0.0f ? 1.0f / frames : 1.0f;
      scale = 0.0f;
      PlayBoss5Se("engy_chrg_02");
      step = 1;
      break;
    case 1:
      if (paused) break;
      scale += speed;
      if (--frames <= 0.0f) {
        scale = 1.0f;
        step = 2;
      }
      break;
    case 2:
      if ((fight.flags & kBoss5MinionSignal) != 0) step = 10;
      break;
    case 10:
      PlayBoss5Se("glass1");
      frames = 30.0f;
      speed = 5.0f / 30.0f;
      step = 11;
      break;
    case 11:
      if (paused) break;
      scale += speed;
      if (--frames <= 0.0f) {
        frames = 30.0f;
        step = 12;
      }
      break;
    case 12:
      if (paused) break;
      if (--frames <= 0.0f) {
        fight.forwarded_hits = 0;
        fight.beam_active = 0;
        if (fight.charge_sound != nullptr) StopSeByHandle(fight.charge_sound);
        PlayBoss5Se("engy_chrg_02_off");
        End();
        return;
      }
      break;
    default:
      break;
  }
  if (step < 10) position = fight.position;
  DrawModelAt(4286, FacingCamera(position, 0, scale));
  if (scale == 1.0f) {
    const float alpha = std::fabs(0.7f * KzSin(static_cast<Angle16>(glow_angle))) / FrameFactor() + 0.3f;
    DrawModelAtAlpha(4288, FacingCamera(position, 0, scale), alpha);
    if (!paused) glow_angle = (glow_angle + static_cast<std::int32_t>(546.0f / FrameFactor())) & 0xFFFF;
  }
  if ((own_flags & kKomonoBurst) != 0) {
    DrawModelAt(burst_model, FacingCamera(flight_pos, 0, 1.0f));
    if (!paused && ++burst_model > 4308) own_flags &= ~kKomonoBurst;
  }
  if (step <= 2) {
    radius = 0.0f;
    world_matrix = At(position);
    Register(true);
  }
}

void Boss5KomonoTask::StreakStep() {
  const Boss5FightState& fight = GetBoss5FightState();
  const bool paused = Paused();
  const int record_every = Is50HzMode ? 5 : 6;
  switch (step) {
    case 0: {
      ribbon.fill(Vec3{});
      ribbon_models.fill(4097);
      spin_angle = (kind - kKomonoFirstStreak) * 0x4000;
      Matrix4 m = At(fight.position);
      MatrixRotateY(0xC000, &m);
      MatrixRotateZ(0xC000, &m);
      MatrixRotateY(static_cast<Angle16>(spin_angle), &m);
      position = {m.m[3][0] - 200.0f * m.m[2][0], m.m[3][1] - 200.0f * m.m[2][1],
                  m.m[3][2] - 200.0f * m.m[2][2]};
      ribbon_width = static_cast<float>(7 + NextRandom() % 4);
      timer = static_cast<float>(Is50HzMode ? 25 : 30);
      velocity = {(aim.x - position.x) / timer, (aim.y - position.y) / timer, (aim.z - position.z) / timer};
      ribbon[0] = position;
      ribbon_write = 1;
      ribbon_counter = 0;
      step = 1;
      break;
    }
    case 1:
      if (paused) break;
      position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
      if (++ribbon_counter >= record_every) {
        ribbon_counter = 0;
        RecordRibbonPoint();
      }
      if (--timer <= 0.0f) {
        velocity = Vec3{};
        timer = static_cast<float>(Is50HzMode ? 25 : 30);
        step = 2;
      }
      break;
    case 2:
      if (!paused && --timer <= 0.0f) {
        End();
        return;
      }
      break;
    default:
      break;
  }
  DrawRibbon(5.0f / FrameFactor());
}

void Boss5KomonoTask::RecordRibbonPoint() {
  ribbon[static_cast<std::size_t>(ribbon_write)] = position;
  if (++ribbon_write >= kKomonoRibbonPoints) {
    ribbon[0] = ribbon[kKomonoRibbonPoints - 1];
    ribbon_write = 1;
  }
}

// Each segment between two recorded points is one of the lightning models,
// picked anew every frame, stretched from the later point to the earlier.
void Boss5KomonoTask::DrawRibbon(float length_divisor) {
  const bool paused = Paused();
  for (int i = 1; i < kKomonoRibbonPoints; ++i) {
    const Vec3& from = ribbon[static_cast<std::size_t>(i - 1)];
    const Vec3& to = ribbon[static_cast<std::size_t>(i)];
    if ((to.x == 0.0f && to.y == 0.0f && to.z == 0.0f) ||
        (from.x == 0.0f && from.y == 0.0f && from.z == 0.0f))
      break;
    if (!paused)
      ribbon_models[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(4097 + NextRandom() % 40);
    const Vec3 d = Sub(from, to);
    const float length = Length(d);
    Matrix4 m = kIdentityMatrix;
    m.m[1][1] = ribbon_width;
    m.m[2][2] = length / length_divisor;
    MatrixRotateX(static_cast<Angle16>(-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))), &m);
    MatrixRotateY(KzAtan2(d.x, d.z), &m);
    m.m[3][0] = to.x;
    m.m[3][1] = to.y;
    m.m[3][2] = to.z;
    DrawModelAt(ribbon_models[static_cast<std::size_t>(i)], m);
  }
}

void Boss5KomonoTask::BarrageStep() {
  Boss5FightState& fight = GetBoss5FightState();
  if ((fight.flags & kBoss5MinionSignal) != 0) {
    LeaveCount();
    Explode();
    End();
    return;
  }
  if (step >= 8 && (own_flags & kKomonoStruck) == 0 && (ColliObjTask::flags & kColliHitWaits) != 0) {
    CreditSides();
    if (--hit_points == 0) {
      GetStagePlayGlobals().quake_level = 20;
      PlayBoss5Se("tama_koware");
      LeaveCount();
      Explode();
      End();
      return;
    }
  }
  const bool paused = Paused();
  const bool stalled = fight.stall != 0;
  const SideGlobals& sides = GetSideGlobals();
  const bool two_players = sides.playing_side_count == 2 && sides.play_style == 2;
  auto wait_frames = [](int frames60) {
    return static_cast<float>(Is50HzMode ? frames60 * 50 / 60 : frames60);
  };
  auto orbit_matrix = [&]() {
    Matrix4 m = At(fight.position);
    MatrixRotateY(0xC000, &m);
    MatrixRotateX(static_cast<Angle16>(fight.spin_angles[0]), &m);
    MatrixRotateZ(0xC000, &m);
    MatrixRotateY(static_cast<Angle16>(spin_angle), &m);
    return m;
  };
  auto point_of = [](const Matrix4& m, float z) {
    return Vec3{m.m[3][0] + z * m.m[2][0], m.m[3][1] + z * m.m[2][1], m.m[3][2] + z * m.m[2][2]};
  };
  auto fly = [&]() {
    if (!paused) position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
  };
  auto restart_ribbon = [&]() {
    ribbon.fill(Vec3{});
    ribbon_models.fill(4097);
    ribbon[0] = position;
    ribbon_write = 1;
    ribbon_counter = 0;
  };
  switch (step) {
    case 0: {
      int bearing = ordinal * (65536 / kBarrageCount);
      if (fight.mood == -1) bearing /= 2;
      if (fight.mood == 1) bearing *= 2;
      spin_angle = bearing & 0xFFFF;
      scale = 0.0f;
      ribbon_width = static_cast<float>(7 + NextRandom() % 4);
      trail_poses.fill(At(fight.position));
      trail_timers = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
      ribbon.fill(Vec3{});
      ribbon_models.fill(4097);
      step = 1;
      [[fallthrough]];
    }
    case 1: {
      const Matrix4 m = orbit_matrix();
      position = point_of(m, -40.0f);
      if (!paused) scale = std::min(20.0f, scale + 0.1f / FrameFactor());
      if (fight.window == 1) {
        scale = 10.0f;
        aim = point_of(m, -200.0f);
        timer = wait_frames(30);
        step = 2;
      }
      break;
    }
    case 2:
      if (!paused && --timer <= 0.0f) {
        const int r = 11 + NextRandom() % 19;
        timer = static_cast<float>(Is50HzMode ? r * 50 / 60 : r);
        velocity = {(aim.x - position.x) / timer, (aim.y - position.y) / timer, (aim.z - position.z) / timer};
        restart_ribbon();
        if (ordinal == 1) PlayBoss5Se("thunder_07");
        step = 3;
      }
      break;
    case 3:
      fly();
      if (!paused && ++ribbon_counter >= (Is50HzMode ? 5 : 6)) {
        ribbon_counter = 0;
        RecordRibbonPoint();
      }
      if (!paused && --timer <= 0.0f) {
        velocity = Vec3{};
        timer = wait_frames(30);
        step = 4;
      }
      break;
    case 4:
      if (!paused && --timer <= 0.0f) {
        timer = 30.0f;
        fight.look_lock = 1;
        position.z = GetCameraPos().z - 20.0f;
        if (ordinal % 2 == 0) own_flags |= kKomonoHoldsBack;
        step = 5;
      }
      break;
    case 5:
      if (!paused && --timer <= 0.0f) {
        ribbon.fill(Vec3{});
        ribbon_models.fill(4097);
        timer = static_cast<float>(Is50HzMode ? (ordinal + 3) * 10 * 50 / 60 : (ordinal + 3) * 10);
        const float sx = (NextRandom() & 1) != 0 ? 1.0f : -1.0f;
        const float sy = (NextRandom() & 1) != 0 ? 1.0f : -1.0f;
        const Vec3 target{sx * static_cast<float>(NextRandom() % 100),
                          100.0f + sy * 10.0f * static_cast<float>(NextRandom() % 10), 250.0f};
        velocity = {(target.x - position.x) / timer, (target.y - position.y) / timer,
                    (target.z - position.z) / timer};
        restart_ribbon();
        step = 6;
      }
      break;
    case 6:
      fly();
      if (!paused && ++ribbon_counter >= (Is50HzMode ? 17 : 21)) {
        ribbon_counter = 0;
        RecordRibbonPoint();
      }
      if (!paused && --timer <= 0.0f) {
        velocity = Vec3{};
        timer = static_cast<float>(Is50HzMode ? ordinal * 250 / 60 : ordinal * 5);
        if ((own_flags & kKomonoHoldsBack) == 0) PlayBoss5Se("thunder_06");
        step = 7;
      }
      break;
    case 7:
      if ((own_flags & kKomonoHoldsBack) != 0) {
        LeaveCount();
        End();
        return;
      }
      scale = 10.0f;
      if (!paused && --timer <= 0.0f) {
        const std::size_t row = stalled
                                    ? kBarrageFlight.size() - 1
                                    : static_cast<std::size_t>(std::clamp<int>(fight.rank, 0, kBoss5RankMax));
        timer =
            static_cast<float>(kBarrageFlight[row]) * 10.0f * (two_players ? 0.65f : 1.0f) / FrameFactor();
        const CameraTask* camera = GetCameraTask();
        const float fov = camera != nullptr
                              ? camera->slots[static_cast<std::size_t>(camera->current_slot)].field_of_view
                              : kDefaultFieldOfView;
        const float f = 240.0f / std::tan(fov * 3.14159265f / 360.0f);
        const float x = static_cast<float>(NextRandom() % 240) * ((NextRandom() & 1) != 0 ? 1.0f : -1.0f);
        const float y = static_cast<float>(NextRandom() % 120) * ((NextRandom() & 1) != 0 ? 1.0f : -1.0f);
        const Matrix4& to_world = GetCameraToWorldMatrix();
        const Vec3 local{-15.0f * x / f, -15.0f * y / f, -15.0f};
        aim = {local.x * to_world.m[0][0] + local.y * to_world.m[1][0] + local.z * to_world.m[2][0] +
                   to_world.m[3][0],
               local.x * to_world.m[0][1] + local.y * to_world.m[1][1] + local.z * to_world.m[2][1] +
                   to_world.m[3][1],
               local.x * to_world.m[0][2] + local.y * to_world.m[1][2] + local.z * to_world.m[2][2] +
                   to_world.m[3][2]};
        velocity = {(aim.x - position.x) / timer, (aim.y - position.y) / timer, (aim.z - position.z) / timer};
        if (word_box_id < 0) AttachWordBox(1);
        ShowWordBox(word_box_id, true);
        EnableWordBox(word_box_id, true);
        step = 8;
      }
      break;
    case 8:
      fly();
      if (!paused && --timer <= 0.0f) {
        velocity = Vec3{};
        StrikePlayers();
        // Struck: no hit counts any more.
        own_flags |= kKomonoStruck;
        timer = wait_frames(5);
        step = 9;
      }
      break;
    case 9:
      if (!paused && --timer <= 0.0f) {
        LeaveCount();
        End();
        return;
      }
      break;
    default:
      break;
  }
  if (step != 5) DrawModelAt(model, FacingCamera(position, 0x4000, scale));
  if (step <= 2 || step == 7)
    DrawModelAtAlpha(
        model,
        FacingCamera(trail_poses[0].m[3][0] == 0.0f
                         ? position
                         : Vec3{trail_poses[0].m[3][0], trail_poses[0].m[3][1], trail_poses[0].m[3][2]},
                     0x4000, scale),
        trail_timers[0]);
  if (step >= 3) DrawRibbon(3.0f);
  if (!paused) {
    trail_timers[0] = std::max(0.0f, trail_timers[0] - 0.04f / FrameFactor());
    if (trail_timers[0] <= 0.0f) {
      trail_poses[0] = At(position);
      trail_timers[0] = 1.0f;
    }
  }
  Register(step >= 8);
}

void Boss5KomonoTask::ZoomStep() {
  Boss5FightState& fight = GetBoss5FightState();
  if ((fight.flags & kBoss5MinionSignal) != 0) {
    LeaveCount();
    Explode();
    End();
    return;
  }
  if (step >= 2 && (ColliObjTask::flags & kColliHitWaits) != 0) {
    CreditSides();
    // From step 2 on its box is shown.
    if (Boss5Task* boss = fight.boss) {
      const float guard = boss->guard;
      boss->guard = std::max(0.0f, guard - 1.0f);
      // The wave's last minion breaks the guard before the boss could take
      // the hit it owes for a cleared wave, so that word reaches the boss as
      // a forwarded hit: else a zoom attack would never cut life, and below
      // half its life the boss would only ever swap between it and the
      // roulette.
      if (guard > 0.0f && boss->guard <= 0.0f)
        fight.forwarded_hits |=
            (ColliObjTask::flags & (kForwardedSide0 | kForwardedSide1)) | kForwardedPending;
    }
    GetStagePlayGlobals().quake_level = 12;
    PlayBoss5Se("tama_koware");
    LeaveCount();
    Explode();
    End();
    return;
  }
  const bool paused = Paused();
  const bool two = TwoPlayers();
  const int count = std::max<int>(1, RankValue(two ? kZoomCountTwo : kShotCountOne));
  const int launch_count = std::max<int>(1, RankValue(two ? kZoomCountTwo : kZoomCountOne));
  switch (step) {
    case 0: {
      scale = 0.0f;
      int bearing = ordinal * (65536 / count);
      if (fight.mood == 1) bearing *= 2;
      spin_angle = bearing & 0xFFFF;
      spin_speed = static_cast<std::int32_t>(static_cast<float>(NextRandom() % 1024) / FrameFactor()) *
                   ((NextRandom() & 1) != 0 ? 1 : -1);
      trail_poses.fill(At(fight.position));
      trail_timers = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
      step = 1;
      [[fallthrough]];
    }
    case 1: {
      Matrix4 m = At(fight.position);
      MatrixRotateY(static_cast<Angle16>(fight.spin_angles[1]), &m);
      MatrixRotateZ(static_cast<Angle16>(fight.spin_angles[2]), &m);
      MatrixRotateY(static_cast<Angle16>(spin_angle), &m);
      position = {m.m[3][0] - 40.0f * m.m[2][0], m.m[3][1] - 40.0f * m.m[2][1],
                  m.m[3][2] - 40.0f * m.m[2][2]};
      if (step == 1 && !paused) scale = std::min(8.75f, scale + 0.1f);
      if (scale >= 8.75f && fight.window == 1) {
        const Vec3 eye = GetCameraPos();
        const std::int32_t own = KzAtan2(position.x - fight.position.x, position.z - fight.position.z);
        const std::int32_t camera = KzAtan2(eye.x - fight.position.x, eye.z - fight.position.z);
        if (IsAngleNear(own + ordinal * (2304 / launch_count), camera, 6144)) {
          scale = (10.0f + ((NextRandom() & 1) != 0 ? 0.1f : -0.1f) * static_cast<float>(NextRandom() % 10)) *
                  0.875f;
          timer = static_cast<float>(ScaleFrames50Hz(ordinal * 22));
          const float length = std::hypot(position.x, position.z);
          const float v = 0.5f / FrameFactor();
          velocity = length > 0.0f ? Vec3{-position.x / length * v, 0.0f, -position.z / length * v} : Vec3{};
          ShowWordBox(word_box_id, true);
          EnableWordBox(word_box_id, true);
          step = 2;
        }
      }
      break;
    }
    case 2:
      if (!paused) position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
      AddCameraLookPoint(position, 1.0f, true);
      if (!paused && --timer <= 0.0f) {
        frames = 2.0f * static_cast<float>(RankValue(kZoomFlight)) * (two ? 0.65f : 1.0f) * FrameFactor();
        timer = frames;
        aim = EvalBoss5FlightPath(fight.flight_time, frames - 5.0f * FrameFactor());
        velocity = {(aim.x - position.x) / frames, (aim.y - position.y) / frames,
                    (aim.z - position.z) / frames};
        PlayBoss5Se("lsbs_shot10");
        trail_timers = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
        step = 3;
      }
      break;
    case 3: {
      if (!paused) position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
      const float distance = Length(Sub(GetCameraPos(), position));
      AddCameraLookPoint(position, distance < 400.0f ? 400.0f - distance : 400.0f, true);
      SetKind4WordBoxValue(word_box_id, 0.25f + 0.75f * (1.0f - timer / std::max(frames, 1.0f)));
      if (!paused && --timer <= 0.0f) {
        fight.zoom_minion_struck = 1;
        StrikePlayers();
        LeaveCount();
        End();
        return;
      }
      break;
    }
    default:
      break;
  }
  // The roll runs at half speed until the flight.
  if (!paused) glow_angle = (glow_angle + (step >= 3 ? spin_speed : spin_speed / 2)) & 0xFFFF;
  DrawModelAt(model, FacingCamera(position, glow_angle, scale));
  for (std::size_t i = 0; i < trail_poses.size(); ++i) {
    Matrix4 pose = FacingCamera({trail_poses[i].m[3][0], trail_poses[i].m[3][1], trail_poses[i].m[3][2]},
                                glow_angle, scale);
    DrawModelAtAlpha(model, pose, trail_timers[i] * 0.5f);
  }
  if (!paused) {
    const float rate = (step == 3 ? 0.04f : 0.2f) / FrameFactor();
    for (std::size_t i = 0; i < trail_timers.size(); ++i) {
      trail_timers[i] = std::max(0.0f, trail_timers[i] - rate);
      if (trail_timers[i] <= 0.0f) {
        trail_poses[i] = At(position);
        trail_timers[i] = 1.0f;
      }
    }
  }
  Register(step >= 2);
}

Boss5KomonoTask* CreateBoss5Komono(int kind, const Vec3& at) {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss5KomonoTask>(kind, at);
}

// ----- The minion table -------------------------------------------------------

void Boss5KomonoCreate(std::span<const std::uint8_t> record) {
  std::size_t free_slot = g_table.size();
  for (std::size_t i = 0; i < g_table.size(); ++i) {
    if (g_table[i] == nullptr) {
      free_slot = i;
      break;
    }
  }
  if (free_slot == g_table.size()) {
    platform::LogDebug("boss 5: the minion table is full; nothing spawned");
    return;
  }
  Boss5KomonoTask* minion = CreateBoss5Komono(kKomonoTable, RecordPosition(record));
  if (minion == nullptr) return;
  minion->slot = static_cast<std::int8_t>(free_slot);
  g_table[free_slot] = minion;
  platform::LogDebug("boss 5: table minion in slot %zu", free_slot);
}

void Boss5KomonoKillAll() {
  for (Boss5KomonoTask*& minion : g_table) {
    if (minion == nullptr) continue;
    minion->ColliObjTask::flags |= kColliHitWaits;
    minion->hit_value = 1;
    minion = nullptr;
  }
}

void Boss5KomonoKill(int slot) {
  if (slot < 0 || slot >= kKomonoSlotCount) return;
  Boss5KomonoTask*& minion = g_table[static_cast<std::size_t>(slot)];
  if (minion == nullptr) return;
  minion->ColliObjTask::flags |= 0x100;
  minion->hit_value = 1;
  minion = nullptr;
}

Boss5KomonoTask* Boss5KomonoGetObject(int slot) {
  return slot >= 0 && slot < kKomonoSlotCount ? g_table[static_cast<std::size_t>(slot)] : nullptr;
}

bool Boss5KomonoShowBox(int slot, bool on) {
  Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
  if (minion == nullptr) return false;
  ShowWordBox(minion->word_box_id, on);
  return true;
}

bool Boss5KomonoEnableBox(int slot, bool on) {
  Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
  if (minion == nullptr) return false;
  EnableWordBox(minion->word_box_id, on);
  return true;
}

int Boss5KomonoGetBoxId(int slot) {
  const Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
  return minion != nullptr ? minion->word_box_id : -1;
}

int Boss5KomonoCount() {
  int count = 0;
  for (const Boss5KomonoTask* minion : g_table) count += minion != nullptr ? 1 : 0;
  return count;
}

void SetBoss5KomonoTableClaimed(bool claimed) { g_table_claimed = claimed; }

// ----- The effects -------------------------------------------------------------

Boss5KomonoTask2::Boss5KomonoTask2(int kind_value, const Vec3& at) : position(at) {
  kind = static_cast<std::uint8_t>(kind_value);
  switch (kind) {
    case kEffectExplosion:
      frame = 4605;
      last_frame = 4636;
      scale = 2.0f;
      break;
    case kEffectDebris: {
      frame = 4915;
      last_frame = 4936;
      yaw = NextRandom() & 0xFFFF;
      pitch = NextRandom() & 0xFFFF;
      scale = static_cast<float>(NextRandom() % 10);
      second_point = {at.x + KzSin(static_cast<Angle16>(yaw)) * KzCos(static_cast<Angle16>(pitch)) * scale,
                      at.y + KzSin(static_cast<Angle16>(pitch)) * scale,
                      at.z + KzCos(static_cast<Angle16>(yaw)) * KzCos(static_cast<Angle16>(pitch)) * scale};
      break;
    }
    case kEffectColumn:
      frame = 4915;
      last_frame = 4936;
      position = {0.0f, 50.0f, 0.0f};
      yaw = 0x8000;
      break;
    default:
      kind = kEffectBlast;
      frame = 4313;
      last_frame = 4362;
      roll = NextRandom() & 0xFFFF;
      scale = 0.8f + ((NextRandom() & 1) != 0 ? 0.1f : -0.1f) * static_cast<float>(NextRandom() % 4);
      break;
  }
  AddState(this, &Boss5KomonoTask2::Ctrl, 4, "&Boss5KomonoTask2::Ctrl", this);
}

void Boss5KomonoTask2::Ctrl() {
  const bool paused = IsPaused();
  switch (kind) {
    case kEffectDebris: {
      const Boss5FightState& fight = GetBoss5FightState();
      if (!paused) {
        const Vec3 move = Sub(fight.position, fight.previous_position);
        position = {position.x + move.x, position.y + move.y, position.z + move.z};
        second_point = {second_point.x + move.x, second_point.y + move.y, second_point.z + move.z};
      }
      Matrix4 m = kIdentityMatrix;
      m.m[2][2] = std::max(scale, 0.01f);
      MatrixRotateX(static_cast<Angle16>(-pitch), &m);
      MatrixRotateY(static_cast<Angle16>(yaw), &m);
      m.m[3][0] = position.x;
      m.m[3][1] = position.y;
      m.m[3][2] = position.z;
      DrawModelAt(frame, m);
      break;
    }
    case kEffectColumn: {
      Matrix4 m = kIdentityMatrix;
      m.m[0][0] = 10.0f;
      m.m[1][1] = 50.0f;
      m.m[2][2] = 10.0f;
      MatrixRotateY(0x8000, &m);
      m.m[3][0] = position.x;
      m.m[3][1] = position.y;
      m.m[3][2] = position.z;
      DrawModelAt(frame, m);
      break;
    }
    default:
      DrawModelAt(frame, FacingCamera(position, roll, scale));
      break;
  }
  if (paused) return;
  if (++frame > last_frame) KillSelf();
}

Boss5KomonoTask2* CreateBoss5Effect(int kind, const Vec3& at) {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss5KomonoTask2>(kind, at);
}

Boss5KomonoTask2* CreateBoss5Blast(const Vec3& at) { return CreateBoss5Effect(kEffectBlast, at); }

void CreateBoss5KomonoTask2(std::span<const std::uint8_t> record) {
  CreateBoss5Blast(RecordPosition(record));
}

}  // namespace kwal
