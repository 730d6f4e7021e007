// The single shots the boss fires at the players: the aimed shot, the beam
// and the streaks with their ribbons.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/pause_state.h"
#include "app/sound/sound_effects.h"
#include "boss/boss5/boss5_fight_state.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_komono_parts.h"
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

// Moves the shot through its steps: 0 sets it up, 1 shrinks it, 2 waits for its turn and the
// boss's window, 3 flies it at the players. The minion signal explodes it in any step.
void Boss5KomonoTask::ShotStep() {
  Boss5FightState& fight = GetBoss5FightState();
  if ((fight.flags & kBoss5MinionSignal) != 0) {
    Explode();
    End();
    return;
  }
  // A hit counts only in flight and after the countdown, the same condition that is passed to
  // Register at the end of the step.
  if ((ColliObjTask::flags & kColliHitWaits) != 0 && step == 3 && step_countdown == 0) {
    CreditSides();
    // Each counted hit also takes 1 from the boss's guard, which stops at 0.
    if (Boss5Task* boss = fight.boss) boss->guard = std::max(0.0f, boss->guard - 1.0f);
    // The test is for exactly zero, so a shot must start with at least one hit point.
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
      // Ten steps of 0.3 bring 3.5 down to 0.5. The assignment below sets 0.5 outright, so another
      // frame count ends at the same size.
      scale -= 0.3f;
      if (--frames <= 0.0f) {
        scale = 0.5f;
        // Shots leave one after another by ordinal. Ordinal 2 waits 36 frames, or 30 in 50 Hz
        // mode, which is 0.6 seconds either way.
        timer = static_cast<float>(ordinal * (Is50HzMode ? 15 : 18));
        step = 2;
      }
      break;
    case 2:
      if (!paused && timer > 0.0f) timer -= 1.0f;
      // A shot whose wait is over stays in this step until the fight's window is 1.
      if (timer <= 0.0f && fight.window == 1) {
        const bool two = TwoPlayers();
        speed = static_cast<float>(RankValue(kShotSpeed)) * (two ? 1.4f : 1.0f) * FrameFactor();
        weave_sign = NextRandom() & 1;
        // The target is the camera's place at launch and is not updated in flight; the strike test
        // in step 3 uses the camera's current place.
        aim = GetCameraPos();
        flight_start = position;
        flight_pos = position;
        // A faster shot can be hit sooner: a speed of 20 gives 40 frames with one player and 48
        // with two. Hits need a countdown of exactly 0, so the speed must not go beyond 60.
        step_countdown = static_cast<std::int32_t>((60.0f - speed) * (two ? 1.2f : 1.0f));
        PlayBoss5Se("lsbs_shot11");
        PlayBoss5Se("arc_kuttuki");
        GetStagePlayGlobals().quake_level = 8;
        step = 3;
      }
      break;
    case 3: {
      if (paused) break;
      Vec3 to_aim{};
      KzVec3Sub(flight_pos, aim, &to_aim);
      const float remaining = KzVec3Length(to_aim);
      // At the aim itself there is no direction left, and this check avoids dividing by zero.
      if (remaining > 0.0f) {
        // The shot covers a tenth of its speed per frame, 2 units at a speed of 20, and the
        // minimum keeps it from overshooting the aim.
        const float advance = std::min(remaining, speed / 10.0f);
        flight_pos = {flight_pos.x + to_aim.x / remaining * advance,
                      flight_pos.y + to_aim.y / remaining * advance,
                      flight_pos.z + to_aim.z / remaining * advance};
      }
      position = flight_pos;
      if (step_countdown > 0) --step_countdown;
      // Within 8 units of the camera the shot strikes and ends without an explosion. The return
      // matters, since the drawing and Register below must not run for an ended task.
      if (KzVec3Distance(position, GetCameraPos()) < 8.0f) {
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

// Grows the beam in steps 0 and 1, holds it in step 2 and breaks it up in steps 10 to 12. Hits are
// not counted here: they go into the shared fight state, and the broken-guard bit found there
// starts the break-up.
void Boss5KomonoTask::BeamStep() {
  Boss5FightState& fight = GetBoss5FightState();
  const bool paused = Paused();
  if (step >= 2 && step <= 9 && (ColliObjTask::flags & kColliHitWaits) != 0) {
    if ((fight.flags & kBoss5Invulnerable) == 0) PlayBoss5Se("lsbs_shot1");
    // The burst stays where the beam was hit, and another hit restarts it from its first model.
    flight_pos = position;
    own_flags |= kKomonoBurst;
    burst_model = 4289;
    fight.forwarded_hits = ColliObjTask::flags & 0x7u;
    const Vec3 eye = GetCameraPos();
    Vec3 to_beam{};
    KzVec3Sub(eye, position, &to_beam);
    // The recoil fades with distance: capping at 300 makes it 0 from there on.
    const float d = std::min(KzVec3Length(to_beam), 300.0f);
    static constexpr float kRankTerms[kBoss5RankMax + 1] = {2.30f, 2.32f, 2.34f, 2.36f, 2.38f, 2.40f,
                                                            2.41f, 2.42f, 2.43f, 2.44f, 2.45f, 2.46f,
                                                            2.47f, 2.48f, 2.49f, 2.50f, 2.50f};
    const float k = fight.mood == -1 ? 3.0f : fight.mood == 0 ? 3.7f : fight.mood == 1 ? 5.0f : 4.0f;
    const float r = kRankTerms[std::clamp<int>(fight.rank, 0, kBoss5RankMax)];
    // The push shrinks as the rank term grows. At distance 100, rank 0 and a mood outside -1 to 1,
    // it is 200 / (2.30 * 4.0), about 21.7.
    const float size = (300.0f - d) / (r * k);
    const float length = KzVec3Length(to_beam);
    // With the beam exactly at the camera there is no direction to push in, and the recoil keeps
    // its former value.
    if (length > 0.0f) {
      const float scale_by = size / length / FrameFactor();
      fight.recoil = {to_beam.x * scale_by, to_beam.y * scale_by, to_beam.z * scale_by, 0.0f};
    }
  }
  if (step >= 2 && step <= 9 && (fight.forwarded_hits & kForwardedBrokeGuard) != 0) step = 10;
  switch (step) {
    case 0:
      fight.forwarded_hits = 0;
      // `frames` must hold the growing time before this step. With 40 frames the scale gains 0.025
      // each; with none, the next unpaused step completes it.
      speed = frames > 0.0f ? 1.0f / frames : 1.0f;
      scale = 0.0f;
      PlayBoss5Se("engy_chrg_02");
      step = 1;
      break;
    case 1:
      if (paused) break;
      scale += speed;
      if (--frames <= 0.0f) {
        // The scale is set to exactly 1 because the glow below is drawn only when it equals 1,
        // which repeated adding might miss.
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
      // Over 30 frames the beam grows by 5, from 1 to 6, and step 12 then holds that size for
      // another 30.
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
        // The shared beam state is released only when the break-up is done; RotorStep reads
        // `beam_active` for its own registration.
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
  // The beam follows the boss until the break-up, then stays where it was.
  if (step < 10) position = fight.position;
  DrawModelAt(4286, FacingCamera(position, 0, scale));
  if (scale == 1.0f) {
    // At a frame factor of 1 the alpha swings between 0.3 and 1.0. A full turn at 546 per frame
    // takes about 120 frames, and the absolute value makes that two pulses.
    const float alpha = std::fabs(0.7f * KzSin(static_cast<Angle16>(glow_angle))) / FrameFactor() + 0.3f;
    DrawModelAtAlpha(4288, FacingCamera(position, 0, scale), alpha);
    if (!paused) glow_angle = (glow_angle + static_cast<std::int32_t>(546.0f / FrameFactor())) & 0xFFFF;
  }
  if ((own_flags & kKomonoBurst) != 0) {
    DrawModelAt(burst_model, FacingCamera(flight_pos, 0, 1.0f));
    // The burst runs through models 4289 to 4308, 20 unpaused frames, and then clears its flag.
    if (!paused && ++burst_model > 4308) own_flags &= ~kKomonoBurst;
  }
  // From step 10 on the beam is no longer registered.
  if (step <= 2) {
    radius = 0.0f;
    world_matrix = TranslationMatrix(position);
    Register(true);
  }
}

// Flies a streak to its aim and leaves a ribbon of recorded points, then keeps the ribbon standing
// before the task ends. `aim` must be set before the first step.
void Boss5KomonoTask::StreakStep() {
  const Boss5FightState& fight = GetBoss5FightState();
  const bool paused = Paused();
  const int record_every = Is50HzMode ? 5 : 6;
  switch (step) {
    case 0: {
      // All-zero points mark unused places, at which DrawRibbon stops.
      ribbon.fill(Vec3{});
      ribbon_models.fill(4097);
      // Each following streak kind is turned a further quarter circle, so the streaks come in from
      // different sides.
      spin_angle = (kind - kKomonoFirstStreak) * 0x4000;
      Matrix4 m = TranslationMatrix(fight.position);
      MatrixRotateY(0xC000, &m);
      MatrixRotateZ(0xC000, &m);
      MatrixRotateY(static_cast<Angle16>(spin_angle), &m);
      position = {m.m[3][0] - 200.0f * m.m[2][0], m.m[3][1] - 200.0f * m.m[2][1],
                  m.m[3][2] - 200.0f * m.m[2][2]};
      ribbon_width = static_cast<float>(7 + NextRandom() % 4);
      timer = static_cast<float>(Is50HzMode ? 25 : 30);
      // The velocity splits the whole way evenly over the flight, so the streak is at the aim when
      // the timer runs out. Position and timer must be set first.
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
      // A point is recorded every 6 frames of a 30-frame flight, or every 5 of 25, so the fifth
      // falls on the arrival.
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
  // When the last place is filled, its point is copied to the front and writing goes on at 1, so
  // the next point joins on to the newest one.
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
    // The first unused point ends the ribbon; a real point exactly at the origin would end it too.
    if ((to.x == 0.0f && to.y == 0.0f && to.z == 0.0f) ||
        (from.x == 0.0f && from.y == 0.0f && from.z == 0.0f))
      break;
    if (!paused)
      ribbon_models[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(4097 + NextRandom() % 40);
    Vec3 d{};
    KzVec3Sub(to, from, &d);
    const float length = KzVec3Length(d);
    Matrix4 m = kIdentityMatrix;
    m.m[1][1] = ribbon_width;
    // The divisor turns a distance into a z scale: 20 units with a divisor of 5 give a stretch of
    // 4.
    m.m[2][2] = length / length_divisor;
    MatrixRotateX(static_cast<Angle16>(-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))), &m);
    MatrixRotateY(KzAtan2(d.x, d.z), &m);
    m.m[3][0] = to.x;
    m.m[3][1] = to.y;
    m.m[3][2] = to.z;
    DrawModelAt(ribbon_models[static_cast<std::size_t>(i)], m);
  }
}

}  // namespace kwal
