#include "look_motions.h"

#include <cmath>
#include <numbers>

#include "box_figure_bones.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Upright, breathing: the frame every standing look starts from.
CreaturePose Standing(float s) {
  CreaturePose pose;
  pose.root = {0.0f, kHipHeight + 0.05f * s, 0.0f};
  pose.angles[kLeftUpperArm] = {0.05f * s, 0.0f, 0.15f};
  pose.angles[kRightUpperArm] = {-0.05f * s, 0.0f, -0.15f};
  return pose;
}

void Arms(CreaturePose& pose, Vec3 left, Vec3 left_fore, Vec3 right, Vec3 right_fore) {
  pose.angles[kLeftUpperArm] = left;
  pose.angles[kLeftForearm] = left_fore;
  pose.angles[kRightUpperArm] = right;
  pose.angles[kRightForearm] = right_fore;
}

// Both arms straight up over the head, swaying together.
CreaturePose ArmsUp(float s) {
  CreaturePose pose = Standing(s);
  pose.angles[kHead] = {-0.3f, 0.0f, 0.0f};
  Arms(pose, {-3.0f, 0.0f, 0.25f + 0.1f * s}, {-0.1f, 0.0f, 0.0f}, {-3.0f, 0.0f, -0.25f + 0.1f * s},
       {-0.1f, 0.0f, 0.0f});
  return pose;
}

// Squatting low, the arms round the knees.
CreaturePose Crouch(float s) {
  CreaturePose pose;
  pose.root = {0.0f, kHipHeight - 4.5f + 0.1f * s, 0.0f};
  pose.angles[kRoot] = {0.5f, 0.0f, 0.0f};
  pose.angles[kHead] = {-0.4f, 0.1f * s, 0.0f};
  pose.angles[kLeftThigh] = {-1.6f, 0.0f, 0.2f};
  pose.angles[kRightThigh] = {-1.6f, 0.0f, -0.2f};
  pose.angles[kLeftShin] = {2.2f, 0.0f, 0.0f};
  pose.angles[kRightShin] = {2.2f, 0.0f, 0.0f};
  Arms(pose, {-1.0f, 0.0f, 0.3f}, {-0.6f, 0.0f, 0.0f}, {-1.0f, 0.0f, -0.3f}, {-0.6f, 0.0f, 0.0f});
  return pose;
}

// The right arm raised to the side, its hand waving from side to side.
CreaturePose Wave(float s2) {
  CreaturePose pose = Standing(0.0f);
  pose.angles[kHead] = {0.0f, -0.2f, 0.0f};
  Arms(pose, {0.0f, 0.0f, 0.15f}, {0.0f, 0.0f, 0.0f}, {-0.2f, 0.0f, -2.2f}, {0.0f, 0.0f, -0.9f - 0.6f * s2});
  return pose;
}

// Leaning far over to its left, the arms hanging loose with the lean.
CreaturePose Lean(float s) {
  CreaturePose pose = Standing(s);
  pose.angles[kRoot] = {0.0f, 0.0f, 0.45f + 0.05f * s};
  pose.angles[kChest] = {0.0f, 0.0f, 0.2f};
  pose.angles[kHead] = {0.0f, 0.0f, 0.35f};
  pose.angles[kLeftThigh] = {0.0f, 0.0f, -0.45f};
  pose.angles[kRightThigh] = {0.0f, 0.0f, -0.45f};
  Arms(pose, {0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.6f}, {0.0f, 0.0f, 0.0f});
  return pose;
}

// Turned side on, looking away over its right shoulder, the arms at its
// sides.
CreaturePose HeadTurned(float s) {
  CreaturePose pose = Standing(s);
  pose.angles[kRoot] = {0.0f, -1.0f, 0.0f};
  pose.angles[kChest] = {0.0f, -0.35f, 0.0f};
  pose.angles[kHead] = {0.1f, -0.9f + 0.08f * s, 0.0f};
  return pose;
}

// The arms spread straight out to the sides.
CreaturePose ArmsWide(float s) {
  CreaturePose pose = Standing(s);
  pose.angles[kHead] = {0.05f, 0.15f * s, 0.0f};
  Arms(pose, {0.0f, 0.0f, 1.5f + 0.1f * s}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.5f - 0.1f * s},
       {0.0f, 0.0f, 0.0f});
  return pose;
}

// Bent double at the waist, the arms dangling to the ground.
CreaturePose Hunched(float s) {
  CreaturePose pose = Standing(0.0f);
  pose.angles[kRoot] = {1.1f + 0.05f * s, 0.0f, 0.0f};
  pose.angles[kHead] = {-0.6f, 0.0f, 0.0f};
  pose.angles[kLeftThigh] = {-1.0f, 0.0f, 0.05f};
  pose.angles[kRightThigh] = {-1.0f, 0.0f, -0.05f};
  Arms(pose, {-1.1f + 0.15f * s, 0.0f, 0.1f}, {0.0f, 0.0f, 0.0f}, {-1.1f - 0.15f * s, 0.0f, -0.1f},
       {0.0f, 0.0f, 0.0f});
  return pose;
}

// The right arm pointing straight ahead, the left hand on the hip.
CreaturePose Point(float s) {
  CreaturePose pose = Standing(s);
  pose.angles[kChest] = {0.0f, 0.3f, 0.0f};
  pose.angles[kHead] = {0.0f, -0.2f, 0.0f};
  Arms(pose, {-0.2f, 0.0f, 0.7f}, {-1.6f, 0.0f, 0.0f}, {-1.55f + 0.05f * s, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  return pose;
}

// Down on the right knee, the left foot planted, the left forearm on the
// left knee.
CreaturePose Kneel(float s) {
  CreaturePose pose;
  pose.root = {0.0f, kHipHeight - 3.8f + 0.05f * s, 0.0f};
  pose.angles[kHead] = {0.25f, 0.0f, 0.0f};
  pose.angles[kLeftThigh] = {-1.5f, 0.0f, 0.0f};
  pose.angles[kLeftShin] = {1.5f, 0.0f, 0.0f};
  pose.angles[kRightThigh] = {0.1f, 0.0f, 0.0f};
  pose.angles[kRightShin] = {1.6f, 0.0f, 0.0f};
  Arms(pose, {-0.9f, 0.0f, 0.2f}, {-0.4f, 0.0f, 0.0f}, {0.05f * s, 0.0f, -0.15f}, {0.0f, 0.0f, 0.0f});
  return pose;
}

// The elbows out, the forearms up beside the head, the hands open.
CreaturePose HandsUp(float s) {
  CreaturePose pose = Standing(s);
  pose.angles[kHead] = {0.15f, 0.0f, 0.08f * s};
  Arms(pose, {0.0f, 0.0f, 1.4f}, {0.0f, 0.0f, 1.5f + 0.1f * s}, {0.0f, 0.0f, -1.4f},
       {0.0f, 0.0f, -1.5f - 0.1f * s});
  return pose;
}

// Head down, leaning into a charge, the arms swept back and the legs running
// on the spot (the game moves the body).
CreaturePose Charge(float cycle) {
  const float s = std::sin(cycle);
  CreaturePose pose;
  pose.root = {0.0f, kHipHeight - 0.5f + 0.3f * std::fabs(std::sin(2.0f * cycle)), 0.0f};
  pose.angles[kRoot] = {0.7f, 0.0f, 0.0f};
  pose.angles[kHead] = {0.3f, 0.0f, 0.0f};
  pose.angles[kLeftThigh] = {-0.7f - 0.6f * s, 0.0f, 0.0f};
  pose.angles[kRightThigh] = {-0.7f + 0.6f * s, 0.0f, 0.0f};
  pose.angles[kLeftShin] = {0.6f + 0.5f * s, 0.0f, 0.0f};
  pose.angles[kRightShin] = {0.6f - 0.5f * s, 0.0f, 0.0f};
  Arms(pose, {0.9f, 0.0f, 0.3f}, {0.0f, 0.0f, 0.0f}, {0.9f, 0.0f, -0.3f}, {0.0f, 0.0f, 0.0f});
  return pose;
}

// Marching on the spot: the knees lifted high by turns, the arms swinging.
CreaturePose March(float cycle) {
  const float s = std::sin(cycle);
  CreaturePose pose = Standing(0.0f);
  pose.root.y = kHipHeight + 0.3f * std::fabs(s);
  pose.angles[kLeftThigh] = {-1.3f * std::fmax(0.0f, s), 0.0f, 0.0f};
  pose.angles[kRightThigh] = {-1.3f * std::fmax(0.0f, -s), 0.0f, 0.0f};
  pose.angles[kLeftShin] = {1.4f * std::fmax(0.0f, s), 0.0f, 0.0f};
  pose.angles[kRightShin] = {1.4f * std::fmax(0.0f, -s), 0.0f, 0.0f};
  Arms(pose, {0.9f * s, 0.0f, 0.15f}, {-0.8f, 0.0f, 0.0f}, {-0.9f * s, 0.0f, -0.15f}, {-0.8f, 0.0f, 0.0f});
  return pose;
}

}  // namespace

bool LookPoseAt(MotionKind kind, float t, CreaturePose* pose) {
  const float cycle = 2.0f * kPi * t;
  const float s = std::sin(cycle);
  switch (kind) {
    case MotionKind::kLookArmsUp:
      *pose = ArmsUp(s);
      return true;
    case MotionKind::kLookCrouch:
      *pose = Crouch(s);
      return true;
    case MotionKind::kLookWave:
      *pose = Wave(std::sin(4.0f * cycle));
      return true;
    case MotionKind::kLookLean:
      *pose = Lean(s);
      return true;
    case MotionKind::kLookHeadTurned:
      *pose = HeadTurned(s);
      return true;
    case MotionKind::kLookArmsWide:
      *pose = ArmsWide(s);
      return true;
    case MotionKind::kLookHunched:
      *pose = Hunched(s);
      return true;
    case MotionKind::kLookPoint:
      *pose = Point(s);
      return true;
    case MotionKind::kLookKneel:
      *pose = Kneel(s);
      return true;
    case MotionKind::kLookHandsUp:
      *pose = HandsUp(s);
      return true;
    case MotionKind::kLookCharge:
      *pose = Charge(2.0f * cycle);
      return true;
    case MotionKind::kLookMarch:
      *pose = March(2.0f * cycle);
      return true;
    default:
      return false;
  }
}

}  // namespace kwal::datagen
