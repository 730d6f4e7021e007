// The barrage and zoom companions of the boss's far attacks.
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

// One step machine per minion: orbit the boss (0-1), shoot outward (2-3), pause and move behind
// the scenes (4-5), cross to a waiting place (6), then wait, fly at the camera and strike (7-9).
// Each timed flight sets velocity to distance over timer, so the minion arrives as the timer runs
// out.
void Boss5KomonoTask::BarrageStep() {
  Boss5FightState& fight = GetBoss5FightState();
  // The boss's signal ends the minion from any step, with an explosion but without crediting a
  // side.
  if ((fight.flags & kBoss5MinionSignal) != 0) {
    LeaveCount();
    Explode();
    End();
    return;
  }
  // Hits count from step 8, when the word box is shown and collision starts, until the strike
  // lands. Barrage minions keep the default single hit point, so the first hit destroys them.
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
    // Integer division drops the fraction: 30 frames become 25 in 50 Hz mode, and 5 become 4.
    return static_cast<float>(Is50HzMode ? frames60 * 50 / 60 : frames60);
  };
  auto orbit_matrix = [&]() {
    Matrix4 m = TranslationMatrix(fight.position);
    MatrixRotateY(0xC000, &m);
    // This angle comes from the shared record, so the whole ring turns together, while spin_angle
    // below gives each minion its own place on it.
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
      // The step is 2730 in integers, so ordinal 6 sits at 16380, about a quarter turn. Mood -1
      // packs the wave into half a circle. Mood 1 doubles the bearing, so ordinals 12 apart nearly
      // share a place.
      int bearing = ordinal * (65536 / kBarrageCount);
      if (fight.mood == -1) bearing /= 2;
      if (fight.mood == 1) bearing *= 2;
      spin_angle = bearing & 0xFFFF;
      scale = 0.0f;
      ribbon_width = static_cast<float>(7 + NextRandom() % 4);
      trail_poses.fill(TranslationMatrix(fight.position));
      trail_timers = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
      ribbon.fill(Vec3{});
      ribbon_models.fill(4097);
      step = 1;
      // Running on into step 1 sets a real orbit position before the first draw; until then
      // position still holds the spawn argument.
      [[fallthrough]];
    }
    case 1: {
      const Matrix4 m = orbit_matrix();
      position = point_of(m, -40.0f);
      if (!paused) scale = std::min(20.0f, scale + 0.1f / FrameFactor());
      if (fight.window == 1) {
        scale = 10.0f;
        // The aim lies on the same line as the orbit point, further out, and is fixed now. The
        // boss may move during the wait without changing it.
        aim = point_of(m, -200.0f);
        timer = wait_frames(30);
        step = 2;
      }
      break;
    }
    case 2:
      if (!paused && --timer <= 0.0f) {
        // A random 11 to 29 frames makes the minions burst outward at different speeds. The lowest
        // value is still 9 at 50 Hz, so the divisions below can't meet zero.
        const int r = 11 + NextRandom() % 19;
        timer = static_cast<float>(Is50HzMode ? r * 50 / 60 : r);
        velocity = {(aim.x - position.x) / timer, (aim.y - position.y) / timer, (aim.z - position.z) / timer};
        restart_ribbon();
        // One ordinal plays the sound for the wave, rather than every minion at once.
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
        // The jump in z happens as step 5 begins, the one step in which the model is not drawn.
        position.z = GetCameraPos().z - 20.0f;
        // Even ordinals are marked here and leave at step 7 without attacking, so they only fill
        // out the swarm.
        if (ordinal % 2 == 0) own_flags |= kKomonoHoldsBack;
        step = 5;
      }
      break;
    case 5:
      if (!paused && --timer <= 0.0f) {
        ribbon.fill(Vec3{});
        ribbon_models.fill(4097);
        // Flight time grows by 10 frames per ordinal, so the minions arrive in turn: ordinal 0
        // takes 30 frames and ordinal 23 takes 260, or 25 and 216 at 50 Hz.
        timer = static_cast<float>(Is50HzMode ? (ordinal + 3) * 10 * 50 / 60 : (ordinal + 3) * 10);
        const float sx = (NextRandom() & 1) != 0 ? 1.0f : -1.0f;
        const float sy = (NextRandom() & 1) != 0 ? 1.0f : -1.0f;
        // The waiting places spread over x -99..99 and y 10..190, all at z 250.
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
      // Points are taken more sparsely than in step 3 because this flight is longer: 260 frames at
      // one per 21 gives 12 points, within the ribbon's 15.
      if (!paused && ++ribbon_counter >= (Is50HzMode ? 17 : 21)) {
        ribbon_counter = 0;
        RecordRibbonPoint();
      }
      if (!paused && --timer <= 0.0f) {
        velocity = Vec3{};
        // Adds 5 frames per ordinal to the 10 from the flight. Ordinal 3 uses 60 + 15 frames and
        // ordinal 5 uses 80 + 25, so attackers set off roughly 30 frames apart.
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
        // Before the FrameFactor division, rank 0 gives 300 frames, rank 16 gives 250 and the
        // stall row 100. Two players in the shared style cut 300 to 195.
        timer =
            static_cast<float>(kBarrageFlight[row]) * 10.0f * (two_players ? 0.65f : 1.0f) / FrameFactor();
        const CameraTask* camera = GetCameraTask();
        const float fov = camera != nullptr
                              ? camera->slots[static_cast<std::size_t>(camera->current_slot)].field_of_view
                              : kDefaultFieldOfView;
        // Turns a random screen offset into a point 15 units in front of the camera. With a field
        // of view of 90 degrees f is 240, so x = 120 gives a local x of -7.5. The point is
        // converted to world space once, so later camera movement does not bend the flight.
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
        // Barrage minions get no box in the constructor. Taking one here means those that hold
        // back don't use up a word.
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
        // The minion stays in the live count for this short wait after the strike, and leaves it
        // in step 9.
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
    // The single afterimage fades by 0.04 a frame at a frame factor of 1, so about every 25 frames
    // it is captured again at the current position.
    if (trail_timers[0] <= 0.0f) {
      trail_poses[0] = TranslationMatrix(position);
      trail_timers[0] = 1.0f;
    }
  }
  Register(step >= 8);
}

// The minion grows while orbiting the boss (0-1), drifts slowly with its word shown (2), then
// flies at a point on the boss's flight path and strikes (3).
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
      // Each typed minion takes 1 off the guard. The old value is kept so that only the crossing
      // is forwarded: 1 to 0 forwards the hit, 0 to 0 does not.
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
  // Read again each frame, so a change of rank or stall shifts the launch angles of minions still
  // in orbit. The floor of 1 protects the divisions below.
  const int launch_count = std::max<int>(1, RankValue(two ? kZoomCountTwo : kZoomCountOne));
  switch (step) {
    case 0: {
      scale = 0.0f;
      int bearing = ordinal * (65536 / count);
      if (fight.mood == 1) bearing *= 2;
      spin_angle = bearing & 0xFFFF;
      spin_speed = static_cast<std::int32_t>(static_cast<float>(NextRandom() % 1024) / FrameFactor()) *
                   ((NextRandom() & 1) != 0 ? 1 : -1);
      trail_poses.fill(TranslationMatrix(fight.position));
      trail_timers = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
      step = 1;
      [[fallthrough]];
    }
    case 1: {
      Matrix4 m = TranslationMatrix(fight.position);
      MatrixRotateY(static_cast<Angle16>(fight.spin_angles[1]), &m);
      MatrixRotateZ(static_cast<Angle16>(fight.spin_angles[2]), &m);
      MatrixRotateY(static_cast<Angle16>(spin_angle), &m);
      position = {m.m[3][0] - 40.0f * m.m[2][0], m.m[3][1] - 40.0f * m.m[2][1],
                  m.m[3][2] - 40.0f * m.m[2][2]};
      if (step == 1 && !paused) scale = std::min(8.75f, scale + 0.1f);
      // A minion must be fully grown before it may leave, which takes about 88 frames at 0.1 each,
      // even if the window is already open.
      if (scale >= 8.75f && fight.window == 1) {
        const Vec3 eye = GetCameraPos();
        const std::int32_t own = KzAtan2(position.x - fight.position.x, position.z - fight.position.z);
        const std::int32_t camera = KzAtan2(eye.x - fight.position.x, eye.z - fight.position.z);
        // Launch waits until the orbit brings the minion within 6144 units, or 33.75 degrees, of
        // the camera's bearing from the boss. The ordinal adds a lead: with a launch count of 4,
        // ordinal 3 is tested 1728 units ahead.
        if (IsAngleNear(own + ordinal * (2304 / launch_count), camera, 6144)) {
          scale = (10.0f + ((NextRandom() & 1) != 0 ? 0.1f : -0.1f) * static_cast<float>(NextRandom() % 10)) *
                  0.875f;
          // Staggers the attacks: ordinal 3 drifts for 66 frames before 50 Hz scaling, while
          // ordinal 0 leaves on the next unpaused frame.
          timer = static_cast<float>(ScaleFrames50Hz(ordinal * 22));
          const float length = std::hypot(position.x, position.z);
          const float v = 0.5f / FrameFactor();
          // Drifts level toward the world's vertical axis. From x 30, z 40 the length is 50, so at
          // a frame factor of 1 the velocity is -0.3, -0.4. On the axis itself there is no
          // direction, so it stays still.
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
        // With 240 frames and a frame factor of 1, the path is read 235 ahead of the current path
        // time. The flight is a straight line to that point and is not corrected later.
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
      const float distance = KzVec3Distance(position, GetCameraPos());
      AddCameraLookPoint(position, distance < 400.0f ? 400.0f - distance : 400.0f, true);
      // The value rises from 0.25 at launch to 1 at impact, and is 0.625 halfway.
      SetKind4WordBoxValue(word_box_id, 0.25f + 0.75f * (1.0f - timer / std::max(frames, 1.0f)));
      if (!paused && --timer <= 0.0f) {
        // Set besides minion_struck, so the record tells a zoom strike from other strikes. The
        // guard is not lowered on this path.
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
    // Only the place is taken from the stored pose. Roll and scale are the current ones, so the
    // afterimages turn with the body.
    Matrix4 pose = FacingCamera({trail_poses[i].m[3][0], trail_poses[i].m[3][1], trail_poses[i].m[3][2]},
                                glow_angle, scale);
    DrawModelAtAlpha(model, pose, trail_timers[i] * 0.5f);
  }
  if (!paused) {
    // The timers start 0.2 apart, so at a frame factor of 1 the flight rate of 0.04 renews one
    // afterimage about every 5 frames, and the faster rate renews one nearly every frame.
    const float rate = (step == 3 ? 0.04f : 0.2f) / FrameFactor();
    for (std::size_t i = 0; i < trail_timers.size(); ++i) {
      trail_timers[i] = std::max(0.0f, trail_timers[i] - rate);
      if (trail_timers[i] <= 0.0f) {
        trail_poses[i] = TranslationMatrix(position);
        trail_timers[i] = 1.0f;
      }
    }
  }
  // Collision starts with step 2, the same step that shows the word box and accepts hits at the
  // top of this method.
  Register(step >= 2);
}

}  // namespace kwal
