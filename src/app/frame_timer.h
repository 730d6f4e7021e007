#pragma once
// The coarse 17 ms window timer: its ticks arrive as window messages and are
// only counted.

#include <cstdint>

namespace kwal {

class CXBApplication;

inline constexpr std::int32_t kFrameTimerId = 5731;
inline constexpr std::uint32_t kFrameTimerPeriodMs = 17;

// Clears the tick count and starts the timer on the application's window.
bool SetupFrameTimer(CXBApplication& app);
void OnTimerTick();
std::uint32_t GetTimerTicks();

}  // namespace kwal
