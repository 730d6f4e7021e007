#pragma once
// `ModePoints`: the points a mode gives each side, with a "+n" flash. They
// go into each side's score when the mode ends (the destructor), however it
// ends.

#include <cstdint>

namespace kwal {

class ModePoints {
 public:
  ModePoints();
  ~ModePoints();
  ModePoints(const ModePoints&) = delete;
  ModePoints& operator=(const ModePoints&) = delete;

  void Add(int side, std::int32_t points);
  std::int32_t Value(int side) const { return side == 1 ? points[1] : points[0]; }
  void Step();
  void Draw();

  std::int32_t points[2] = {0, 0};
  std::int32_t last_amount = 0;
  std::int32_t flash = 0;
};

}  // namespace kwal
