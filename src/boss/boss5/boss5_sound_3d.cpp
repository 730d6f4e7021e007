#include "boss/boss5/boss5_sound_3d.h"

#include <algorithm>
#include <cmath>

#include "app/pause/pause_state.h"
#include "app/sound/sound_effects.h"
#include "boss/boss5/boss5_sounds.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

constexpr float kSoundDistance = 1200.0f;
constexpr std::int32_t kSilent = -10000;
constexpr std::int32_t kPanFull = 10000;

// The camera's right-hand direction, from its view matrix's first column.
Vec3 CameraRight() {
  const Matrix4& view = GetCameraViewMatrix();
  return {view.m[0][0], view.m[1][0], view.m[2][0]};
}

void ApplyToHandleSound(std::int32_t key, const PositionedSound& sound) {
  for (const SeSlot& slot : GetSeSlots(SeSet::kHandle)) {
    if (slot.key != key || slot.buffer == nullptr) continue;
    slot.buffer->SetPan(sound.pan);
    slot.buffer->SetVolume(std::max(kSilent, GetSeVolume() + sound.volume));
  }
}

}  // namespace

PositionedSound PositionSound(const Vec3& eye, const Vec3& right, const Vec3& source) {
  Vec3 d{};
  KzVec3Sub(eye, source, &d);
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  PositionedSound sound;
  const float right_length = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
  if (distance > 0.0f && right_length > 0.0f) {
    const float side = (d.x * right.x + d.y * right.y + d.z * right.z) / (distance * right_length);
    sound.pan = static_cast<std::int32_t>(std::lround(std::clamp(side, -1.0f, 1.0f) * kPanFull));
  }
  // Six decibels quieter for each doubling of the distance past the near range.
  if (distance > kPositionedSoundNear) {
    const double attenuation = 2000.0 * std::log10(distance / kPositionedSoundNear);
    sound.volume = std::max(kSilent, -static_cast<std::int32_t>(std::lround(attenuation)));
  }
  return sound;
}

Boss53DSoundCtrlTask::Boss53DSoundCtrlTask(const Vec3& at) : position(at) {
  Vec3 d{};
  KzVec3Sub(GetCameraPos(), at, &d);
  yaw = KzAtan2(d.x, d.z);
  pitch = KzAtan2(d.y, std::hypot(d.x, d.z));
  lifetime = Is50HzMode ? 250.0f : 300.0f;
  AddState(this, &Boss53DSoundCtrlTask::Ctrl, 4, "&Boss53DSoundCtrlTask::Ctrl", this);
}

void Boss53DSoundCtrlTask::Ctrl() {
  if (step == 0) {
    yaw = NextRandom() % 0xFFFF;
    const float c = KzCos(static_cast<Angle16>(pitch));
    sound_position = {position.x + kSoundDistance * c * KzSin(static_cast<Angle16>(yaw)),
                      position.y + kSoundDistance * KzSin(static_cast<Angle16>(pitch)),
                      position.z + kSoundDistance * c * KzCos(static_cast<Angle16>(yaw))};
    const std::int32_t key = Boss5SoundKey("arc_kuttuki");
    PlaySeWithHandle(key, &handle);
    ApplyToHandleSound(key, PositionSound(GetCameraPos(), CameraRight(), sound_position));
    step = 1;
    return;
  }
  if (IsPaused()) return;
  lifetime -= 1.0f;
  if (lifetime < 0.0f) KillSelf();
}

Boss53DSoundCtrlTask* CreateBoss53DSound(const Vec3& at) {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss53DSoundCtrlTask>(at);
}

}  // namespace kwal
