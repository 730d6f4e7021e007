// The rotor companion: it rides in on the entrance camera and falls away.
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

namespace {

constexpr int kEntrancePath = 139;
// The fall in units per frame per frame: 98.0665 per second squared over 60 times 60, or about
// 0.0272.
constexpr float kGravity = 98.0665f / 60.0f / 60.0f;

}  // namespace

// Runs the rotor from the shared fight state: fade-in and fall first, then hits, drawing, and last
// the spin and trail. The body matrix comes from the boss, so the step ends the task when the boss
// is gone or the finale is over.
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
    // On the entrance path the rotor stays at scale 0 until camera time 185, then gains 1/30 per
    // unpaused step at a frame factor of 1, about 30 steps to full. On any other path it is at
    // full scale at once.
    if (camera.path_id == kEntrancePath) {
      if (camera.time >= 185.0f)
        scale += 1.0f / 30.0f / FrameFactor();
      else
        scale = 0.0f;
    } else {
      scale = 1.0f;
    }
    if ((boss & kBoss5Falling) != 0) {
      // The first falling step sets an upward speed, which gravity then wears down. With a frame
      // factor of 1, 0.5 less 0.0272 per step stays positive for 18 steps, so the body rises a
      // little before it drops.
      if (!falling) {
        falling = true;
        fall_speed = 0.5f / FrameFactor();
      }
      fall_speed -= kGravity;
      // This moves the shared position in the fight state, not just the rotor's own.
      fight.smoothed_position.y += fall_speed;
    }
  }
  // A hit is credited and shown with a sound and an effect, but it takes no hit points here and
  // does not end the rotor.
  if ((ColliObjTask::flags & kColliHitWaits) != 0) {
    CreditSides();
    PlayBoss5Se("bullet_met5");
    const CameraTask* camera = GetCameraTask();
    const std::int32_t yaw =
        camera != nullptr ? camera->slots[static_cast<std::size_t>(camera->current_slot)].look_at_angles[1]
                          : 0;
    // Adding 0x8000 turns the effect half a circle from the camera's yaw; the mask keeps the sum
    // within 16 bits.
    CreateFcvEffect(17, position, EffectAngles{0, (yaw + 0x8000) & 0xFFFF, 0}, 5.0f, 6);
  }
  const Matrix4& body = fight.body_matrix;
  if ((boss & kBoss5MotionStopped) == 0) {
    position = {body.m[3][0], body.m[3][1], body.m[3][2]};
    // The scale acts as opacity here: 0 skips the drawing, exactly 1 draws opaque, and other
    // values go to the alpha call.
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
        // A trail pose fades with its timer, from an alpha of 0.4 down to 0.
        DrawModelAtAlpha(4288, pose, trail_timers[i] * 0.4f);
      }
    }
  }
  if (!paused) {
    // At a frame factor of 1 the angle drops by 256 per step, a full turn in 256 steps. The mask
    // brings a negative result back into 0 to 0xFFFF.
    spin_angle = (spin_angle + static_cast<std::int32_t>(-256.0f / FrameFactor())) & 0xFFFF;
    for (std::size_t i = 0; i < trail_timers.size(); ++i) {
      trail_timers[i] = std::max(0.0f, trail_timers[i] - 0.04f / FrameFactor());
      // A spent timer takes the body's present pose and starts again at 1. Losing 0.04 per step at
      // a frame factor of 1, each pose lasts about 25 steps.
      if (trail_timers[i] <= 0.0f) {
        trail_poses[i] = body;
        trail_timers[i] = 1.0f;
      }
    }
  }
  world_matrix = body;
  // Register gets true only while no beam is active and the look is not suppressed; BeamStep
  // clears `beam_active` when its break-up ends.
  Register(fight.beam_active == 0 && (boss & kBoss5LookSuppressed) == 0);
  view_position.z -= 2.0f;
}

}  // namespace kwal
