#pragma once
// `TST2Elevator` (put kind 40): the lift of the second area, in six states
// (0 standing open, 1 to 3 riding, 4 going down, 5 gone down), each with
// the animations it plays and the door objects it shows. In stage 21 the
// script drives it by item flags 192 to 194; in stage 46 by camera points
// and flag 192; elsewhere by camera points alone. Over the ride a floor
// indicator lights on the lift's cabin.

#include <array>
#include <cstdint>

#include "world/dynamic/dynamic_class.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr int kElevatorAnimationCount = 17;  // ids 100 to 115, then 143

class TST2Elevator : public TPutTask {
 public:
  TST2Elevator();
  void ctrl() override;
  void disp() override;

  std::int32_t state = 0;
  std::array<DynamicClass, kElevatorAnimationCount> animations;

 private:
  DynamicClass& Animation(std::int32_t id);
  // The four (or one) animations of a state; unused entries are -1.
  static std::array<std::int32_t, 4> StateAnimations(std::int32_t state);
  // False when the task died.
  bool FollowScript();
};

}  // namespace kwal
