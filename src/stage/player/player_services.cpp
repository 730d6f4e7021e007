/*
 * Applies damage, time, lives and kill counts to the side records and the shared play totals.
 * DamagePlayer is the centre: it asks CanTakeDamage and the locks, charges lives or time according
 * to the play mode, and leaves a pending mark in the side record for the player tasks to turn into
 * the effect and the shake. The helpers check the side and index ranges themselves where they
 * index an array.
 */
#include "stage/player/player_services.h"

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/hud/side_hud.h"
#include "stage/play/stage_play_scene.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/pad/pad_vibration.h"

namespace kwal {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kMaxLives = 9;
constexpr int kInvincibleFrames = 3 * kFramesPerSecond;
constexpr int kFullMagazine = 6;
constexpr int kAttractDemoScene = 7;
constexpr int kTutorialScene = 6;
constexpr int kDangerousView = 2;
constexpr int kDamageDifficultyPoints = -80;

bool IsSide(int side) { return side == 0 || side == 1; }

// Time-mode penalty seconds by penalty class and playing sides (one, two).
// Class 3 has no entry for two sides; it takes the one-side value.
constexpr int kPenaltySeconds[4][2] = {{7, 7}, {5, 5}, {15, 15}, {15, 15}};

}  // namespace

bool CanTakeDamage(int side) {
  if (!IsSide(side)) return false;
  if (GetCurrentScene() != kSceneStagePlay) return true;
  // This is the side record's own state, not the scene's play state; 5 is where a side that
  // starts, continues or joins ends up.
  const int state = GetSideRecord(side).state;
  return state == 1 || state == 4 || state == 5;
}

// Refusals come before any change, so a return of 0 leaves everything as it was. After that the
// hit always has its effects, even when no penalty is charged.
int DamagePlayer(int penalty_class, int side, int attack_code) {
  if (!CanTakeDamage(side)) return 0;
  PlayerSideRecord& record = GetSideRecord(side);
  SideGlobals& sides = GetSideGlobals();
  if (sides.damage_lock[side] != 0 || record.invincible_frames > 0 ||
      GetCurrentScene() == kAttractDemoScene || GetStagePlayGlobals().damage_enabled == 0) {
    return 0;
  }
  PlayClock& clock = GetPlayClock();
  const bool time_mode = GetStagePlayGlobals().play_mode == kPlayModeTime;
  int penalty = 0;
  // While play is not active, no life or time is taken, but the effect, the vibration, the
  // difficulty change and the invincibility below still apply.
  if (clock.play_active != 0) {
    if (time_mode) {
      const int both = sides.playing_side_count == 2 ? 1 : 0;
      // A class outside 0 to 3 is treated as class 0. Class 0 costs 7 * 60 = 420 frames.
      const int klass = penalty_class >= 0 && penalty_class < 4 ? penalty_class : 0;
      penalty = kFramesPerSecond * kPenaltySeconds[klass][both];
      clock.time_left -= penalty;
      sides.penalty_total += penalty;
    } else {
      GetPlayerTypingStats(side).damaged = 1;
      // Started before the decrement, while the record still holds the old number of lives.
      StartLifeNotice(side);
      --record.lives;
      // The unit depends on the mode: lives here, frames in time mode.
      ++sides.penalty_total;
    }
    sides.no_damage_run = 0;
  }
  AddDifficultyPoints(kDamageDifficultyPoints);
  ++record.damage_count;
  record.damage_effect.pending = 1;
  record.damage_effect.source = attack_code;
  record.damage_effect.time_penalty = penalty;
  StartTimeNotice(1, penalty);
  SetPlayerHitVibration(side, 0.5f);
  record.invincible_frames = kInvincibleFrames;
  record.magazine = kFullMagazine;
  // The last life (or the last frame of time) is taken only where the
  // camera marks the view dangerous.
  const CameraTask* camera = GetCameraTask();
  const bool dangerous = camera != nullptr && camera->slots[camera->current_slot].view_byte == kDangerousView;
  // Without a camera the view counts as not dangerous. Example: 600 frames left and a class 2 hit
  // give 600 - 900 = -300, which is raised to 1; a side on its last life likewise goes to 0 and
  // back to 1. The notice and the penalty total keep the full penalty.
  if (!dangerous) {
    if (time_mode) {
      if (clock.time_left < 1) clock.time_left = 1;
    } else if (record.lives < 1) {
      record.lives = 1;
    }
  }
  if (time_mode) {
    platform::LogDebug("side %d takes damage (attack code %d): %d frames left", side, attack_code, clock.time_left);
  } else {
    platform::LogDebug("side %d takes damage (attack code %d): %d lives left, at frame %u", side, attack_code,
                       record.lives, static_cast<unsigned>(GlobalFrameCount));
  }
  return 1;
}

void AddPlayTime(int frames) {
  if (frames == 0) return;
  GetPlayClock().time_left += frames;
  StartTimeNotice(2, frames);
}

int AddPlayerLife(int side, int lives) {
  if (!IsSide(side) || lives <= 0) return 0;
  PlayerSideRecord& record = GetSideRecord(side);
  const int room = kMaxLives - record.lives;
  // With 8 lives and 3 offered, room is 1 and 1 is added. A record already at or above 9 gains
  // nothing and is not cut back.
  const int added = lives < room ? lives : (room > 0 ? room : 0);
  record.lives += added;
  return added;
}

void IncSideStageCounter(int side, int grade) {
  const int stage = GetStageNumber();
  if (!IsSide(side) || grade < 0 || grade >= kKillGradeCount || stage < 0 || stage >= kGradedStageCount)
    return;
  ++GetSideRecord(side).stage_grade_counters[stage][grade];
}

void RecordKillStats(int value, float distance) {
  SideGlobals& sides = GetSideGlobals();
  ++sides.kills;
  // The size of the distance is summed, so negative and positive distances cannot cancel out.
  sides.kill_distance_sum += distance < 0.0f ? -distance : distance;
  sides.kill_value_sum += value;
}

void CountItemPickup() { ++GetSideGlobals().item_pickups; }

int StartingLives() {
  if (GetCurrentScene() == kTutorialScene) return 3;
  switch (GetUserData().starting_life) {
    case 0:
      return 1;
    case 4:
      return 5;
    default:
      return 3;
  }
}

}  // namespace kwal
