#pragma once
// `TParkingCar` (put kind 36): four parked cars at fixed places. Event item
// flags 32 to 35 each blow one of them up, once: its blow-up animation
// (77 to 80) plays as a `TDynamicPut` and the static car is no longer
// drawn. The cars go at camera point (32, 60) or on an event cancel.
//
// The parked-car flags 1 to 4 of stage play are those item flags: whoever
// knocks into a car (the first boss on its sixth route) sets its flag with
// `SetParkedCarFlag`.

#include <array>
#include <cstdint>

#include "world/put_task.h"

namespace kwal {

inline constexpr int kParkedCarCount = 4;
inline constexpr std::int32_t kParkedCarFirstFlag = 32;
inline constexpr std::int32_t kParkedCarFirstModel = 2467;
inline constexpr std::int32_t kParkedCarFirstBlowUp = 77;
inline constexpr CameraPoint kParkedCarsEndPoint{32, 60.0f};

// Parked-car flag 1 to 4 (item flag 32 to 35) set; other numbers do nothing.
void SetParkedCarFlag(std::int32_t car);
bool IsParkedCarFlagSet(std::int32_t car);

class TParkingCar : public TPutTask {
 public:
  TParkingCar();
  void ctrl() override;
  void disp() override;

  std::array<Matrix4, kParkedCarCount> cars{};
  std::array<bool, kParkedCarCount> blown_up{};
};

}  // namespace kwal
