#pragma once
// `TST5ElevatorDoor` (put kind 48): the lift doors of the fifth area. On
// route 1 of the scene animations 308 and 309 play, else 304 to 307. They
// go at camera point (146, 60) or on an event cancel.

#include <array>
#include <cstdint>

#include "world/dynamic/dynamic_class.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kLiftDoorFirstAnimation = 304;
inline constexpr int kLiftDoorAnimationCount = 6;

class TST5ElevatorDoor : public TPutTask {
 public:
  TST5ElevatorDoor();
  void ctrl() override;
  void disp() override;

  std::array<DynamicClass, kLiftDoorAnimationCount> animations;
  std::int32_t frame = 0;

 private:
  // The animations of the route: first and last index.
  static std::array<int, 2> Played();
};

}  // namespace kwal
