/*
 * Holds the camera to a captured pose by working out one corrective pose a frame. DrillCameraEase
 * reads the live camera and two script item flags, passes them to StepDrillCameraEase and writes
 * back the pose it returns, if there is one. The step function touches no globals, but it changes
 * the flags through references and keeps the captured pose and sway countdown in the caller's
 * state. DrillCameraCommand is separate and hands a glide to the camera task.
 */
#include "modes/drill/drill_camera_ease.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/log.h"
#include "stage/camera/camera_glide.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr float kEaseStep = 5.0f;
constexpr float kWithinReach = 9.0f;
constexpr int kCaptureItem = 197;
constexpr int kSwayItem = 196;

float AngleSine(int angle) {
  return std::sin(static_cast<float>(angle & 0xFFFF) * 2.0f * std::numbers::pi_v<float> / 65536.0f);
}

// A step of 5 toward the goal while more than 9 away; `reached` stays true
// only when every value is within reach.
float Toward(float value, float goal, bool& reached) {
  // A step of 5 cannot overshoot, as it is taken only when the gap exceeds 9. A value within reach
  // holds still until the others catch up.
  const float gap = goal - value;
  if (std::fabs(gap) <= kWithinReach) return value;
  reached = false;
  return value + (gap > 0.0f ? kEaseStep : -kEaseStep);
}

// Angles ease the short way round the 16-bit circle.
int TowardAngle(int value, int goal, bool& reached) {
  // Cutting the difference to 16 signed bits picks the direction: from 65530 to 10 the gap is +16,
  // not -65520. The result is not wrapped, so it may pass 65535.
  const int gap = static_cast<std::int16_t>(static_cast<std::uint16_t>(goal - value));
  if (std::abs(gap) <= static_cast<int>(kWithinReach)) return value;
  reached = false;
  return value + (gap > 0 ? static_cast<int>(kEaseStep) : -static_cast<int>(kEaseStep));
}

}  // namespace

std::optional<DrillCameraPose> StepDrillCameraEase(DrillCameraEaseState& ease, const DrillCameraPose& current,
                                                   std::int8_t& capture, std::int8_t& sway, int fps) {
  // Capture runs on into the steps below, so a sway requested in the same frame starts at once
  // around the new pose.
  if (capture == 1) {
    ease.captured = current;
    ease.sway_left = 0;
    capture = 2;
  }
  if (capture != 2) return std::nullopt;
  // At least 1, because it is also the divisor of the sway's strength.
  const int half_second = std::max(1, fps / 2);
  if (sway != 0) {
    sway = 0;
    ease.sway_left = half_second;
  }
  if (ease.sway_left > 0) {
    const int k = ease.sway_left--;
    // The last frame returns the captured pose exactly, leaving no offset for the easing to
    // remove.
    if (ease.sway_left == 0) return ease.captured;
    DrillCameraPose swayed = ease.captured;
    // Only x swings, a little under 34 degrees of phase a frame, with a strength that fades
    // evenly: at 60 frames a second the first offset is at most 29 * 24 / 30 = 23.2 units.
    swayed.x +=
        AngleSine((k - 1) * 6144) * static_cast<float>((k - 1) * 24) / static_cast<float>(half_second);
    return swayed;
  }
  if (current == ease.captured) return std::nullopt;
  bool reached = true;
  DrillCameraPose next;
  next.x = Toward(current.x, ease.captured.x, reached);
  next.y = Toward(current.y, ease.captured.y, reached);
  next.z = Toward(current.z, ease.captured.z, reached);
  next.pitch = TowardAngle(current.pitch, ease.captured.pitch, reached);
  next.yaw = TowardAngle(current.yaw, ease.captured.yaw, reached);
  next.roll = TowardAngle(current.roll, ease.captured.roll, reached);
  // Once all six values are within reach they snap together, which makes the equality test above
  // hold next frame if nothing else moves the camera.
  return reached ? ease.captured : next;
}

void DrillCameraEase(DrillCameraEaseState& ease, int fps) {
  if (GetCameraTask() == nullptr) return;
  DrillCameraPose current;
  const Vec3 position = GetCameraPos();
  current.x = position.x;
  current.y = position.y;
  current.z = position.z;
  GetCameraAngles(&current.pitch, &current.yaw, &current.roll);
  auto& items = GetEventItemFlags();
  std::int8_t& capture = items[static_cast<std::size_t>(kCaptureItem)];
  std::int8_t& sway = items[static_cast<std::size_t>(kSwayItem)];
  // Both messages must come before the step, which changes the flags they test.
  if (capture == 1) platform::LogDebug("drill mode: camera pose captured");
  if (capture == 2 && sway != 0) platform::LogDebug("drill mode: camera sway");
  const std::optional<DrillCameraPose> next = StepDrillCameraEase(ease, current, capture, sway, fps);
  if (!next) return;
  SetCameraPos(Vec3{next->x, next->y, next->z});
  SetCameraAngles(next->pitch, next->yaw, next->roll);
}

void DrillCameraCommand(int frames, float eye_x, float eye_y, float eye_z, float aim_x, float aim_y,
                        float aim_z) {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return;
  RetargetOrPushGlide(*camera, frames, Vec3{eye_x, eye_y, eye_z}, Vec3{aim_x, aim_y, aim_z});
}

}  // namespace kwal
