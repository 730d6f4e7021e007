#pragma once
// `TIkeObject` (put kind 33): the pond ornament. Three parts bob on a wave
// made of five sines each and turn slowly; twelve drops fall around the
// middle part and start again at the bottom. It dies at its end point.

#include <array>
#include <cstdint>

#include "world/put_task.h"

namespace kwal {

inline constexpr int kIkeDropCount = 12;
inline constexpr std::int32_t kIkeFirstModel = 2900;  // parts 2900 to 2902, the drop 2903
inline constexpr float kIkeDropBottom = 11.7f;
inline constexpr float kIkeDropTop = 17.8f;

class TIkeObject : public TPutTask {
 public:
  explicit TIkeObject(const PutBody& body);
  void ctrl() override;
  void disp() override;

  std::array<Matrix4, 3> parts{};
  Vec3 position{};
  std::array<float, 15> amplitudes{};
  std::array<Angle16, 3> phases{};
  std::array<Angle16, 3> spins{};
  std::array<float, kIkeDropCount> drop_heights{};
  std::array<float, kIkeDropCount> drop_speeds{};
  CameraPoint end;
};

}  // namespace kwal
