#pragma once
// The camera's six turn tables: for a turn angle (clamped to 0..8191, up to
// 45 degrees, in steps of 128) the divisor n by which the look turns
// 1 / (n + 1) of the remaining angle per frame.

#include <cstdint>

namespace kwal {

inline constexpr int kTurnTableCount = 6;

int CameraTurnDivisor(int table, int angle);

}  // namespace kwal
