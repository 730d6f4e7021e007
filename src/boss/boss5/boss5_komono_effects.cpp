// The boss's effect objects: explosions, blasts and the other short-lived
// sprites its companions leave.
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
      // Yaw and pitch are random 16-bit angles, where 0x10000 is a full turn, so the piece may
      // point in any direction.
      pitch = NextRandom() & 0xFFFF;
      // The scale is a whole number from 0 to 9 and serves twice: as the distance to the second
      // point and as the drawn stretch along z in Ctrl.
      scale = static_cast<float>(NextRandom() % 10);
      // The second point lies `scale` units from `at` in the direction given by yaw and pitch;
      // with a scale of 0 both points coincide.
      second_point = {at.x + KzSin(static_cast<Angle16>(yaw)) * KzCos(static_cast<Angle16>(pitch)) * scale,
                      at.y + KzSin(static_cast<Angle16>(pitch)) * scale,
                      at.z + KzCos(static_cast<Angle16>(yaw)) * KzCos(static_cast<Angle16>(pitch)) * scale};
      break;
    }
    case kEffectColumn:
      frame = 4915;
      last_frame = 4936;
      // The column ignores `at` and stands at a fixed place.
      position = {0.0f, 50.0f, 0.0f};
      yaw = 0x8000;
      break;
    // A kind without a case of its own becomes a blast, so Ctrl can rely on `kind` afterwards.
    default:
      kind = kEffectBlast;
      frame = 4313;
      last_frame = 4362;
      roll = NextRandom() & 0xFFFF;
      // The size is 0.8 plus or minus 0.0 to 0.3, so it runs from 0.5 to 1.1.
      scale = 0.8f + ((NextRandom() & 1) != 0 ? 0.1f : -0.1f) * static_cast<float>(NextRandom() % 4);
      break;
  }
  AddState(this, &Boss5KomonoTask2::Ctrl, 4, "&Boss5KomonoTask2::Ctrl", this);
}

// Draws the current model of the run, then moves to the next. The model ids from `frame` to
// `last_frame` are consecutive and both ends are shown: an explosion from 4605 to 4636 lasts 32
// unpaused calls.
void Boss5KomonoTask2::Ctrl() {
  const bool paused = IsPaused();
  switch (kind) {
    case kEffectDebris: {
      const Boss5FightState& fight = GetBoss5FightState();
      if (!paused) {
        // Debris takes on the boss's movement since its previous position. Both points get the
        // same shift, so the distance and direction between them hold.
        Vec3 move{};
        KzVec3Sub(fight.previous_position, fight.position, &move);
        position = {position.x + move.x, position.y + move.y, position.z + move.z};
        second_point = {second_point.x + move.x, second_point.y + move.y, second_point.z + move.z};
      }
      Matrix4 m = kIdentityMatrix;
      // The floor of 0.01 keeps a piece with a rolled scale of 0 from collapsing to a flat matrix.
      m.m[2][2] = std::max(scale, 0.01f);
      MatrixRotateX(static_cast<Angle16>(-pitch), &m);
      MatrixRotateY(static_cast<Angle16>(yaw), &m);
      // The translation is written after the rotations, straight into the last row, so they cannot
      // shift it.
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
  // A paused effect is still drawn, but its frame holds.
  if (paused) return;
  if (++frame > last_frame) KillSelf();
}

Boss5KomonoTask2* CreateBoss5Effect(int kind, const Vec3& at) {
  // Spawning needs a current task; without one the caller gets null and must be ready for it.
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss5KomonoTask2>(kind, at);
}

Boss5KomonoTask2* CreateBoss5Blast(const Vec3& at) { return CreateBoss5Effect(kEffectBlast, at); }

void CreateBoss5KomonoTask2(std::span<const std::uint8_t> record) {
  CreateBoss5Blast(RecordPosition(record));
}

}  // namespace kwal
