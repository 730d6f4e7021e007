#include "rescue_motions.h"

#include <cmath>
#include <numbers>

#include "box_figure_bones.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Down on both knees, the shins flat behind, the hands on its head; it
// trembles and now and then looks up.
CreaturePose KneelPose(float t) {
  CreaturePose pose;
  const float tremble = 0.03f * std::sin(12.0f * kPi * t);
  pose.root = {0.0f, 6.0f, 0.0f};
  pose.angles[kRoot] = {0.1f, 0.0f, 0.0f};
  pose.angles[kChest] = {0.15f + tremble, 0.0f, 0.0f};
  pose.angles[kHead] = {0.35f - 0.25f * std::fmax(0.0f, std::sin(2.0f * kPi * t)), 0.0f, tremble};
  pose.angles[kLeftThigh] = {-0.1f, 0.0f, 0.05f};
  pose.angles[kRightThigh] = {-0.1f, 0.0f, -0.05f};
  pose.angles[kLeftShin] = {1.6f, 0.0f, 0.0f};
  pose.angles[kRightShin] = {1.6f, 0.0f, 0.0f};
  // The elbows out to the sides, the forearms folded up to the head.
  pose.angles[kLeftUpperArm] = {-0.3f, 0.0f, 1.45f};
  pose.angles[kRightUpperArm] = {-0.3f, 0.0f, -1.45f};
  pose.angles[kLeftForearm] = {0.0f, 0.0f, 2.3f};
  pose.angles[kRightForearm] = {0.0f, 0.0f, -2.3f};
  return pose;
}

// Feet apart, the right arm held straight out at the hostage, the left
// steadying it; the aim wavers a little.
CreaturePose ExecutionPose(float t) {
  CreaturePose pose;
  const float waver = std::sin(2.0f * kPi * t);
  pose.root = {0.0f, kHipHeight - 0.2f, 0.0f};
  pose.angles[kChest] = {0.05f, -0.15f, 0.0f};
  pose.angles[kHead] = {0.15f, -0.1f, 0.0f};
  pose.angles[kRightUpperArm] = {-1.55f + 0.04f * waver, 0.0f, -0.05f};
  pose.angles[kRightForearm] = {0.0f, 0.0f, 0.0f};
  pose.angles[kLeftUpperArm] = {-1.2f + 0.04f * waver, 0.0f, -0.45f};
  pose.angles[kLeftForearm] = {-0.3f, 0.0f, 0.0f};
  pose.angles[kLeftThigh] = {-0.15f, 0.0f, 0.15f};
  pose.angles[kRightThigh] = {0.15f, 0.0f, -0.15f};
  return pose;
}

// Both hands high over the head, the head bowed, shaking.
CreaturePose SurrenderPose(float t) {
  CreaturePose pose;
  const float shake = 0.05f * std::sin(8.0f * kPi * t);
  pose.root = {0.0f, kHipHeight, 0.0f};
  pose.angles[kHead] = {0.4f, 0.0f, 0.0f};
  pose.angles[kLeftUpperArm] = {-2.9f + shake, 0.0f, 0.35f};
  pose.angles[kRightUpperArm] = {-2.9f - shake, 0.0f, -0.35f};
  pose.angles[kLeftForearm] = {-0.3f, 0.0f, 0.0f};
  pose.angles[kRightForearm] = {-0.3f, 0.0f, 0.0f};
  return pose;
}

}  // namespace

bool RescuePoseAt(MotionKind kind, float t, CreaturePose* pose) {
  switch (kind) {
    case MotionKind::kHostageKneel:
      *pose = KneelPose(t);
      return true;
    case MotionKind::kExecution:
      *pose = ExecutionPose(t);
      return true;
    case MotionKind::kSurrender:
      *pose = SurrenderPose(t);
      return true;
    default:
      return false;
  }
}

}  // namespace kwal::datagen
