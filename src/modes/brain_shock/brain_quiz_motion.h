#pragma once
// The moving minions of the memory quizzes and the held play view. Stage
// 57's last minion bounces about a box of the play area; stage 58's two
// minions swing in from the sides and settle in front of the view. While a
// quiz runs the view is held on the pose saved at its start, shaken now and
// then.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct BrainMover {
  Vec3 position{};
  Vec3 velocity{};
  int state = 0;  // stage 58: 0 swinging out, 1 swinging back, -1 settled
  bool x_held = false;
  bool z_held = false;
};

// Stage 57: x = random % 93 - 45 at y -100, z -95, moving (1, 0, 1).
BrainMover ResetOrderMover(std::uint32_t random);
// One frame: it turns back at x -45 and 48, z -85 and -15.
void StepOrderMover(BrainMover& mover);

// Stage 58: minion 0 starts on the left, minion 1 on the right.
BrainMover ResetPairMover(int minion);
// One frame; minion 0 settles at x -10, minion 1 at x 10, both at z -67.
void StepPairMover(BrainMover& mover, int minion);

struct BrainCameraPose {
  Vec3 position{};
  int pitch = 0;
  int yaw = 0;
  int roll = 0;
};

// One frame of the hold toward `saved`. Without jitter a component 10 or
// more away moves a tenth of the gap (at least 1) and nearer ones snap;
// with jitter the position stays and a far angle lands within 9 of the
// saved one on the side it came from (`random` draws 0..9 from it).
// `moved` is false when every component was already within reach, in
// which case the result is exactly the saved pose.
struct BrainCameraStep {
  BrainCameraPose pose;
  bool moved = false;
};
BrainCameraStep StepBrainCameraHold(const BrainCameraPose& current, const BrainCameraPose& saved, bool jitter,
                                    std::uint32_t (*random)());

}  // namespace kwal
