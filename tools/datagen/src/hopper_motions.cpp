#include "hopper_motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "box_figure_bones.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// 0 before `from`, 1 after `to`, eased in between.
float Progress(float t, float from, float to) {
  const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// Up and back down between `from` and `to`.
float Arc(float t, float from, float to) {
  if (t <= from || t >= to) return 0.0f;
  return std::sin(kPi * (t - from) / (to - from));
}

void Set(CreaturePose& pose, int bone, const Vec3& angles) { pose.angles[static_cast<size_t>(bone)] = angles; }

// The dodger upright, its knees bent by `crouch` (0 .. 1), leaning aside by
// `lean` (toward +x when positive) with its arms out for balance.
CreaturePose DodgerPose(float crouch, float lean, float side) {
  CreaturePose pose;
  pose.root = {side, kHipHeight - 2.0f * crouch, 0};
  Set(pose, kRoot, {0.2f * crouch, 0, -lean});
  Set(pose, kHead, {0.1f, 0, 0.6f * lean});
  Set(pose, kLeftThigh, {-0.8f * crouch, 0, 0.2f * std::max(0.0f, lean)});
  Set(pose, kRightThigh, {-0.8f * crouch, 0, 0.2f * std::min(0.0f, lean)});
  Set(pose, kLeftShin, {1.4f * crouch, 0, 0});
  Set(pose, kRightShin, {1.4f * crouch, 0, 0});
  Set(pose, kLeftUpperArm, {-0.4f, 0, 0.5f + 0.6f * std::fabs(lean)});
  Set(pose, kRightUpperArm, {-0.4f, 0, -0.5f - 0.6f * std::fabs(lean)});
  Set(pose, kLeftForearm, {-0.6f, 0, 0});
  Set(pose, kRightForearm, {-0.6f, 0, 0});
  return pose;
}

// A spring aside (+x for `toward` 1): crouch, leap out over the first half,
// land, then step back into the aim line it left.
CreaturePose Dodge(float t, float toward) {
  const float out = Progress(t, 0.08f, 0.4f) - Progress(t, 0.55f, 0.9f);
  const float crouch = std::max({Arc(t, 0.0f, 0.16f), 0.6f * Arc(t, 0.36f, 0.6f), 0.4f * Arc(t, 0.85f, 1.0f)});
  CreaturePose pose = DodgerPose(crouch, toward * 0.5f * Arc(t, 0.06f, 0.5f), toward * kDodgeReach * out);
  pose.root.y += 2.5f * Arc(t, 0.12f, 0.38f);
  return pose;
}

// The hopper crouched on all fours, its limbs spread, `height` above the
// ground it stood on, leaning by `lean`.
CreaturePose HopperPose(float height, float crouch, float lean) {
  CreaturePose pose;
  pose.root = {0, kHipHeight - 3.0f * crouch + height, 0};
  Set(pose, kRoot, {0.5f * crouch, 0, -lean});
  Set(pose, kChest, {0.2f * crouch, 0, 0});
  Set(pose, kHead, {-0.5f * crouch, 0, 0.5f * lean});
  Set(pose, kLeftThigh, {-1.1f * crouch, 0, 0.6f * crouch});
  Set(pose, kRightThigh, {-1.1f * crouch, 0, -0.6f * crouch});
  Set(pose, kLeftShin, {1.8f * crouch, 0, 0});
  Set(pose, kRightShin, {1.8f * crouch, 0, 0});
  Set(pose, kLeftUpperArm, {-0.9f, 0, 0.3f + 0.9f * crouch});
  Set(pose, kRightUpperArm, {-0.9f, 0, -0.3f - 0.9f * crouch});
  Set(pose, kLeftForearm, {-0.7f * crouch, 0, 0});
  Set(pose, kRightForearm, {-0.7f * crouch, 0, 0});
  return pose;
}

// A leap between `from` and `to` (fractions of the motion) from `start`
// height to `end` height, stretched out in the air and leaning toward the
// side it flies to; crouched before and after.
CreaturePose Leap(float t, float from, float to, float start, float end, float toward) {
  const float p = Progress(t, from, to);
  const float air = Arc(t, from, to);
  const float height = start + (end - start) * p + 4.0f * air;
  return HopperPose(height, 1.0f - 0.8f * air, toward * 0.7f * air);
}

// Thrown back by a hit, then crouched again.
CreaturePose Recoil(float t, float height) {
  const float hit = Arc(t, 0.0f, 0.4f);
  CreaturePose pose = HopperPose(height, 1.0f - 0.5f * hit, 0.0f);
  pose.angles[kRoot].x -= 0.8f * hit;
  pose.angles[kHead].x -= 0.6f * hit;
  pose.angles[kLeftUpperArm].z += 0.8f * hit;
  pose.angles[kRightUpperArm].z -= 0.8f * hit;
  return pose;
}

}  // namespace

bool HopperPoseAt(MotionKind kind, float t, CreaturePose* pose) {
  constexpr float kWall = kHopperClingHeight;
  switch (kind) {
    case MotionKind::kDodgeStop: {
      const float brake = Arc(t, 0.0f, 0.6f);
      *pose = DodgerPose(0.5f * brake, 0.0f, 0.0f);
      pose->angles[kRoot].x -= 0.3f * brake;
      return true;
    }
    case MotionKind::kDodgeLeft:
      *pose = Dodge(t, 1.0f);
      return true;
    case MotionKind::kDodgeRight:
      *pose = Dodge(t, -1.0f);
      return true;
    // The ground hop carries the body over the whole motion.
    case MotionKind::kHopperGroundHop:
      *pose = Leap(t, 0.12f, 0.85f, 0.0f, 0.0f, 0.0f);
      return true;
    // Onto the wall it springs at frame 21 and clings from frame 44.
    case MotionKind::kHopperOntoWallLeft:
      *pose = Leap(t, 0.26f, 0.55f, 0.0f, kWall, 1.0f);
      return true;
    case MotionKind::kHopperOntoWallRight:
      *pose = Leap(t, 0.26f, 0.55f, 0.0f, kWall, -1.0f);
      return true;
    // From wall to wall between frames 2 and 26.
    case MotionKind::kHopperWallToWallLeft:
      *pose = Leap(t, 0.03f, 0.33f, kWall, kWall, 1.0f);
      return true;
    case MotionKind::kHopperWallToWallRight:
      *pose = Leap(t, 0.03f, 0.33f, kWall, kWall, -1.0f);
      return true;
    case MotionKind::kHopperRecoil:
      *pose = Recoil(t, 0.0f);
      return true;
    case MotionKind::kHopperWallRecoil:
      *pose = Recoil(t, kWall);
      return true;
    // Down from the wall between frames 8 and 41, striking at frame 50.
    case MotionKind::kHopperWallLeap: {
      *pose = Leap(t, 0.1f, 0.51f, kWall, 0.0f, 0.0f);
      const float strike = Arc(t, 0.5f, 0.8f);
      pose->angles[kLeftUpperArm].x -= 1.6f * strike;
      pose->angles[kRightUpperArm].x -= 1.6f * strike;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kwal::datagen
