#include "boss3_motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum Bone : int {
  kRoot = 0,
  kUpperLip = 1,  // the face's; the decoration's middle segment
  kTop = 2,       // the decoration's top segment
  kBulb = 4,      // the face's bulb, the decoration's bud
  kLeftLeaf = 7,
  kLeftLeafTip = 8,
  kRightLeaf = 13,
  kRightLeafTip = 14,
  kLowerLip = 17,  // the face's and the tentacle's; the root's torn ground
  // The burst root's trunk above bone 1, its neck and its head.
  kTrunkTop = 5,
  kNeck = 7,
  kNeckTop = 8,
  kRootHead = 10,
};

float Ramp(float f, float from, float to) { return std::clamp((f - from) / (to - from), 0.0f, 1.0f); }

// The face by frame (of 120): drawn back with the mouth opening until the
// throw at 77, snapped forward wide open by 84, closing back to rest by
// 110, then a shake that dies away.
CreaturePose FlowerFacePose(float t) {
  CreaturePose pose;
  const float f = 120.0f * t;
  const float back = Ramp(f, 0.0f, 77.0f);
  const float snap = Ramp(f, 77.0f, 84.0f);
  const float settle = Ramp(f, 84.0f, 110.0f);
  const float lean = -0.45f * back * (1.0f - snap) + 0.35f * snap * (1.0f - settle);
  const float open = 0.5f * back + 0.4f * snap - 0.9f * settle;
  const float shake = f >= 110.0f ? 0.3f * std::sin((f - 110.0f) * kPi / 2.5f) * (1.0f - Ramp(f, 110.0f, 120.0f))
                                  : 0.0f;
  pose.angles[kRoot] = {lean, shake, 0.0f};
  pose.angles[kUpperLip] = {-std::max(0.0f, open), 0.0f, 0.0f};
  pose.angles[kLowerLip] = {std::max(0.0f, open), 0.0f, 0.0f};
  pose.angles[kBulb] = {0.0f, 0.0f, 0.2f * std::sin(2.0f * kPi * t)};
  return pose;
}

// The stalk bent by `bend` at each of its three joints, swayed sideways by
// `sway`, its leaves raised by `leaves`.
CreaturePose StalkPose(float bend, float sway, float leaves, float bud) {
  CreaturePose pose;
  for (int bone : {kRoot, kUpperLip, kTop}) pose.angles[static_cast<size_t>(bone)] = {bend, 0.0f, sway};
  pose.angles[kBulb] = {bud, 0.0f, 0.0f};
  pose.angles[kLeftLeaf] = {0.0f, 0.0f, leaves};
  pose.angles[kRightLeaf] = {0.0f, 0.0f, -leaves};
  pose.angles[kLeftLeafTip] = {0.0f, 0.0f, -0.5f * leaves};
  pose.angles[kRightLeafTip] = {0.0f, 0.0f, 0.5f * leaves};
  return pose;
}

CreaturePose DecorationPose(MotionKind kind, float t) {
  const float s = std::sin(2.0f * kPi * t);
  switch (kind) {
    case MotionKind::kDecorationLookUp:
      return StalkPose(-0.05f, 0.1f * s, 0.5f + 0.15f * s, -0.5f);
    case MotionKind::kDecorationRecoil: {
      const float hit = std::sin(kPi * t);
      return StalkPose(-0.35f * hit, 0.05f * hit, 0.2f - 0.5f * hit, -0.4f * hit);
    }
    case MotionKind::kDecorationAttack: {
      // Drawn back in the first third, then lashed forward and back up.
      const float draw = std::sin(kPi * std::min(1.0f, 3.0f * t));
      const float lash = t < 1.0f / 3.0f ? 0.0f : std::sin(kPi * (t - 1.0f / 3.0f) * 1.5f);
      return StalkPose(-0.25f * draw + 0.4f * lash, 0.0f, 0.2f + 0.6f * lash, 0.3f * lash);
    }
    case MotionKind::kDecorationDeath: {
      const float wilt = Ramp(t, 0.0f, 0.5f);
      return StalkPose(0.45f * wilt, 0.15f * wilt, 0.2f - 1.0f * wilt, 0.6f * wilt);
    }
    case MotionKind::kDecorationIdle:
    default:
      return StalkPose(0.0f, 0.06f * s, 0.2f + 0.1f * s, 0.0f);
  }
}

// The tentacle's head by frame (of 60): the jaws open and the head drawn
// up by 20, thrown down and shut by 36, then back to rest.
CreaturePose TentacleBitePose(float t) {
  CreaturePose pose;
  const float f = 60.0f * t;
  const float draw = Ramp(f, 0.0f, 20.0f);
  const float bite = Ramp(f, 20.0f, 36.0f);
  const float rest = Ramp(f, 36.0f, 60.0f);
  const float jaw = 0.7f * draw * (1.0f - bite);
  pose.angles[kRoot] = {(-0.4f * draw + 0.7f * bite) * (1.0f - rest), 0.0f, 0.0f};
  pose.angles[kUpperLip] = {-jaw, 0.0f, 0.0f};
  pose.angles[kLowerLip] = {jaw, 0.0f, 0.0f};
  return pose;
}

// The trunk bends forward (toward +z) by `lean` at each of its joints and
// the head by `nod`.
CreaturePose TrunkPose(float lean, float nod, float twist) {
  CreaturePose pose;
  for (int bone : {kRoot, kUpperLip, kTrunkTop, kNeck, kNeckTop})
    pose.angles[static_cast<size_t>(bone)] = {lean, twist, 0.0f};
  pose.angles[kRootHead] = {nod, 0.0f, 0.0f};
  // The torn ground lies flat whatever the trunk does.
  pose.angles[kLowerLip] = {-lean, -twist, 0.0f};
  return pose;
}

// The root's burst by frame (of 90): out of the ground bent double by 20,
// rearing back from 30 to 50, the blow down at the players at 61, sinking
// back by 90.
CreaturePose RootBurstPose(float t) {
  const float f = 90.0f * t;
  const float rise = Ramp(f, 0.0f, 20.0f);
  const float rear = Ramp(f, 30.0f, 50.0f);
  const float blow = Ramp(f, 50.0f, 61.0f);
  const float sink = Ramp(f, 61.0f, 90.0f);
  const float lean = (0.5f * (1.0f - rise) - 0.15f * rear * (1.0f - blow) + 0.3f * blow) * (1.0f - sink);
  return TrunkPose(lean, 0.6f * blow * (1.0f - sink), 0.0f);
}

// The cut root thrown back, shaking, and straight again by its end.
CreaturePose RootRecoilPose(float t) {
  const float shake = std::sin(6.0f * kPi * t) * (1.0f - t);
  return TrunkPose(-0.3f * std::sin(kPi * t), -0.4f * std::sin(kPi * t), 0.2f * shake);
}

}  // namespace

bool Boss3PoseAt(MotionKind kind, float t, CreaturePose* pose) {
  switch (kind) {
    case MotionKind::kFlowerFace:
      *pose = FlowerFacePose(t);
      return true;
    case MotionKind::kTentacleBite:
      *pose = TentacleBitePose(t);
      return true;
    case MotionKind::kRootBurst:
      *pose = RootBurstPose(t);
      return true;
    case MotionKind::kRootRecoil:
      *pose = RootRecoilPose(t);
      return true;
    case MotionKind::kDecorationIdle:
    case MotionKind::kDecorationLookUp:
    case MotionKind::kDecorationRecoil:
    case MotionKind::kDecorationAttack:
    case MotionKind::kDecorationDeath:
      *pose = DecorationPose(kind, t);
      return true;
    default:
      return false;
  }
}

}  // namespace kwal::datagen
