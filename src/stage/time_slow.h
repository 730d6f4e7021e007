#pragma once
// Time-slow: a slow-motion effect for a number of frames. While it runs, the
// objects that honour it (enemies, bosses, items, the camera's path
// movement) step only in one frame out of ten, tested through TimeSlowGate,
// while typing and the rest of the game run at full rate; a stopwatch
// overlay counts the seconds down. The game frame steps the state once per
// frame, before the scene's tasks run.

#include <cstdint>

namespace kwal {

// One gate: every frame `rate` comes off the accumulator; when it reaches 0
// or less a tick happens and `period` is added back (one tick in ten frames).
struct TimeSlowGateState {
  std::int32_t active = 0;
  std::int32_t tick = 0;
  float accumulator = 0.0f;
  float period = 0.0f;
  float rate = 0.0f;
};

struct TimeSlowState {
  TimeSlowGateState gate;
  std::uint32_t frames_left = 0;  // 0: no limit
  std::int32_t clock_face = 0;    // set by a start request, cleared by the stop
  // A second gate that nothing starts, so it always passes.
  TimeSlowGateState second;
};

inline constexpr float kTimeSlowPeriod = 10000.0f;
inline constexpr float kTimeSlowRate = 1000.0f;
// The boss's slow (3 seconds).
inline constexpr std::uint32_t kBossTimeSlowFrames = 180;

const TimeSlowState& GetTimeSlowState();

// `StartTimeSlow`: 1 when started, 0 when already running; either way the
// clock-face flag is set. A count of 0 runs until stopped.
std::int32_t StartTimeSlow(std::uint32_t frames);
// `RequestTimeSlow`: what the boss and the game-record service call.
std::int32_t RequestTimeSlow(std::uint32_t frames);
// `StopTimeSlow`: ends the effect and the screen's blur trail.
void StopTimeSlow();
bool IsTimeSlowActive();
// `TimeSlowGate`: 1 when time-slow is not active, else this frame's tick.
std::int32_t TimeSlowGate();
// `TimeSlowGate2`, `ClearTimeSlowGate2`: the second gate.
std::int32_t TimeSlowGate2();
void ClearTimeSlowGate2();

// `StepTimeSlow`: once per game frame. Clears the ticks; while active and
// not paused counts the frames down (stopping at 0) and steps the gate; the
// overlay is drawn while active, paused or not.
void StepTimeSlow();

// Every value and texture handle back to 0 (program start).
void ResetTimeSlow();

// The overlay's textures, held under a reference count: the first acquire
// loads all 29 (stopping at the first that fails), the last release frees them.
void AcquireTimeSlowTextures();
void ReleaseTimeSlowTextures();

}  // namespace kwal
