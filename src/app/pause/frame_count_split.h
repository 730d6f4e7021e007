#pragma once
// Play times kept as frame counts, split for display.

#include <cstdint>

namespace kwal {

// `SplitFrameCount`: hours = frames / (rate x 3600), minutes = frames /
// (rate x 60) mod 60, seconds = frames / rate mod 60, hundredths = frames x
// 100 / rate mod 100, in truncating integer arithmetic. A rate of 0 or below
// gives all zeros.
void SplitFrameCount(std::int32_t rate, std::int32_t frames, std::int32_t* hours, std::int32_t* minutes,
                     std::int32_t* seconds, std::int32_t* hundredths);

}  // namespace kwal
