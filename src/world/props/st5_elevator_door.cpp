/*
 * Plays one of two sets of lift door animations, chosen by the stage's route. All six are set up
 * at construction, but ctrl and disp touch only the range that Played returns.
 */
#include "world/props/st5_elevator_door.h"

#include "engine/task_system.h"
#include "stage/event/event_script_state.h"
#include "world/camera_point.h"
#include "world/put_cancel.h"

namespace kwal {
namespace {

constexpr CameraPoint kEnd{146, 60.0f};

}  // namespace

TST5ElevatorDoor::TST5ElevatorDoor() {
  for (int i = 0; i < kLiftDoorAnimationCount; ++i)
    animations[static_cast<std::size_t>(i)].Init(kLiftDoorFirstAnimation + i);
}

// Both ends are inclusive: {4, 5} means animations 308 and 309. The route is read on each call, so
// ctrl and disp follow it without a stored copy.
std::array<int, 2> TST5ElevatorDoor::Played() {
  // The route byte of the scene picks its variant.
  if (GetStagePosition().route_choice == 1) return {4, 5};
  return {0, 3};
}

void TST5ElevatorDoor::ctrl() {
  if (IsEventCancelFrame() || IsCameraAtPathPoint(kEnd)) {
    KillSelf();
    return;
  }
  ++frame;
  const auto [first, last] = Played();
  for (int i = first; i <= last; ++i) animations[static_cast<std::size_t>(i)].AdvanceTime(1.0f);
}

void TST5ElevatorDoor::disp() {
  const auto [first, last] = Played();
  for (int i = first; i <= last; ++i) animations[static_cast<std::size_t>(i)].Draw(world);
}

}  // namespace kwal
