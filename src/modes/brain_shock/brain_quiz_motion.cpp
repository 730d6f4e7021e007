/*
 * Computes per-frame motion for the minions of stages 57 and 58 and for the held camera. A reset
 * function gives the starting state, and the caller passes it back to the matching step function
 * every frame; nothing is kept here between calls. Random numbers come in as an argument or a
 * function pointer.
 */
#include "modes/brain_shock/brain_quiz_motion.h"

#include <cmath>
#include <cstdlib>

namespace kwal {
namespace {

constexpr float kMinionY = -100.0f;
constexpr float kSwingAccel = 0.15f;
constexpr float kSwingSink = 0.06f;
constexpr float kSwingTurn = 2.0f;
constexpr float kSettleZ = -67.0f;
constexpr int kFar = 10;

// One component of the hold; true when it had to move.
bool HoldInt(int& value, int saved, bool jitter, bool angle, std::uint32_t (*random)()) {
  const int gap = value - saved;
  // A gap of up to 9 either way snaps to the saved value. Farther off, the path without jitter
  // takes a tenth: a gap of 25 moves by 2, a gap of -12 by 1 the other way.
  if (std::abs(gap) < kFar) {
    value = saved;
    return false;
  }
  if (jitter) {
    // A far position component stays where it is but still reports a move, so the caller does not
    // snap the whole pose.
    if (!angle) return true;
    const int shake = static_cast<int>(random() % 10);
    value = saved + (gap > 0 ? shake : -shake);
    return true;
  }
  const int step = gap / 10;
  value -= step != 0 ? step : (gap > 0 ? 1 : -1);
  return true;
}

}  // namespace

BrainMover ResetOrderMover(std::uint32_t random) {
  BrainMover mover;
  // The remainder is made signed before 45 is taken off, otherwise small draws would wrap; x lands
  // in -45 to 47.
  mover.position = {static_cast<float>(static_cast<int>(random % 93) - 45), kMinionY, -95.0f};
  mover.velocity = {1.0f, 0.0f, 1.0f};
  return mover;
}

void StepOrderMover(BrainMover& mover) {
  mover.position.x += mover.velocity.x;
  mover.position.y += mover.velocity.y;
  mover.position.z += mover.velocity.z;
  // The sign is set rather than flipped, so a mover still outside the limit on the next frame
  // keeps heading inward.
  if (mover.position.x < -45.0f) mover.velocity.x = std::fabs(mover.velocity.x);
  if (mover.position.x > 48.0f) mover.velocity.x = -std::fabs(mover.velocity.x);
  if (mover.position.z < -85.0f) mover.velocity.z = std::fabs(mover.velocity.z);
  if (mover.position.z > -15.0f) mover.velocity.z = -std::fabs(mover.velocity.z);
}

BrainMover ResetPairMover(int minion) {
  BrainMover mover;
  if (minion == 0) {
    mover.position = {-55.0f, kMinionY, -55.0f};
    mover.velocity = {3.5f, 0.0f, 2.0f};
  } else {
    mover.position = {58.0f, kMinionY, -55.0f};
    mover.velocity = {-3.5f, 0.0f, 2.0f};
  }
  return mover;
}

void StepPairMover(BrainMover& mover, int minion) {
  if (mover.state < 0) return;
  // Minion 0 mirrors minion 1: its x runs the other way.
  const float side = minion == 0 ? -1.0f : 1.0f;
  if (!mover.x_held) mover.position.x += mover.velocity.x;
  if (!mover.z_held) mover.position.z += mover.velocity.z;
  if (mover.state == 0) {
    mover.velocity.x += side * kSwingAccel;
    // Minion 1 starts at -3.5 and gains 0.15 a frame, so on the 37th frame it passes 2, is capped
    // there and begins to swing back. Minion 0 does the same with the signs reversed.
    if (side * mover.velocity.x > kSwingTurn) {
      mover.velocity.x = side * kSwingTurn;
      mover.state = 1;
    }
  } else {
    mover.velocity.x -= side * kSwingAccel;
  }
  mover.velocity.z -= kSwingSink;
  const float settle_x = side * 10.0f;
  // x can settle only on the way back. z settles independently, and whichever is held first waits
  // for the other.
  if (mover.state == 1 && side * mover.position.x <= side * settle_x) {
    mover.position.x = settle_x;
    mover.x_held = true;
  }
  if (mover.position.z <= kSettleZ) {
    mover.position.z = kSettleZ;
    mover.z_held = true;
  }
  if (mover.x_held && mover.z_held) mover.state = -1;
}

BrainCameraStep StepBrainCameraHold(const BrainCameraPose& current, const BrainCameraPose& saved, bool jitter,
                                    std::uint32_t (*random)()) {
  BrainCameraStep step;
  step.pose = current;
  int x = static_cast<int>(current.position.x);
  int y = static_cast<int>(current.position.y);
  int z = static_cast<int>(current.position.z);
  bool moved = false;
  // `|=` evaluates every call; a short-circuiting || would leave the later components unstepped.
  moved |= HoldInt(x, static_cast<int>(saved.position.x), jitter, false, random);
  moved |= HoldInt(y, static_cast<int>(saved.position.y), jitter, false, random);
  moved |= HoldInt(z, static_cast<int>(saved.position.z), jitter, false, random);
  moved |= HoldInt(step.pose.pitch, saved.pitch, jitter, true, random);
  moved |= HoldInt(step.pose.yaw, saved.yaw, jitter, true, random);
  moved |= HoldInt(step.pose.roll, saved.roll, jitter, true, random);
  if (!moved) {
    // Returns the saved pose itself, since x, y and z were cut to whole numbers above and would
    // lose their fractions.
    step.pose = saved;
    return step;
  }
  step.pose.position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  step.moved = true;
  return step;
}

}  // namespace kwal
