#include "stage/hud/shot_effects.h"

#include <algorithm>
#include <cmath>

#include "app/input/pads.h"
#include "app/models/model_banks.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/stage_meshes.h"
#include "stage/effects/effect_hooks.h"
#include "stage/pad/pad_vibration.h"
#include "stage/play/stage_play_scene.h"
#include "stage/side_flash_lights.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kShotLifeFrames = 10;
constexpr float kMuzzleScale = 0.2925f;
constexpr float kShotReach = 1.1f;
constexpr int kTutorialScene = 6;
constexpr int kRankingEntryPlayState = 14;
constexpr int kRecoilEffect = 9;
// Put flags of the recoil: in camera space, holding a ticket of channel 0,
// so no more than two live at once.
constexpr int kRecoilPutFlags = 3;
constexpr std::int32_t kRecoilVibrationFrames = 5;
constexpr float kRecoilVibration = 0.5f;

// The muzzle flash of each side: four models burning down over the shot's
// frames, a flare set along the shot's line in front of the camera.
constexpr std::int32_t kMuzzleModels[kPlaySideCount] = {336, 340};
constexpr int kMuzzleFrames = 4;
constexpr int kMuzzleAgesPerFrame = 3;

int Side(int side) { return side == 1 ? 1 : 0; }

std::int32_t MuzzleModel(int side, int age) {
  return kMuzzleModels[side] + std::clamp(age / kMuzzleAgesPerFrame, 0, kMuzzleFrames - 1);
}

// The side's muzzle model for the shot's age, in camera space, turned along
// the shot: the model's flare lies down its -z axis, and the record's angles
// (yaw negated, pitch turned half round) bring that axis onto the shot when
// the pitch is applied after the yaw.
void DrawMuzzle(int side, const SideShotEffect& shot) {
  KzPushCurrent();
  LoadCameraViewMatrix();
  KzRotateX(static_cast<Angle16>(shot.pitch));
  KzRotateY(static_cast<Angle16>(shot.yaw));
  KzRotateZ(static_cast<Angle16>(shot.roll));
  KzScale(kMuzzleScale, kMuzzleScale, kMuzzleScale);
  DrawModel(MuzzleModel(side, shot.age));
  KzPopMatrix();
}

bool HoldsLightGun(int side) {
  const PadSnapshot* pad = GetPadSnapshot(GetPlayerPad(side));
  return pad != nullptr && pad->kind == kPadKindGun;
}

}  // namespace

void FireShotAt(const Vec3& view_point, int side) {
  side = Side(side);
  PlayerSideRecord& record = GetSideRecord(side);
  const float focal = GetCameraFocalLength();
  record.aim_x = -(view_point.x * focal / view_point.z);
  record.aim_y = -(view_point.y * focal / view_point.z);
  StartShotEffect(side);
  FlashSideLight(side, view_point.z);
  SetFlashlightAim(record.aim_x, record.aim_y);
}

void StartShotEffect(int side) {
  side = Side(side);
  PlayerSideRecord& record = GetSideRecord(side);
  const int index = record.next_shot_effect >= 0 && record.next_shot_effect < kSideShotEffectCount
                        ? record.next_shot_effect
                        : 0;
  SideShotEffect& shot = record.shot_effects[index];
  const float focal = GetCameraFocalLength();
  shot.side = static_cast<std::int16_t>(side);
  shot.active = 1;
  shot.age = 0;
  shot.direction_x = record.aim_x / focal * kShotReach;
  shot.direction_y = record.aim_y / focal * kShotReach;
  shot.direction_z = -kShotReach;
  const float flat = std::sqrt(shot.direction_x * shot.direction_x + shot.direction_z * shot.direction_z);
  shot.yaw = -static_cast<int>(KzAtan2(shot.direction_x, shot.direction_z));
  shot.pitch = (static_cast<int>(KzAtan2(shot.direction_y, flat)) + 0x8000) & 0xffff;
  shot.roll = (NextRandom() * 4) & 0xfffc;
  record.next_shot_effect = static_cast<std::int16_t>((index + 1) % kSideShotEffectCount);

  if (!HoldsLightGun(side) || GetPlayState().state == kRankingEntryPlayState) return;
  if (GetCurrentScene() == kTutorialScene && GetStageMeshCount() == 0) return;
  Effects().CreateFcvEffect(kRecoilEffect, {2.0f * record.aim_x, 2.0f * record.aim_y, -2.0f}, EffectAngles{},
                            0.2f, kRecoilPutFlags);
  AddPlayerTimedVibrationSame(side, kRecoilVibrationFrames, kRecoilVibration);
}

void DrawShotEffects(int side) {
  side = Side(side);
  const bool unpaused = IsTopStateBelow(1);
  for (SideShotEffect& shot : GetSideRecord(side).shot_effects) {
    if (shot.age > kShotLifeFrames) shot.active = 0;
    if (shot.active == 0) continue;
    DrawMuzzle(side, shot);
    if (unpaused) ++shot.age;
  }
}

}  // namespace kwal
