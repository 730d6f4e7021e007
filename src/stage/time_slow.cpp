/*
 * Slows chosen objects by letting them step in one frame out of ten, for a set number of frames or
 * until stopped. StartTimeSlow arms the gate, StepTimeSlow advances it, and TimeSlowGate gives the
 * answer that holds until the next step. They share g_state, so the step must run before the
 * frame's readers.
 */
#include "stage/time_slow.h"

#include "app/pause/game_state_stack.h"
#include "stage/screen_fade.h"
#include "stage/time_slow_overlay.h"

namespace kwal {
namespace {

TimeSlowState g_state;

void StartGate(TimeSlowGateState& gate) {
  gate.active = 1;
  gate.tick = 1;
  gate.accumulator = kTimeSlowPeriod;
  gate.period = kTimeSlowPeriod;
  gate.rate = kTimeSlowRate;
}

void StepGate(TimeSlowGateState& gate) {
  gate.accumulator -= gate.rate;
  // From 10000, nine steps leave 1000; the tenth reaches 0, ticks and refills to 10000.
  if (gate.accumulator <= 0.0f) {
    gate.tick = 1;
    gate.accumulator += gate.period;
  }
}

}  // namespace

const TimeSlowState& GetTimeSlowState() { return g_state; }

std::int32_t StartTimeSlow(std::uint32_t frames) {
  g_state.clock_face = 1;
  if (g_state.gate.active != 0) return 0;
  StartGate(g_state.gate);
  g_state.frames_left = frames;
  return 1;
}

std::int32_t RequestTimeSlow(std::uint32_t frames) { return StartTimeSlow(frames); }

void StopTimeSlow() {
  g_state.gate = TimeSlowGateState{0, 0, kTimeSlowPeriod, kTimeSlowPeriod, kTimeSlowRate};
  g_state.clock_face = 0;
  g_state.frames_left = 0;
  SetFadeLevel(0);
}

bool IsTimeSlowActive() { return g_state.gate.active != 0; }

std::int32_t TimeSlowGate() { return g_state.gate.active == 0 ? 1 : g_state.gate.tick; }

std::int32_t TimeSlowGate2() { return g_state.second.active == 0 ? 1 : g_state.second.tick; }

void ClearTimeSlowGate2() {
  g_state.second.active = 0;
  g_state.second.tick = 0;
}

void StepTimeSlow() {
  g_state.gate.tick = 0;
  g_state.second.tick = 0;
  if (g_state.gate.active != 0) {
    if (IsTopStateBelow(1)) {
      // Testing for 0 first keeps an unlimited run from wrapping the unsigned count. A count of 1
      // stops here, before the overlay is drawn.
      if (g_state.frames_left != 0 && --g_state.frames_left == 0) {
        StopTimeSlow();
        return;
      }
      StepGate(g_state.gate);
    }
    DrawTimeSlowOverlay(g_state.frames_left);
  }
  if (g_state.second.active != 0 && IsTopStateBelow(1)) StepGate(g_state.second);
}

void ResetTimeSlow() {
  g_state = TimeSlowState{};
  ForgetTimeSlowTextures();
}

}  // namespace kwal
