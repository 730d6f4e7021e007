#include "creature_motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "creature_figures.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The bones the creatures' motions move (the box-figure's numbers).
enum Bone : int {
  kRoot = 0,
  kNeck = 1,
  kHead = 4,
  kLeftUpper = 7,  // the lizard's front leg, the bird's inner wing
  kLeftLower = 8,  // the lizard's lower front leg, the bird's outer wing
  kLeftTip = 10,   // the lizard's front foot, the bird's wing tip
  kRightUpper = 13,
  kRightLower = 14,
  kRightTip = 16,
  kTail = 17,  // the lizard's hips and tail, the bird's tail
  kLeftThigh = 19,
  kLeftShin = 20,
  kRightThigh = 24,
  kRightShin = 25,
};

// A left limb's angles, and its mirror on the right: the limbs reach out to
// either side, so turns about y and z change sign.
void Limb(CreaturePose& pose, int left, int right, const Vec3& angles) {
  pose.angles[static_cast<size_t>(left)] = angles;
  pose.angles[static_cast<size_t>(right)] = {angles.x, -angles.y, -angles.z};
}

// ----- The lizard-like runner --------------------------------------------------

// One leg of the sprawling trot at its phase: swung forward and back, lifted
// as it comes forward.
Vec3 LegSwing(float phase) { return {0.0f, 0.55f * std::sin(phase), 0.3f * std::max(0.0f, std::cos(phase))}; }

CreaturePose LizardPose(MotionKind kind, float t) {
  CreaturePose pose;
  pose.root = {0.0f, kLizardRootHeight, 0.0f};
  const float cycle = 2.0f * kPi * t;
  switch (kind) {
    case MotionKind::kCrawlerRun: {
      const float s = std::sin(cycle);
      pose.angles[kRoot] = {0.0f, 0.22f * s, 0.0f};
      pose.angles[kNeck] = {0.0f, -0.18f * s, 0.0f};
      pose.angles[kHead] = {-0.05f, -0.1f * s, 0.0f};
      pose.angles[kTail] = {0.0f, -0.3f * s, 0.0f};
      // Diagonal pairs: the left front with the right hind.
      pose.angles[kLeftUpper] = LegSwing(cycle);
      const Vec3 right_front = LegSwing(cycle + kPi);
      pose.angles[kRightUpper] = {right_front.x, -right_front.y, -right_front.z};
      pose.angles[kLeftThigh] = LegSwing(cycle + kPi);
      const Vec3 right_hind = LegSwing(cycle);
      pose.angles[kRightThigh] = {right_hind.x, -right_hind.y, -right_hind.z};
      return pose;
    }
    case MotionKind::kCrawlerLeap: {
      // Stretched out, nose up, the legs swept back.
      const float reach = std::min(1.0f, 2.0f * t);
      pose.angles[kRoot] = {-0.25f * reach, 0.0f, 0.0f};
      pose.angles[kNeck] = {-0.3f * reach, 0.0f, 0.0f};
      pose.angles[kTail] = {0.25f * reach, 0.0f, 0.0f};
      Limb(pose, kLeftUpper, kRightUpper, {0.0f, -0.7f * reach, 0.4f * reach});
      Limb(pose, kLeftThigh, kRightThigh, {0.0f, 0.9f * reach, 0.2f * reach});
      return pose;
    }
    case MotionKind::kCrawlerBite: {
      const float snap = std::sin(6.0f * kPi * t);
      pose.angles[kRoot] = {-0.3f, 0.0f, 0.0f};
      pose.angles[kNeck] = {-0.3f + 0.35f * snap, 0.0f, 0.0f};
      pose.angles[kHead] = {0.3f * snap, 0.0f, 0.0f};
      Limb(pose, kLeftUpper, kRightUpper, {0.0f, -0.6f, 0.7f});
      Limb(pose, kLeftLower, kRightLower, {0.0f, 0.0f, 0.6f});
      return pose;
    }
    case MotionKind::kCrawlerDeath:
    default: {
      // Rolls over onto its back, the legs twitching less and less.
      const float roll = std::min(1.0f, 2.5f * t);
      const float twitch = 0.4f * std::sin(20.0f * t) * (1.0f - t);
      pose.angles[kRoot] = {0.0f, 0.0f, kPi * roll};
      pose.angles[kNeck] = {0.2f * roll, 0.0f, 0.0f};
      Limb(pose, kLeftUpper, kRightUpper, {0.0f, twitch, 0.3f});
      Limb(pose, kLeftThigh, kRightThigh, {0.0f, -twitch, 0.3f});
      return pose;
    }
  }
}

// ----- The large bird ---------------------------------------------------------------

// The wings at a beat: the inner part, then the outer and the tip a little
// behind it.
void Wings(CreaturePose& pose, float beat, float depth) {
  Limb(pose, kLeftUpper, kRightUpper, {0.0f, 0.0f, depth * std::sin(beat)});
  Limb(pose, kLeftLower, kRightLower, {0.0f, 0.0f, 0.45f * depth * std::sin(beat - 0.7f)});
  Limb(pose, kLeftTip, kRightTip, {0.0f, 0.0f, 0.3f * depth * std::sin(beat - 1.2f)});
}

void TuckLegs(CreaturePose& pose, float angle) {
  pose.angles[kLeftThigh] = {angle, 0.0f, 0.0f};
  pose.angles[kRightThigh] = {angle, 0.0f, 0.0f};
}

void FoldWings(CreaturePose& pose) {
  Limb(pose, kLeftUpper, kRightUpper, {0.0f, 1.45f, -0.25f});
  Limb(pose, kLeftLower, kRightLower, {0.0f, -2.9f, 0.0f});
  Limb(pose, kLeftTip, kRightTip, {0.0f, 2.8f, 0.0f});
}

CreaturePose BirdPose(MotionKind kind, float t) {
  CreaturePose pose;
  pose.root = {0.0f, kBirdRootHeight, 0.0f};
  const float cycle = 2.0f * kPi * t;
  switch (kind) {
    case MotionKind::kBirdPerch: {
      FoldWings(pose);
      pose.angles[kRoot] = {-0.15f, 0.0f, 0.0f};
      pose.angles[kNeck] = {-0.1f + 0.05f * std::sin(cycle), 0.25f * std::sin(cycle), 0.0f};
      pose.angles[kTail] = {0.35f, 0.0f, 0.0f};
      return pose;
    }
    case MotionKind::kBirdCall: {
      const float raise = std::sin(kPi * t);
      Limb(pose, kLeftUpper, kRightUpper,
           {0.0f, 1.45f * (1.0f - raise), 0.6f * raise * std::sin(2.0f * cycle)});
      Limb(pose, kLeftLower, kRightLower, {0.0f, -2.9f * (1.0f - raise), 0.0f});
      Limb(pose, kLeftTip, kRightTip, {0.0f, 2.8f * (1.0f - raise), 0.0f});
      pose.angles[kRoot] = {-0.15f, 0.0f, 0.0f};
      pose.angles[kNeck] = {-0.5f * raise, 0.0f, 0.0f};
      pose.angles[kTail] = {0.35f, 0.0f, 0.0f};
      return pose;
    }
    case MotionKind::kBirdTakeOff:
      Wings(pose, 2.0f * cycle, 1.1f);
      TuckLegs(pose, 0.3f + 0.6f * t);
      pose.angles[kNeck] = {-0.2f, 0.0f, 0.0f};
      return pose;
    case MotionKind::kBirdFlap:
      Wings(pose, cycle, 0.85f);
      TuckLegs(pose, 1.2f);
      pose.angles[kNeck] = {0.1f, 0.0f, 0.0f};
      pose.angles[kTail] = {-0.1f, 0.0f, 0.0f};
      return pose;
    case MotionKind::kBirdGlide:
      Limb(pose, kLeftUpper, kRightUpper, {0.0f, 0.0f, 0.12f});
      Limb(pose, kLeftLower, kRightLower, {0.0f, 0.0f, 0.05f});
      Limb(pose, kLeftTip, kRightTip, {0.0f, 0.0f, -0.05f});
      TuckLegs(pose, 1.2f);
      return pose;
    case MotionKind::kBirdDive:
      Limb(pose, kLeftUpper, kRightUpper, {0.0f, 0.7f, 0.25f});
      Limb(pose, kLeftLower, kRightLower, {0.0f, 0.6f, 0.0f});
      Limb(pose, kLeftTip, kRightTip, {0.0f, 0.3f, 0.0f});
      TuckLegs(pose, 1.3f);
      pose.angles[kNeck] = {0.2f, 0.0f, 0.0f};
      return pose;
    case MotionKind::kBirdClaw:
      Wings(pose, 2.0f * cycle, 1.0f);
      TuckLegs(pose, -0.9f);
      pose.angles[kLeftShin] = pose.angles[kRightShin] = {-0.4f, 0.0f, 0.0f};
      pose.angles[kRoot] = {-0.3f, 0.0f, 0.0f};
      return pose;
    case MotionKind::kBirdDeath:
    default:
      Limb(pose, kLeftUpper, kRightUpper, {0.0f, 0.0f, -0.7f});
      Limb(pose, kLeftLower, kRightLower, {0.0f, 0.0f, -0.4f});
      TuckLegs(pose, 0.8f);
      pose.angles[kRoot] = {0.0f, 0.0f, 2.5f * t};
      pose.angles[kNeck] = {0.9f, 0.3f, 0.0f};
      return pose;
  }
}

// ----- The feeler ------------------------------------------------------------

// The stalk's four segments and the bulb, bent by the same angle at every
// joint so that the whole stalk curls.
constexpr int kStalk[] = {kRoot, kNeck, 2, 3};
// How far below its foot the feeler hides in the ground before it rises.
constexpr float kFeelerBuriedDepth = 27.0f;

void Curl(CreaturePose& pose, const Vec3& per_joint, float bulb_pitch) {
  for (const int bone : kStalk) pose.angles[static_cast<size_t>(bone)] = per_joint;
  pose.angles[kHead] = {bulb_pitch, per_joint.y, 0.0f};
}

// The tendrils reach out to the sides and, by `reach` (0 .. 1), forward.
void Tendrils(CreaturePose& pose, float reach, float wave) {
  Limb(pose, kLeftUpper, kRightUpper, {0.0f, -0.3f - 1.0f * reach, -0.4f + 0.2f * wave});
  Limb(pose, kLeftLower, kRightLower, {0.0f, -0.3f * reach, -0.3f - 0.2f * wave});
  Limb(pose, kLeftTip, kRightTip, {0.0f, -0.4f * reach, 0.3f});
}

CreaturePose FeelerPose(MotionKind kind, float t) {
  CreaturePose pose;
  pose.root = {0.0f, kFeelerRootHeight, 0.0f};
  const float frame = t * static_cast<float>(DemoMotionLength(kind));
  const float cycle = 2.0f * kPi * t;
  switch (kind) {
    case MotionKind::kFeelerRise: {
      const float rise = std::min(1.0f, frame / 60.0f);
      const float left = 1.0f - rise;
      pose.root.y -= kFeelerBuriedDepth * left * left;
      Curl(pose, {0.6f * left, 0.0f, 0.05f * std::sin(3.0f * cycle) * rise}, -0.5f * left);
      Tendrils(pose, 0.0f, std::sin(cycle));
      return pose;
    }
    case MotionKind::kFeelerSway: {
      const float s = std::sin(cycle);
      Curl(pose, {0.06f + 0.05f * std::cos(cycle), 0.1f * s, 0.08f * s}, 0.1f);
      Tendrils(pose, 0.2f, s);
      return pose;
    }
    case MotionKind::kFeelerStrike: {
      // Drawn back to frame 30, the lash forward by 40, back upright by 60.
      float bend = 0.0f;
      if (frame < 30.0f) {
        bend = -0.35f * frame / 30.0f;
      } else if (frame < 40.0f) {
        bend = -0.35f + 0.85f * (frame - 30.0f) / 10.0f;
      } else {
        bend = 0.5f * (60.0f - frame) / 20.0f;
      }
      Curl(pose, {bend, 0.0f, 0.0f}, 0.4f * bend);
      Tendrils(pose, std::max(0.0f, bend * 2.0f), 0.0f);
      return pose;
    }
    case MotionKind::kFeelerHit: {
      const float h = std::sin(kPi * t);
      Curl(pose, {-0.25f * h, 0.0f, 0.15f * std::sin(6.0f * kPi * t) * h}, -0.3f * h);
      Tendrils(pose, 0.0f, -h);
      return pose;
    }
    case MotionKind::kFeelerDeath:
    default: {
      const float sink = std::max(0.0f, (frame - 60.0f) / 80.0f);
      pose.root.y -= kFeelerBuriedDepth * sink * sink;
      Curl(pose, {0.3f + 0.5f * sink, 0.0f, 0.25f * std::sin(4.0f * cycle) * (1.0f - sink)}, 0.6f * sink);
      Tendrils(pose, 0.0f, std::sin(4.0f * cycle));
      return pose;
    }
  }
}

// ----- The bonus items' frog and zombie doll ---------------------------------

// One hop: crouched to 30 % of the motion, up in the air with the hind legs
// kicked back until 75 %, then landing back in the crouch and settling.
CreaturePose FrogPose(float t) {
  CreaturePose pose;
  const float crouch = t < 0.3f ? t / 0.3f : (t > 0.75f ? 1.0f - (t - 0.75f) / 0.25f : 0.0f);
  const float air = t >= 0.3f && t <= 0.75f ? std::sin(kPi * (t - 0.3f) / 0.45f) : 0.0f;
  pose.root = {0.0f, kFrogRootHeight - 0.3f * crouch + 2.0f * air, 0.0f};
  pose.angles[kRoot] = {-0.35f * air + 0.1f * crouch, 0.0f, 0.0f};
  pose.angles[kHead] = {0.2f * air, 0.0f, 0.0f};
  Limb(pose, kLeftUpper, kRightUpper, {-0.9f * air, 0.0f, 0.2f * crouch});
  Limb(pose, kLeftThigh, kRightThigh, {0.0f, 0.9f * air, -0.3f * crouch});
  Limb(pose, kLeftShin, kRightShin, {0.9f * air, 0.0f, 0.0f});
  return pose;
}

// A stiff walk on the spot, the arms reaching ahead, the head lolling.
CreaturePose DollPose(float t) {
  CreaturePose pose;
  const float cycle = 2.0f * kPi * t;
  const float s = std::sin(cycle);
  pose.root = {0.0f, kDollRootHeight + 0.02f * std::fabs(std::sin(2.0f * cycle)), 0.0f};
  pose.angles[kRoot] = {0.05f, 0.1f * s, 0.08f * s};
  pose.angles[kHead] = {0.2f, 0.0f, 0.35f * std::sin(0.5f * cycle)};
  pose.angles[kLeftUpper] = {-1.4f + 0.1f * s, 0.0f, 0.1f};
  pose.angles[kRightUpper] = {-1.4f - 0.1f * s, 0.0f, -0.1f};
  pose.angles[kLeftThigh] = {-0.35f * s, 0.0f, 0.0f};
  pose.angles[kRightThigh] = {0.35f * s, 0.0f, 0.0f};
  pose.angles[kLeftShin] = {0.2f * std::fmax(0.0f, -s), 0.0f, 0.0f};
  pose.angles[kRightShin] = {0.2f * std::fmax(0.0f, s), 0.0f, 0.0f};
  return pose;
}

bool IsFeelerMotion(MotionKind kind) { return kind >= MotionKind::kFeelerRise && kind <= MotionKind::kFeelerDeath; }

}  // namespace

bool IsCreatureMotion(MotionKind kind) {
  return kind >= MotionKind::kCrawlerRun && kind <= MotionKind::kBirdDeath;
}

bool CreaturePoseAt(MotionKind kind, float t, CreaturePose* pose) {
  if (IsFeelerMotion(kind)) {
    *pose = FeelerPose(kind, t);
    return true;
  }
  if (kind == MotionKind::kFrogHop || kind == MotionKind::kDollWalk) {
    *pose = kind == MotionKind::kFrogHop ? FrogPose(t) : DollPose(t);
    return true;
  }
  if (!IsCreatureMotion(kind)) return false;
  *pose = kind <= MotionKind::kCrawlerDeath ? LizardPose(kind, t) : BirdPose(kind, t);
  return true;
}

}  // namespace kwal::datagen
