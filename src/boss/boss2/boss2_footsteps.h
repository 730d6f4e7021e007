#pragma once
// The second boss's footsteps: each walking or striking motion lists the
// frames its feet land and the bone each lands with. The tracker fires each
// listed frame once per pass through the motion and starts over when the
// motion changes or loops.

#include <cstdint>
#include <optional>

namespace kwal {

struct Boss2Footstep {
  int slot = 0;  // the motion slot the dust rises at
  std::int32_t key = 0;
};

class Boss2FootstepTracker {
 public:
  // The footstep of this frame of `motion`, if one lands.
  std::optional<Boss2Footstep> Step(std::int32_t motion, int frame);

 private:
  // No frame fired yet in this pass.
  static constexpr int kNone = -1;
  std::int32_t motion_ = -1;
  int next_ = 0;
  int last_fired_ = kNone;
};

// The quake level of a step at depth `depth` from the camera: near steps shake.
int Boss2StepQuake(float depth);

}  // namespace kwal
