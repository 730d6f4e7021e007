/*
 * Places smoke effects at random points off to the side of the camera's view. Each step reads the
 * camera through a replaceable source, counts up, and once the interval is over tries one random
 * point. A point that passes gets its ground height and an effect, and the count restarts.
 */
#include "world/effects/snd_smoke_task.h"

#include "enemy/enemy_entries.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"
#include "stage/time_slow.h"
#include "world/camera_point.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

constexpr float kTrackHalfWidth = 20.0f;
constexpr float kFurtherDownZ = 25.0f;

SmokeCamera LiveCamera() {
  SmokeCamera camera;
  camera.path_id = GetCameraPathProgress().path_id;
  // Without a camera task the heading stays 0, which is not sideways, so no puff appears.
  if (GetCameraTask() == nullptr) return camera;
  camera.eye = GetCameraPos();
  int pitch = 0, yaw = 0, roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  camera.heading = yaw & 0xFFFF;
  return camera;
}

SmokeCameraSource g_camera_source = nullptr;

SmokeCamera Camera() { return g_camera_source != nullptr ? g_camera_source() : LiveCamera(); }

}  // namespace

void SetSmokeCameraSource(SmokeCameraSource source) { g_camera_source = source; }

bool IsSmokeHeadingSideways(std::int32_t heading) {
  const std::int32_t h = heading & 0xFFFF;
  return (h > 8192 && h < 24576) || (h > 40961 && h < 57343);
}

Vec3 SmokePuffPoint(const Vec3& eye, std::int32_t heading, std::int32_t turn, float distance) {
  // The view looks down -z at heading 0.
  const Angle16 angle = static_cast<Angle16>(heading + turn);
  // Heading 16384, turn 0 and distance 60 give x = eye.x - 60 and z = eye.z - 25.
  return {eye.x - KzSin(angle) * distance, 0.0f, eye.z - KzCos(angle) * distance - kFurtherDownZ};
}

void CreateSndSmokeTask(const PutBody&) { SpawnTask<SndSmokeTask>(); }

void SndSmokeTask::ctrl() {
  const SmokeCamera camera = Camera();
  if (camera.path_id == kSmokeEndPath) {
    KillSelf();
    return;
  }
  if (TimeSlowGate() == 0) return;
  ++frame_counter;
  if (frame_counter < kSmokeInterval || !IsSmokeHeadingSideways(camera.heading)) return;
  const std::int32_t turn = NextRandom() % 16384 - 8192;
  const float distance = 60.0f + NextRandomFloat() * 30.0f;
  Vec3 point = SmokePuffPoint(camera.eye, camera.heading, turn, distance);
  // The counter is not reset here, so the next step that passes the checks tries a new random
  // point.
  if (point.x >= -kTrackHalfWidth && point.x <= kTrackHalfWidth) return;
  point.y = GroundHeightAt(point);
  CreateFcvEffect(kSmokeEffect, point, EffectAngles{0, 32768, 0}, 1.0f, 0);
  frame_counter = 0;
}

}  // namespace kwal
