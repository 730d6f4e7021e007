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

struct ParkedCarPlace {
  Vec3 position;
  Angle16 z, y, x;
};
inline constexpr ParkedCarPlace kParkedCarPlaces[kParkedCarCount] = {
    {{-111.842f, -21.8473f, -1596.446f}, 0x4000, 0xBFFF, 0xBFFF},
    {{-42.0131f, -21.8526f, -1450.1682f}, 0, 49201, 0},
    {{-113.0259f, -12.3094f, -1516.4813f}, 0, 47775, 0},
    {{-34.6972f, -21.9034f, -1533.11f}, 0, 50405, 0},
};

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
