#pragma once
// The final drill's camera: once the script has it capture the pose it
// rests in, every move away from that pose eases back at 5 units (position
// or 16-bit angle) a frame, and the script can start a half-second sway
// around it.

#include <cstdint>
#include <optional>

namespace kwal {

struct DrillCameraPose {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int pitch = 0, yaw = 0, roll = 0;
  bool operator==(const DrillCameraPose&) const = default;
};

struct DrillCameraEaseState {
  DrillCameraPose captured;
  std::int32_t sway_left = 0;
};

// One frame on the pose `current`; the pose to set, or none. `capture`
// (1: capture now, then 2 while easing) and `sway` (set: start a sway,
// cleared here) are the script's item flags.
std::optional<DrillCameraPose> StepDrillCameraEase(DrillCameraEaseState& ease, const DrillCameraPose& current,
                                                   std::int8_t& capture, std::int8_t& sway, int fps);

// `DrillCameraEase`: the same on the live camera and items 197 and 196.
void DrillCameraEase(DrillCameraEaseState& ease, int fps);

// `DrillCameraCommand`: a glide of the live camera over `frames` to the eye
// and aim points (nothing without a camera).
void DrillCameraCommand(int frames, float eye_x, float eye_y, float eye_z, float aim_x, float aim_y,
                        float aim_z);

}  // namespace kwal
