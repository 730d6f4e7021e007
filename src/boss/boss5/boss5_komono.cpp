// The companions of the fifth boss: their set-up by kind, the operations
// the kinds share, and the per-frame dispatch to each kind's step.
#include "boss/boss5/boss5_komono.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/pause_state.h"
#include "app/sound/sound_effects.h"
#include "boss/boss5/boss5_fight_state.h"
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

std::uint8_t RankValue(const RankRow& row) {
  const Boss5FightState& fight = GetBoss5FightState();
  if (fight.stall != 0) return row[row.size() - 1];
  // The clamp stops at index 16, so a rank can't reach index 17, which is the stall row.
  return row[static_cast<std::size_t>(std::clamp<int>(fight.rank, 0, kBoss5RankMax))];
}

// What `at` means depends on the kind. Some kinds take it as a place, while others read at.x as an
// ordinal or a frame count, so a caller must fill it to suit the kind.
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
      // Here at.x is the minion's number in its wave, not a coordinate. The position copied from
      // `at` is replaced in the first BarrageStep, before anything is drawn.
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
      trail_poses.fill(TranslationMatrix(at));
      trail_timers.fill(0.0f);
      break;
    default:
      platform::LogWarning("boss 5: companion kind %d is not built; it ends at once", kind_value);
      // The object is still spawned and gets its state. What ends it is the default branch of
      // Ctrl, which calls End on the first run.
      step = 0xFF;
      break;
  }
  model = model_first;
  platform::LogDebug("boss 5: companion of kind %d", kind_value);
  AddState(this, &Boss5KomonoTask::Ctrl, 4, "&Boss5KomonoTask::Ctrl", this);
}

// This also covers a task destroyed without passing through End. After End it is a second call
// with the same slot and pointer.
Boss5KomonoTask::~Boss5KomonoTask() { ForgetBoss5KomonoSlot(slot, this); }

bool Boss5KomonoTask::Paused() const { return IsPaused(); }

// The kKomonoCounted bit means the minion has already left live_minions, so separate exit paths
// can call this without lowering the count twice.
void Boss5KomonoTask::LeaveCount() {
  if ((own_flags & kKomonoCounted) != 0) return;
  own_flags |= kKomonoCounted;
  --GetBoss5FightState().live_minions;
}

// Marks the strike and clears the stall first, so both happen even when no side is picked to be
// hurt. The barrage and zoom steps call this before Register, so view_position is the one from the
// frame before.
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
  // With play_style 0 or 1 that side is hurt, and the rank drop is 2 for one playing side or 1 for
  // two. One playing side with another style leaves side at -1, so nobody is hurt.
  if (count == 1 || (count == 2 && single)) {
    side = single ? selector : -1;
    rank_drop = count == 1 ? 2 : 1;
  } else if (count == 2) {
    // With two sides in a shared style, the sign of x/z picks who is hurt: negative means side 0.
    // A z of 0 skips the division and gives side 1.
    side = view_position.z != 0.0f && view_position.x / view_position.z < 0.0f ? 0 : 1;
    rank_drop = 1;
  }
  if (side < 0) return;
  if (DamagePlayer(1, side, 13) != 0)
    platform::LogDebug("boss 5: a minion hurts side %d (lives %d)", side, GetSideRecord(side).lives);
  // The rank drops only while the counter stands at exactly this full value, whatever DamagePlayer
  // returned. AddBoss5Rank clamps, so rank 1 with a drop of 2 becomes 0.
  if (GetSideRecord(side).invincible_frames == ScaleFrames50Hz(60) * 3) AddBoss5Rank(-rank_drop);
}

// Bit 0 stands for side 0, bit 1 for side 1. Ctrl clears these bits after the step, so the credit
// has to be given inside the step.
void Boss5KomonoTask::CreditSides() {
  for (int side = 0; side < kPlaySideCount; ++side) {
    if ((ColliObjTask::flags & (1u << side)) != 0 && IsSideActive(side))
      ++GetSideRecord(side).hits_this_frame;
  }
}

// Does not touch live_minions, so a counted minion needs LeaveCount before this. The dying bit
// makes any later Ctrl return at once.
void Boss5KomonoTask::End() {
  own_flags |= kKomonoDying;
  ForgetBoss5KomonoSlot(slot, this);
  RemoveWordBox();
  KillSelf();
}

void Boss5KomonoTask::Explode() { CreateBoss5Effect(kEffectExplosion, position); }

// The view position is refreshed even without collision, because StrikePlayers uses it to choose a
// side.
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
  // The test order matters: a pause or an empty range stops before the increment. For 4137..4152
  // the model after 4152 is 4137 again, a loop of 16 frames.
  if (!Paused() && model_last > model_first && ++model > model_last) model = model_first;
  // Cleared after the step has read them, so a hit reported in the low three bits is not counted
  // again next frame.
  ColliObjTask::flags &= ~0x7u;
}

// Returns null when no task is running to spawn under, so callers must check the result.
Boss5KomonoTask* CreateBoss5Komono(int kind, const Vec3& at) {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss5KomonoTask>(kind, at);
}

}  // namespace kwal
