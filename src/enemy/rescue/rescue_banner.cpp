// The rescue's banner: it holds the game for its frames, then a marker
// blinks over the guards that can still execute the hostage while their
// danger lights pulse red.
#include "app/pause/game_state_stack.h"
#include "app/shell/region_language.h"
#include "engine/task_state.h"
#include "enemy/enemy_task.h"
#include "enemy/rescue/rescue_task.h"
#include "render2d/sprite_put.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

constexpr std::uint16_t kTopLeft = 5;
constexpr std::uint16_t kCentre = 10;
constexpr float kDepth = 0.0001f;
constexpr std::int32_t kBannerSprite = 178;
constexpr std::int32_t kMarkerSprite = 173;
constexpr std::int32_t kStretchFrames = 15;
constexpr std::int32_t kMarkerBlink = 20;
constexpr std::int32_t kMarkerShown = 15;
constexpr float kMarkerLift = 64.0f;
constexpr int kLitLights = 6;

std::int32_t g_marker_counter = 0;

// Language code 1 swaps sprites every two counts: counts 1 and 2 give pair 0, counts 5 to 10 give
// sprites 181 to 183, and from count 15 the finished banner stays.
void PutBanner(std::int32_t counter) {
  if (GetLanguageCode() == 1) {
    const std::int32_t pair = (counter - 1) / 2;
    if (pair == 0) {
      PutSprite(0, kTopLeft, 179, 152, 232, kDepth, 1.0f, 1.0f, 1.0f);
    } else if (pair == 1) {
      PutSprite(0, kTopLeft, 180, 160, 232, kDepth, 1.0f, 1.0f, 1.0f);
    } else if (pair >= 2 && pair <= 4) {
      PutSprite(0, kTopLeft, 179 + pair, 184, 224, kDepth, 1.0f, 1.0f, 1.0f);
    } else if (pair == 5 || pair == 6) {
      PutSprite(0, kTopLeft, 179 + pair, 184, 216, kDepth, 1.0f, 1.0f, 1.0f);
    } else {
      PutSprite(0, kTopLeft, kBannerSprite, 184, 208, kDepth, 1.0f, 1.0f, 1.0f);
    }
    return;
  }
  // Elsewhere one banner grows from the screen's centre: at count 5 the factor is 5/15, a third.
  // From 15 on it is put by its top left corner.
  if (counter < kStretchFrames) {
    PutSprite(0, kCentre, kBannerSprite, 320, 240, kDepth, 1.0f,
              static_cast<float>(counter) / static_cast<float>(kStretchFrames), 1.0f);
  } else {
    PutSprite(0, kTopLeft, kBannerSprite, 184, 208, kDepth, 1.0f, 1.0f, 1.0f);
  }
}

}  // namespace

std::int32_t& RescueMarkerCounter() { return g_marker_counter; }

void RescueTask::UpdateMarker() {
  const float focal = GetCameraFocalLength();
  float sum_x = 0.0f;
  float sum_y = 0.0f;
  int count = 0;
  for (const RescueGuard& guard : guards) {
    const EnemyTask* enemy = guard.enemy.Get();
    // CheckEnemy sets a guard's execution motion to -1 once he has executed or been sent off, so
    // such guards no longer pull the marker.
    if (enemy == nullptr || enemy->IsDead() || guard.execution_motion < 0 || guard.reaction_script < 0) continue;
    const Vec3 view = CameraViewPoint(enemy->BoneWorldPosition(4));
    // Points in front of the camera have negative z. Skipping the rest also keeps the divisions
    // below from meeting zero. With focal length 500, x 1 and z -10, the screen x is 320 + 50 =
    // 370.
    if (view.z >= 0.0f) continue;
    sum_x += 320.0f - focal * view.x / view.z;
    sum_y += 240.0f + focal * view.y / view.z;
    ++count;
  }
  // With no guard to mark, the marker falls back to the screen's centre, lifted to y 240 - 64 =
  // 176.
  marker_x = count > 0 ? sum_x / static_cast<float>(count) : 320.0f;
  marker_y = (count > 0 ? sum_y / static_cast<float>(count) : 240.0f) - kMarkerLift;
}

void RescueTask::DispRescue() {
  if (IsTopStateBelow(2)) {
    if ((rescue_flags & kRescueEnd) != 0) {
      RemoveState(this);
      return;
    }
    // The old count is tested, and the banner is still drawn in the frame that switches over. The
    // marker's place is worked out once here, so it does not follow guards who move later.
    if (banner_counter++ >= kRescueBannerFrames) {
      UpdateMarker();
      SetState(this, &RescueTask::DispMarker, this);
    }
  }
  PutBanner(banner_counter);
}

void RescueTask::DispMarker() {
  if (IsTopStateBelow(2)) {
    if ((rescue_flags & kRescueEnd) != 0) {
      RemoveState(this);
      return;
    }
    if (g_marker_counter++ >= kRescueBannerFrames) {
      // Takes back the game state that StartDisplayMode pushed for the banner.
      PopGameState();
      RemoveState(this);
      return;
    }
  }
  // The marker shows for remainders 0 to 14 and hides for 15 to 19, a quarter of each cycle.
  if (g_marker_counter % kMarkerBlink < kMarkerShown) {
    PutSprite(0, kCentre, kMarkerSprite, marker_x, marker_y, kDepth, 1.0f, 1.0f, 1.0f);
  }
}

// A parabola over the marker's frames: 1 at the start, 0 halfway, 1 again at the end, so the
// lights leave and rejoin their normal level without a jump.
float DangerLightScale(std::int32_t t) {
  const float k = 2.0f * static_cast<float>(t) / static_cast<float>(kRescueBannerFrames) - 1.0f;
  return k * k;
}

DangerLightTask::DangerLightTask(std::int32_t mode) {
  if (mode == 0) {
    AddState(this, &DangerLightTask::DangerPushLight, 4, "&DangerLightTask::DangerPushLight", this);
  } else {
    AddState(this, &DangerLightTask::DangerPopLight, 4, "&DangerLightTask::DangerPopLight", this);
  }
}

void DangerLightTask::DangerPushLight() {
  const std::int32_t t = g_marker_counter;
  if (t >= kRescueBannerFrames) {
    KillSelf();
    return;
  }
  // Before the marker's first count the lights stay as they are.
  if (t <= 0) return;
  BackupSceneLights();
  const float k = DangerLightScale(t);
  for (int i = 0; i < kLitLights; ++i) {
    if (!GetLightEnabledFlag(i)) continue;
    const float* ambient = GetLightAmbient(i);
    const float* diffuse = GetLightDiffuse(i);
    // Light 0 moves toward full red as the others go dark: with ambient red 0.4 and k 0.5 it gets
    // 1 - 0.5 * 0.6 = 0.7.
    const float red = i == 0 ? 1.0f - k * (1.0f - ambient[0]) : k * ambient[0];
    SetLightAmbient(i, red, k * ambient[1], k * ambient[2]);
    SetLightDiffuse(i, diffuse[0] * k, diffuse[1] * k, diffuse[2] * k);
  }
  ApplySceneLights();
}

void DangerLightTask::DangerPopLight() {
  const std::int32_t t = g_marker_counter;
  if (t >= kRescueBannerFrames) {
    KillSelf();
    return;
  }
  // The same condition as in DangerPushLight, so lights are restored only at counts for which a
  // backup is made.
  if (t > 0) {
    RestoreSceneLights();
    ApplySceneLights();
  }
}

}  // namespace kwal
