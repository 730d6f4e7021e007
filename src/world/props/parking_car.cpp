/*
 * Draws a row of parked cars and swaps each for a blow-up animation when its event item flag is
 * set. Other code raises the flag through SetParkedCarFlag; ctrl notices it on its next run,
 * spawns the animation and marks the car in blown_up, which disp reads to leave it out.
 */
#include "world/props/parking_car.h"

#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "world/props/prop_support.h"
#include "world/put_cancel.h"
#include "world/put_matrix.h"
#include "world/puts/dynamic_put_task.h"

namespace kwal {
// Cars count from 1 here but from 0 in the arrays: car 3 is flag 34, index 2, animation 79.
void SetParkedCarFlag(std::int32_t car) {
  if (car < 1 || car > kParkedCarCount) return;
  GetEventItemFlags()[static_cast<std::size_t>(kParkedCarFirstFlag + car - 1)] = 1;
}

bool IsParkedCarFlagSet(std::int32_t car) {
  if (car < 1 || car > kParkedCarCount) return false;
  return IsItemFlagSet(kParkedCarFirstFlag + car - 1);
}

TParkingCar::TParkingCar() {
  for (int i = 0; i < kParkedCarCount; ++i) {
    const ParkedCarPlace& place = kParkedCarPlaces[i];
    Matrix4& m = cars[static_cast<std::size_t>(i)];
    m = TranslationTo(place.position);
    MatrixRotateZYX(place.z, place.y, &m, place.x);
  }
}

void TParkingCar::ctrl() {
  if (IsCameraAtPathPoint(kParkedCarsEndPoint) || IsEventCancelFrame()) {
    KillSelf();
    return;
  }
  for (int i = 0; i < kParkedCarCount; ++i) {
    bool& blown = blown_up[static_cast<std::size_t>(i)];
    // The item flag stays set, so blown_up is what keeps the animation from being spawned again
    // every frame.
    if (blown || !IsItemFlagSet(kParkedCarFirstFlag + i)) continue;
    blown = true;
    CreateDynamicPut(kParkedCarFirstBlowUp + i);
    platform::LogDebug("parked car %d blows up", i + 1);
  }
}

void TParkingCar::disp() {
  for (int i = 0; i < kParkedCarCount; ++i) {
    if (!blown_up[static_cast<std::size_t>(i)])
      DrawModelObject(kParkedCarFirstModel + i, cars[static_cast<std::size_t>(i)]);
  }
}

}  // namespace kwal
