#pragma once
// `TST2DoorA` and `TST2DoorB` (put kinds 41 and 42): a door pair of the
// second area that starts opening at its camera point ((48, 181) or
// (48, 310)) and goes at (48, 500). Drawn where it was modelled.

#include <cstdint>

#include "world/dynamic/dynamic_class.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kDoorAAnimation = 139;
inline constexpr std::int32_t kDoorBAnimation = 140;

class TST2Door : public TPutTask {
 public:
  TST2Door(std::int32_t animation, CameraPoint start) : animation(animation), start(start) {}
  void ctrl() override;
  void disp() override;

  bool started = false;
  DynamicClass animation;
  CameraPoint start;
};

class TST2DoorA : public TST2Door {
 public:
  TST2DoorA() : TST2Door(kDoorAAnimation, {48, 181.0f}) {}
};

class TST2DoorB : public TST2Door {
 public:
  TST2DoorB() : TST2Door(kDoorBAnimation, {48, 310.0f}) {}
};

}  // namespace kwal
