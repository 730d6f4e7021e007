#pragma once
// `TPreMirtDrumCount` (put kind 50): a four-wheel year counter that rolls
// back from 2019 to 2000 as the camera runs along its path, by the drum
// table. Each wheel turns only downwards, 655 units a frame, towards its
// digit; a click sounds on a frame on which a wheel arrives.

#include <array>
#include <cstdint>

#include "world/put_task.h"

namespace kwal {

inline constexpr int kDrumWheelCount = 4;
inline constexpr std::int32_t kDrumWheelModel = 2838;
inline constexpr std::int32_t kDrumClickSe = 10921;
inline constexpr std::int32_t kDrumStartValue = 2019;
inline constexpr std::int32_t kDrumDigitAngle = 6553;
inline constexpr std::int32_t kDrumWheelStep = 655;
inline constexpr std::int32_t kDrumArrived = 327;

struct DrumRow {
  std::int16_t from, to, start, end;
};
inline constexpr int kDrumRowCount = 5;
inline constexpr DrumRow kDrumTable[kDrumRowCount] = {
    {2019, 2015, 920, 1010},  {2015, 2010, 1550, 1660},  {2010, 2005, 2200, 2310},
    {2005, 2000, 2850, 2960}, {2000, 2000, 9999, 19999},
};

// The counter's value at a path time, from the value it showed before.
struct DrumReading {
  std::int32_t row;
  std::int32_t value;
};
DrumReading ReadDrum(float path_time, std::int32_t previous_value);

// The angle of a digit on a wheel.
Angle16 DrumDigitAngle(std::int32_t digit);
// One frame of a wheel towards its target: true when it arrived this frame.
bool TurnDrumWheel(Angle16& angle, Angle16 target);

class TPreMirtDrumCount : public TPutTask {
 public:
  TPreMirtDrumCount();
  void ctrl() override;
  void disp() override;

  std::array<Angle16, kDrumWheelCount> wheels{};
  std::int32_t value = kDrumStartValue;
  std::int32_t row = 0;
};

}  // namespace kwal
