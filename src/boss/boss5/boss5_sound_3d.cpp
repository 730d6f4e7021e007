/*
 * Places one sound 1200 units from a given point and keeps a task alive for a fixed time. The
 * constructor fixes the pitch toward the camera, the first Ctrl call picks the yaw and starts the
 * sound, and later calls count the lifetime down, except while paused, until the task ends itself.
 */
#include "boss/boss5/boss5_sound_3d.h"

#include <cmath>

#include "app/pause/pause_state.h"
#include "boss/boss5/boss5_sounds.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

// How far from its task the strike sounds.
constexpr float kSoundDistance = 1200.0f;

}  // namespace

Boss53DSoundCtrlTask::Boss53DSoundCtrlTask(const Vec3& at) : position(at) {
  Vec3 d{};
  KzVec3Sub(GetCameraPos(), at, &d);
  yaw = KzAtan2(d.x, d.z);
  pitch = KzAtan2(d.y, std::hypot(d.x, d.z));
  // Five seconds at either rate: 250 / 50 and 300 / 60.
  lifetime = Is50HzMode ? 250.0f : 300.0f;
  AddState(this, &Boss53DSoundCtrlTask::Ctrl, 4, "&Boss53DSoundCtrlTask::Ctrl", this);
}

void Boss53DSoundCtrlTask::Ctrl() {
  if (step == 0) {
    yaw = NextRandom() % 0xFFFF;
    // The cosine of the pitch shortens the flat part, so the offset stays kSoundDistance long at
    // any pitch.
    const float c = KzCos(static_cast<Angle16>(pitch));
    sound_position = {position.x + kSoundDistance * c * KzSin(static_cast<Angle16>(yaw)),
                      position.y + kSoundDistance * KzSin(static_cast<Angle16>(pitch)),
                      position.z + kSoundDistance * c * KzCos(static_cast<Angle16>(yaw))};
    const std::int32_t key = Boss5SoundKey("arc_kuttuki");
    PlaySeAt(key, sound_position, &handle);
    step = 1;
    return;
  }
  if (IsPaused()) return;
  lifetime -= 1.0f;
  if (lifetime < 0.0f) KillSelf();
}

Boss53DSoundCtrlTask* CreateBoss53DSound(const Vec3& at) {
  // The sound task is spawned under the running one; with none running the caller gets null.
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss53DSoundCtrlTask>(at);
}

}  // namespace kwal
