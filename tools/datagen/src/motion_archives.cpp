/*
 * Computes the demo motions from formulas and packs them, with a few scale channels, into two AFS
 * archives. WriteMotionArchives asks for one file per motion bank; each file is an offset table
 * followed by the keys of its motions. The keys are made by sampling a pose at every second time
 * unit and storing the root position as floats and the bone angles as 16-bit turns. Poses depend
 * only on the motion's kind and the fraction of it that has passed, so no state is carried from
 * one key to the next.
 */
#include "motion_archives.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "afs_writer.h"
#include "app/motion/motion_catalog.h"
#include "app/motion/motion_tables.h"
#include "boss3_motions.h"
#include "box_figure_bones.h"
#include "creature_motions.h"
#include "hopper_motions.h"
#include "look_motions.h"
#include "rescue_motions.h"
#include "engine/math_types.h"
#include "render3d/image_bytes.h"
#include "zip_writer.h"

namespace kwal::datagen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A full turn is 65,536 units, so a quarter turn, pi / 2, becomes 16,384.
constexpr float kUnitsPerRadian = 65536.0f / (2.0f * kPi);

// A new pose stands at hip height with every angle zero, so a case in PoseAt needs to set only the
// bones it moves.
struct Pose {
  Vec3 root = {0, kHipHeight, 0};
  std::array<Vec3, kDemoMotionBones> angles{};  // radians
};

// A zombie's arms reach forward.
constexpr float kArmsForward = -1.2f;

// `phase` drives the limbs and `t` the travel, so a walk can step without moving on or run its
// steps backward. The thighs swing against each other by `swing`; each shin bends from 0 to
// `stride` and back, half a cycle apart. For kWalk at t = 0.25 the phase is pi / 2: the thighs are
// at -0.45 and 0.45, both shins at 0.3 and the root has moved 3.5 of its 14 units.
Pose WalkPose(float phase, float stride, float distance, float t, float swing) {
  Pose pose;
  const float s = std::sin(phase);
  pose.root = {0, kHipHeight + 0.2f * std::fabs(std::sin(2 * phase)), distance * t};
  pose.angles[kRoot] = {0, 0.08f * s, 0};
  pose.angles[kLeftThigh] = {-swing * s, 0, 0};
  pose.angles[kRightThigh] = {swing * s, 0, 0};
  pose.angles[kLeftShin] = {stride * (1 - std::cos(phase)) / 2, 0, 0};
  pose.angles[kRightShin] = {stride * (1 + std::cos(phase)) / 2, 0, 0};
  pose.angles[kLeftUpperArm] = {kArmsForward + 0.15f * s, 0, 0.1f};
  pose.angles[kRightUpperArm] = {kArmsForward - 0.15f * s, 0, -0.1f};
  pose.angles[kLeftForearm] = {-0.2f, 0, 0};
  pose.angles[kRightForearm] = {-0.2f, 0, 0};
  pose.angles[kHead] = {0.1f, 0.15f * s, 0};
  return pose;
}

// The first boss's club pose: the right arm raised over the head, swung
// forward by `swing` (0 raised, 1 down in front), the body leaning into the
// swing and heaving with `breath`.
Pose BossPose(float swing, float breath) {
  Pose pose;
  pose.root.y = kHipHeight + 0.1f * breath;
  pose.angles[kRoot] = {0.1f + 0.35f * swing, 0, 0};
  pose.angles[kChest] = {0.1f + 0.05f * breath, 0, 0};
  pose.angles[kHead] = {-0.1f, 0, 0};
  // `swing` is not clamped, and kBossStrike goes below 0 to draw the arm further back: -0.6 gives
  // -2.8 - 1.32 = -4.12 radians, more than half a turn, which Units wraps.
  pose.angles[kRightUpperArm] = {-2.8f + 2.2f * swing, 0, -0.2f};
  pose.angles[kRightForearm] = {-0.6f + 0.4f * swing, 0, 0};
  pose.angles[kLeftUpperArm] = {-0.6f, 0, 0.3f};
  pose.angles[kLeftForearm] = {-0.8f, 0, 0};
  pose.angles[kLeftThigh] = {-0.3f, 0, 0};
  pose.angles[kLeftShin] = {0.3f, 0, 0};
  pose.angles[kRightThigh] = {0.2f, 0, 0};
  return pose;
}

// A body lying face down, the arms reaching ahead of the head and pulling
// by `pull` (one forward, the other back), the head raised by `look`.
Pose PronePose(float pull, float look) {
  Pose pose;
  pose.root.y = 2.0f;
  pose.angles[kRoot] = {1.45f, 0, 0.05f * pull};
  // `look` may be negative: kProne ends at -0.2, which turns the head to 0.18, past level to the
  // other side.
  pose.angles[kHead] = {-0.9f * look, 0, 0};
  // The arms move apart by twice `pull`: at 0.5 the left is at -1.9 and the right at -2.9.
  pose.angles[kLeftUpperArm] = {-2.4f + pull, 0, 0.3f};
  pose.angles[kRightUpperArm] = {-2.4f - pull, 0, -0.3f};
  pose.angles[kLeftForearm] = {-0.3f, 0, 0};
  pose.angles[kRightForearm] = {-0.3f, 0, 0};
  return pose;
}

// The pose of a motion of `kind` at `t`, 0 .. 1 through the motion.
Pose PoseAt(MotionKind kind, float t) {
  // The pose functions of the other motion sets are asked first, in this order, and the first that
  // knows the kind supplies the whole pose. Only kinds they all decline reach the switch below.
  if (CreaturePose creature; Boss3PoseAt(kind, t, &creature) || CreaturePoseAt(kind, t, &creature) ||
                             HopperPoseAt(kind, t, &creature) || RescuePoseAt(kind, t, &creature) ||
                             LookPoseAt(kind, t, &creature)) {
    Pose pose;
    pose.root = creature.root;
    pose.angles = creature.angles;
    return pose;
  }
  // One full turn over the motion, so whatever follows sin(cycle) ends where it began and can
  // repeat without a jump.
  const float cycle = 2 * kPi * t;
  switch (kind) {
    case MotionKind::kWalk:
      return WalkPose(cycle, 0.6f, 14.0f, t, 0.45f);
    case MotionKind::kRun:
      return WalkPose(cycle, 1.0f, 20.0f, t, 0.8f);
    case MotionKind::kRetreat:
      // The negative phase plays the steps in reverse while the root travels back to z = -10.
      return WalkPose(-cycle, 0.5f, -10.0f, t, 0.35f);
    case MotionKind::kAttack: {
      Pose pose;
      // Zero at both ends and 1 halfway, so the attack starts and ends in the same pose; at the
      // peak the arms are at -2.4 and the root is 4 units forward.
      const float raise = std::sin(kPi * t);  // up and back down
      const float lunge = std::sin(kPi * t);
      pose.root.z = 4.0f * lunge;
      pose.angles[kRoot] = {0.25f * lunge, 0, 0};
      pose.angles[kLeftUpperArm] = {kArmsForward - 1.2f * raise, 0, 0.1f};
      pose.angles[kRightUpperArm] = {kArmsForward - 1.2f * raise, 0, -0.1f};
      pose.angles[kLeftThigh] = {-0.3f * lunge, 0, 0};
      pose.angles[kLeftShin] = {0.3f * lunge, 0, 0};
      return pose;
    }
    case MotionKind::kFlinch: {
      Pose pose;
      // The same rise and return as in the attack; at the peak the arms have dropped from -1.2 to
      // -0.4 and the body leans back.
      const float hit = std::sin(kPi * t);
      pose.angles[kRoot] = {-0.35f * hit, 0, 0.1f * hit};
      pose.angles[kHead] = {-0.4f * hit, 0, 0};
      pose.angles[kLeftUpperArm] = {kArmsForward + 0.8f * hit, 0, 0.3f * hit};
      pose.angles[kRightUpperArm] = {kArmsForward + 0.8f * hit, 0, -0.3f * hit};
      return pose;
    }
    case MotionKind::kDeath: {
      Pose pose;
      const float fall = t * t;  // slow, then faster
      pose.root = {0, kHipHeight - 7.8f * fall, -3.0f * fall};
      pose.angles[kRoot] = {-1.5f * fall, 0, 0};
      pose.angles[kLeftThigh] = {-0.6f * t, 0, 0};
      pose.angles[kRightThigh] = {-0.2f * t, 0, 0};
      pose.angles[kLeftShin] = {0.9f * t, 0, 0};
      // Blends from the reaching arms at -1.2 to -2.6. At t = 1 all the angles and the root's z
      // equal those with which kLying begins, so that motion can follow without the limbs jumping;
      // keep the two cases in step.
      pose.angles[kLeftUpperArm] = {kArmsForward * (1 - t) - 2.6f * t, 0, 0.4f * t};
      pose.angles[kRightUpperArm] = {kArmsForward * (1 - t) - 2.6f * t, 0, -0.4f * t};
      return pose;
    }
    case MotionKind::kLying: {
      Pose pose;
      pose.root = {0, 2.0f, -3.0f};
      pose.angles[kRoot] = {-1.5f, 0, 0};
      pose.angles[kLeftThigh] = {-0.6f, 0, 0};
      pose.angles[kRightThigh] = {-0.2f, 0, 0};
      pose.angles[kLeftShin] = {0.9f, 0, 0};
      pose.angles[kLeftUpperArm] = {-2.6f, 0, 0.4f};
      pose.angles[kRightUpperArm] = {-2.6f, 0, -0.4f};
      pose.angles[kHead] = {0.02f * std::sin(cycle), 0, 0};
      return pose;
    }
    case MotionKind::kCrawlFall: {
      // Over the first half the upper body tips forward onto its hands,
      // then lies as the crawl starts.
      const float fall = std::fmin(1.0f, 2.0f * t);
      Pose pose = PronePose(0.0f, 1.0f);
      // Height and lean follow the square of `fall`, the head `fall` itself: at t = 0.25 `fall` is
      // 0.5, so a quarter of the drop is done but half of the head's lift. The arms are not scaled
      // and reach ahead from the first key. From t = 0.5 on this is the pose in which kCrawl
      // starts.
      pose.root.y = kHipHeight + (pose.root.y - kHipHeight) * fall * fall;
      pose.angles[kRoot].x *= fall * fall;
      pose.angles[kHead].x *= fall;
      return pose;
    }
    case MotionKind::kCrawl:
      return PronePose(0.5f * std::sin(cycle), 1.0f);
    case MotionKind::kProne:
      // The head sinks from raised to slightly lowered over the first half and then stays: `look`
      // goes from 1 to -0.2.
      return PronePose(0.0f, 1.0f - 1.2f * std::fmin(1.0f, 2.0f * t));
    case MotionKind::kLegsCollapse: {
      // The knees give way, then the legs topple backward and lie.
      const float fall = std::fmin(1.0f, 2.0f * t);
      Pose pose;
      // The drop is squared while the knees bend evenly, so the knees lead: at t = 0.25 they are
      // half bent, but the hips have come down only 2.075 of 8.3 units.
      pose.root = {0, kHipHeight - 8.3f * fall * fall, -2.0f * fall};
      pose.angles[kRoot] = {-1.4f * fall * fall, 0, 0};
      pose.angles[kLeftThigh] = {-0.7f * fall, 0, 0.1f};
      pose.angles[kRightThigh] = {-0.5f * fall, 0, -0.1f};
      pose.angles[kLeftShin] = {1.0f * fall, 0, 0};
      pose.angles[kRightShin] = {0.8f * fall, 0, 0};
      return pose;
    }
    case MotionKind::kBossStance:
      // Twice the cycle gives two breaths per motion, and still the same pose at both ends.
      return BossPose(0.0f, std::sin(2 * cycle));
    case MotionKind::kBossStrike: {
      // Raised further back until the blow at frame 65 of 80, then down and
      // forward in a few frames.
      constexpr float kBlow = 65.0f / 80.0f;
      // `swing` goes from 0 to -0.6 at the blow (t = 0.8125), then climbs by 1.6 to 1 within 0.08
      // of the motion, about 6 frames, and stays there. Both branches give -0.6 at the blow, so
      // there is no jump.
      const float swing = t < kBlow ? -0.6f * t / kBlow : std::fmin(1.0f, (t - kBlow) / 0.08f) * 1.6f - 0.6f;
      return BossPose(swing, 0.0f);
    }
    case MotionKind::kBossRecover:
      // Runs from the last pose of kBossStrike, swing 1, to the first of kBossStance, swing 0, so
      // the three motions join.
      return BossPose(1.0f * (1.0f - t), 0.0f);
    case MotionKind::kHeavySwing: {
      // Both arms go up over the head until the blow near 70 % of the
      // motion, come down in front in a few frames and rise a little again.
      constexpr float kBlow = 0.7f;
      // `up` climbs to 1 at t = 0.7 and is gone by 0.78, while `down` grows over the same 0.08, so
      // the two arm poses cross over smoothly. The last factor then eases `down` from 0.96 at t =
      // 0.78 to 0.85 at the end.
      const float up = t < kBlow ? t / kBlow : std::fmax(0.0f, 1.0f - (t - kBlow) / 0.08f);
      const float down = t < kBlow ? 0.0f : std::fmin(1.0f, (t - kBlow) / 0.08f) * (1.0f - 0.5f * (t - kBlow));
      Pose pose;
      pose.angles[kRoot] = {-0.15f * up + 0.4f * down, 0, 0};
      pose.angles[kLeftUpperArm] = {-3.0f * up + kArmsForward * down, 0, 0.2f};
      pose.angles[kRightUpperArm] = {-3.0f * up + kArmsForward * down, 0, -0.2f};
      pose.angles[kLeftForearm] = {-0.4f * up, 0, 0};
      pose.angles[kRightForearm] = {-0.4f * up, 0, 0};
      pose.angles[kLeftThigh] = {-0.3f * down, 0, 0};
      pose.angles[kLeftShin] = {0.3f * down, 0, 0};
      return pose;
    }
    case MotionKind::kWalkArmsDown: {
      // The walk's steps and travel, upright, the arms swinging low.
      Pose pose = WalkPose(cycle, 0.6f, 14.0f, t, 0.45f);
      const float s = std::sin(cycle);
      // Replaces the arms WalkPose stretched forward; each arm swings against the leg of its own
      // side. Setting the head below also drops the walk's head turning.
      pose.angles[kLeftUpperArm] = {0.5f * s, 0, 0.15f};
      pose.angles[kRightUpperArm] = {-0.5f * s, 0, -0.15f};
      pose.angles[kLeftForearm] = {-0.3f, 0, 0};
      pose.angles[kRightForearm] = {-0.3f, 0, 0};
      pose.angles[kHead] = {-0.1f, 0, 0};
      return pose;
    }
    case MotionKind::kCarryOverhead: {
      // Only the arms are replaced afterwards; the sway of body and head stays that of the walk.
      Pose pose = WalkPose(cycle, 0.5f, 10.0f, t, 0.35f);
      pose.angles[kLeftUpperArm] = {-2.9f, 0, 0.35f};
      pose.angles[kRightUpperArm] = {-2.9f, 0, -0.35f};
      pose.angles[kLeftForearm] = {-0.5f, 0, 0};
      pose.angles[kRightForearm] = {-0.5f, 0, 0};
      return pose;
    }
    case MotionKind::kGiantEntrance: {
      // Crouched low from the drop, then rising to full height.
      Pose pose = WalkPose(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
      // Reaches 1 at t = 1 / 1.4, about 0.71, and the giant then holds still at full height.
      const float rise = std::fmin(1.0f, t * 1.4f);
      pose.root.y = kHipHeight - 4.0f * (1.0f - rise);
      pose.angles[kRoot] = {0.8f * (1.0f - rise), 0, 0};
      pose.angles[kLeftThigh] = {-1.2f * (1.0f - rise), 0, 0};
      pose.angles[kRightThigh] = {-1.2f * (1.0f - rise), 0, 0};
      pose.angles[kLeftShin] = {1.6f * (1.0f - rise), 0, 0};
      pose.angles[kRightShin] = {1.6f * (1.0f - rise), 0, 0};
      // rise * (1 - rise) * 4 is 0 at both ends and 1 at half rise, so the arms are thrown up to
      // -2.6 on the way and come down again.
      pose.angles[kLeftUpperArm] = {-2.6f * rise * (1.0f - rise) * 4.0f, 0, 0.4f};
      pose.angles[kRightUpperArm] = {-2.6f * rise * (1.0f - rise) * 4.0f, 0, -0.4f};
      return pose;
    }
    case MotionKind::kGiantWalk:
      // With a distance of 0 the steps run on the spot: the keys hold no travel.
      return WalkPose(cycle, 0.9f, 0.0f, t, 0.6f);
    case MotionKind::kGiantStrike: {
      // Both fists raised until frame 80 of 100, then brought down.
      const float raise = t < 0.8f ? t / 0.8f : 1.0f - (t - 0.8f) / 0.2f;
      Pose pose;
      pose.root.y = kHipHeight;
      pose.angles[kRoot] = {0.3f * (1.0f - raise), 0, 0};
      pose.angles[kLeftUpperArm] = {kArmsForward - 2.4f * raise, 0, 0.2f};
      pose.angles[kRightUpperArm] = {kArmsForward - 2.4f * raise, 0, -0.2f};
      pose.angles[kLeftForearm] = {-0.5f * raise, 0, 0};
      pose.angles[kRightForearm] = {-0.5f * raise, 0, 0};
      return pose;
    }
    case MotionKind::kGiantLeap: {
      // A crouch to frame 67 of 130, then stretched out in the air.
      constexpr float kCrouchEnd = 67.0f / 130.0f;
      // Crouch and stretch do not overlap: at the end of the crouch one drops from 1 to 0 as the
      // other jumps to 1. In a motion 130 long, the key at 66 is still a deep crouch and the one
      // at 68 fully stretched.
      const float crouch = t < kCrouchEnd ? t / kCrouchEnd : 0.0f;
      const float stretch = t < kCrouchEnd ? 0.0f : 1.0f;
      Pose pose;
      pose.root.y = kHipHeight - 3.0f * crouch;
      pose.angles[kRoot] = {0.6f * crouch + 0.4f * stretch, 0, 0};
      pose.angles[kLeftThigh] = {-1.0f * crouch, 0, 0};
      pose.angles[kRightThigh] = {-1.0f * crouch, 0, 0};
      pose.angles[kLeftShin] = {1.4f * crouch, 0, 0};
      pose.angles[kRightShin] = {1.4f * crouch, 0, 0};
      pose.angles[kLeftUpperArm] = {kArmsForward - 1.5f * stretch, 0, 0.3f};
      pose.angles[kRightUpperArm] = {kArmsForward - 1.5f * stretch, 0, -0.3f};
      return pose;
    }
    case MotionKind::kGiantCameo: {
      // Stamping on the spot from frame 90 to 140, then the two roars (from
      // 130 and 306), the arms thrown up and the head back.
      const float frame = 360.0f * t;
      // A half sine between `from` and `to`, zero outside: the first roar peaks at frame 175, the
      // second at 325.
      const auto bump = [&](float from, float to) {
        return frame < from || frame > to ? 0.0f : std::sin(kPi * (frame - from) / (to - from));
      };
      const float stamp = frame >= 90.0f && frame <= 140.0f ? 1.0f : 0.0f;
      // One step cycle takes 25 frames, so the 50 frames of stamping hold two. `stamp` switches
      // the legs fully on and off without a fade; the small bob of the hips goes on throughout.
      Pose pose = WalkPose(2 * kPi * frame / 25.0f, 0.7f * stamp, 0.0f, t, 0.5f * stamp);
      // The two spans do not overlap, so the larger value is simply that of the roar under way.
      const float roar = std::fmax(bump(130.0f, 220.0f), bump(300.0f, 350.0f));
      pose.angles[kRoot] = {-0.2f * roar, 0, 0};
      pose.angles[kChest] = {-0.25f * roar, 0, 0};
      pose.angles[kHead] = {-0.5f * roar, 0, 0};
      pose.angles[kLeftUpperArm] = {kArmsForward - 1.6f * roar, 0, 0.2f + 0.5f * roar};
      pose.angles[kRightUpperArm] = {kArmsForward - 1.6f * roar, 0, -0.2f - 0.5f * roar};
      return pose;
    }
    case MotionKind::kNaviTalk: {
      // Two nods and two turns of the raised forearm over the motion.
      Pose pose;
      // Two waves over the motion for the nods and the forearm; the slower turns use sin(cycle).
      // Both are zero at either end, so the talk can repeat.
      const float s = std::sin(2 * cycle);
      pose.angles[kHead] = {0.15f + 0.12f * s, 0.1f * std::sin(cycle), 0};
      pose.angles[kChest] = {0.05f, 0.08f * std::sin(cycle), 0};
      pose.angles[kLeftUpperArm] = {0, 0, 0.15f};
      pose.angles[kRightUpperArm] = {-0.5f - 0.15f * s, 0, -0.3f};
      pose.angles[kRightForearm] = {-1.2f + 0.3f * s, 0.4f * std::sin(cycle), 0};
      return pose;
    }
    case MotionKind::kNaviRest: {
      Pose pose;
      const float s = std::sin(cycle);
      pose.root.y = kHipHeight + 0.04f * s;
      pose.angles[kChest] = {0.03f * s, 0, 0};
      pose.angles[kHead] = {0.05f, 0.1f * s, 0};
      pose.angles[kLeftUpperArm] = {0.05f * s, 0, 0.12f};
      pose.angles[kRightUpperArm] = {0.05f * s, 0, -0.12f};
      return pose;
    }
    case MotionKind::kIdle:
    // Also catches any kind that neither the cases above nor the other pose functions handle, so
    // an unlisted motion idles instead of failing.
    default: {
      Pose pose;
      const float s = std::sin(cycle);
      pose.root.y = kHipHeight + 0.05f * s;
      pose.angles[kRoot] = {0.05f, 0.05f * s, 0};
      pose.angles[kHead] = {0.1f, 0.25f * s, 0.05f * s};
      pose.angles[kLeftUpperArm] = {kArmsForward + 0.1f * s, 0, 0.1f};
      pose.angles[kRightUpperArm] = {kArmsForward - 0.1f * s, 0, -0.1f};
      pose.angles[kChest] = {0.1f, 0, 0};
      return pose;
    }
  }
}

// The cast wraps modulo a full turn, which leaves the direction unchanged: -4.12 radians is
// -42,973 units and is stored as 22,563.
int16_t Units(float radians) { return static_cast<int16_t>(std::lround(radians * kUnitsPerRadian)); }

}  // namespace

std::vector<uint8_t> MotionKeys(int32_t motion) {
  const MotionInfo info = GetMotionInfo(motion);
  const MotionKind kind = DemoMotionKind(motion);
  const int32_t keys = MotionKeyCount(info);
  const int32_t stride = MotionKeyStride(info.bone_count);
  // A key is 12 bytes of root position followed by 6 bytes per bone, so bone 2 starts at byte 24.
  // Bytes of the stride that nothing writes stay zero.
  std::vector<uint8_t> bytes(static_cast<size_t>(keys) * static_cast<size_t>(stride), 0);
  for (int32_t k = 0; k < keys; ++k) {
    // Key k lies at time 2k, the last of an odd length at the length itself.
    const float time = std::fmin(2.0f * static_cast<float>(k), static_cast<float>(info.length));
    // A motion of length 0 is sampled at its start, which avoids dividing by zero.
    const Pose pose = PoseAt(kind, info.length > 0 ? time / static_cast<float>(info.length) : 0.0f);
    uint8_t* key = bytes.data() + static_cast<size_t>(k) * static_cast<size_t>(stride);
    WriteLeFloat(key, pose.root.x);
    WriteLeFloat(key + 4, pose.root.y);
    WriteLeFloat(key + 8, pose.root.z);
    for (int32_t bone = 0; bone < info.bone_count; ++bone) {
      // The bone count of the motion must not exceed kDemoMotionBones, the size of the angle
      // array.
      const Vec3& a = pose.angles[static_cast<size_t>(bone)];
      uint8_t* triple = key + 12 + 6 * bone;
      // The cast to unsigned keeps the two's complement bits: -1.2 radians is -12,516 units,
      // stored as 0xCF1C.
      WriteLe16(triple, static_cast<uint16_t>(Units(a.x)));
      WriteLe16(triple + 2, static_cast<uint16_t>(Units(a.y)));
      WriteLe16(triple + 4, static_cast<uint16_t>(Units(a.z)));
    }
  }
  return bytes;
}

std::vector<uint8_t> MotionBankFile(int32_t bank) {
  const int32_t count = MotionCountOfBank(bank);
  std::vector<uint8_t> file(4 * static_cast<size_t>(count), 0);
  for (int32_t j = 0; j < count; ++j) {
    // The offset is taken before the keys are appended, so it points at their first byte: with
    // three motions the first is at 12. The table is addressed through file.data() each time
    // because the insert can move the buffer.
    WriteLe32(file.data() + 4 * j, static_cast<uint32_t>(file.size()));
    const std::vector<uint8_t> keys = MotionKeys(MotionOfBank(bank, j));
    file.insert(file.end(), keys.begin(), keys.end());
  }
  return file;
}

namespace {

// A scale member: 27 triples (bones 1 .. 27), a duration, and for the chest
// (bone 1) a swell and back on every axis; the other bones keep no channel.
std::vector<uint8_t> ScaleMember() {
  constexpr uint32_t kTriples = 27;
  constexpr float kDuration = 60.0f;
  // 8 bytes of header and 12 per bone make 332. A zero offset in a triple means no channel, so
  // only the chest's first triple is filled in.
  std::vector<uint8_t> member(8 + 12 * kTriples, 0);
  WriteLe32(member.data(), kTriples);
  WriteLe32(member.data() + 4, static_cast<uint32_t>(kDuration));
  for (int axis = 0; axis < 3; ++axis) {
    // Offsets count from the start of the member. Each channel takes 4 + 48 = 52 bytes, so the
    // three lie at 332, 384 and 436 and the member ends at 488.
    WriteLe32(member.data() + 8 + 4 * axis, static_cast<uint32_t>(member.size()));
    const float keys[3][4] = {{0, 1.0f, 0, 0}, {kDuration / 2, 1.15f, 0, 0}, {kDuration, 1.0f, 0, 0}};
    std::vector<uint8_t> channel(4 + sizeof(keys), 0);
    WriteLe16(channel.data(), 3);
    WriteLe16(channel.data() + 2, 2);
    for (int k = 0; k < 3; ++k) {
      for (int f = 0; f < 4; ++f) WriteLeFloat(channel.data() + 4 + 16 * k + 4 * f, keys[k][f]);
    }
    member.insert(member.end(), channel.begin(), channel.end());
  }
  return member;
}

std::vector<uint8_t> ScaleArchive(int32_t bank) {
  ZipWriter writer;
  const int32_t first = FirstScaleEntryOfBank(bank);
  const std::vector<uint8_t> member = ScaleMember();
  // Relies on the scale entries of a bank lying next to each other: the loop ends at the first
  // entry of another bank or at the end of the table.
  for (int32_t entry = first; entry < kScaleEntryCount && GetMotionBank(MotionOfScaleEntry(entry)) == bank;
       ++entry) {
    ZipMemberOptions options;
    options.method = ZipMethod::kStored;
    // Members sit at fixed steps of 0x1000 from the bank's first entry, the third at 0x2000. A
    // member of 488 bytes, stored uncompressed, leaves ample room for its header within a step.
    options.local_header_offset = static_cast<uint32_t>(entry - first) * 0x1000;
    if (!writer.Add("scale_" + std::to_string(entry) + ".bin", member, options)) return {};
  }
  return writer.Finish();
}

}  // namespace

bool WriteMotionArchives(const DataFolder& data) {
  std::vector<std::vector<uint8_t>> banks(kMotionBankCount);
  // Starts at 1, so bank 0 stays an empty file that keeps the other banks at their own numbers.
  for (int32_t bank = 1; bank < kMotionBankCount; ++bank)
    banks[static_cast<size_t>(bank)] = MotionBankFile(bank);
  // The order fixes the places in the archive: bank 14 comes first, bank 12 second.
  std::vector<std::vector<uint8_t>> scales = {ScaleArchive(14), ScaleArchive(12)};
  // Checked before anything is written, so a failed scale archive leaves both files untouched.
  if (scales[0].empty() || scales[1].empty()) return false;
  return data.Write("FS\\MOT.AFS", WriteAfsArchive(banks)) &&
         data.Write("FS\\MSCL.AFS", WriteAfsArchive(scales));
}

}  // namespace kwal::datagen
