// The moves the fifth boss's patterns share: flights to a point in a given
// time or at a given speed, braking, turning to the camera, and the ramps of
// scene light 1.
#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "boss/boss5/boss5_task.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/vector_math.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }

}  // namespace

void Boss5Task::FlyToIn(const Vec3& point, int frames) {
  const int n = std::max(1, frames);
  Vec3 d{};
  KzVec3Sub(position, point, &d);
  velocity = {d.x / static_cast<float>(n), d.y / static_cast<float>(n), d.z / static_cast<float>(n)};
  pattern_timer = n;
  flight_target = point;
}

void Boss5Task::FlyToAt(const Vec3& point, float speed) {
  Vec3 d{};
  KzVec3Sub(position, point, &d);
  const float length = KzVec3Length(d);
  const float s = speed / FrameFactor();
  velocity = length > 0.0f ? Vec3{d.x / length * s, d.y / length * s, d.z / length * s} : Vec3{};
  flight_target = point;
  flight_last_distance = length + 4.0f / FrameFactor();
}

// The flight at a speed ends in the first frame that brings the boss no
// nearer than the previous frame by 2 units.
bool Boss5Task::FlightOver() {
  const float distance = KzVec3Distance(position, flight_target);
  const bool over = distance >= flight_last_distance - 2.0f / FrameFactor();
  flight_last_distance = distance;
  return over;
}

void Boss5Task::TurnToward(const Vec3& point, std::int32_t step, bool with_pitch) {
  Vec3 d{};
  KzVec3Sub(position, point, &d);
  angle_y = TurnAngleToward(angle_y, KzAtan2(d.x, d.z), step);
  if (with_pitch) {
    const std::int32_t pitch = -static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)));
    angle_x = TurnAngleToward(angle_x, pitch & 0xFFFF, step);
  }
}

void Boss5Task::FaceCamera(bool with_pitch) {
  Vec3 d{};
  KzVec3Sub(position, GetCameraPos(), &d);
  angle_y = KzAtan2(d.x, d.z);
  if (with_pitch) angle_x = (-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))) & 0xFFFF;
}

// Velocity x 0.9 each frame; true once no component is above 0.01, with the
// boss stopped.
bool Boss5Task::BrakeVelocity() {
  const float k = 0.9f * FrameFactor();
  velocity = {velocity.x * k, velocity.y * k, velocity.z * k};
  if (std::fabs(velocity.x) > 0.01f || std::fabs(velocity.y) > 0.01f || std::fabs(velocity.z) > 0.01f)
    return false;
  velocity = Vec3{};
  return true;
}

void Boss5Task::ApplyLight1() {
  SetLightAmbient(1, light1_ambient[0], light1_ambient[1], light1_ambient[2]);
  SetLightDiffuse(1, light1_diffuse[0], light1_diffuse[1], light1_diffuse[2]);
  ApplySceneLight(1);
}

void Boss5Task::StartLight1Ramp(const std::array<float, 3>& ambient, const std::array<float, 3>& diffuse,
                                int frames) {
  const float n = static_cast<float>(std::max(1, frames));
  for (std::size_t i = 0; i < 3; ++i) {
    light1_ambient_delta[i] = (ambient[i] - light1_ambient[i]) / n;
    light1_diffuse_delta[i] = (diffuse[i] - light1_diffuse[i]) / n;
  }
}

void Boss5Task::StepLight1Ramp() {
  if (!Boss5AtLevel0()) return;
  for (std::size_t i = 0; i < 3; ++i) {
    light1_ambient[i] += light1_ambient_delta[i];
    light1_diffuse[i] += light1_diffuse_delta[i];
  }
}

}  // namespace kwal
