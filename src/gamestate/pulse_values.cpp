/*
 * Advances two frame counters and derives the blink and pulse levels from them, so the getters
 * only return stored values. The phase counter is stepped by its own call and is not held back by
 * the stack test in StepPulseValues.
 */
#include "gamestate/pulse_values.h"

#include "engine/angle_math.h"
#include "engine/math_types.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_services_host.h"

namespace kwal {
namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
constexpr std::uint32_t kBlinkDegreesPerFrame = 5;
constexpr std::uint32_t kPulseAnglePerFrame = 1024;  // a full turn in 64 frames
constexpr std::uint32_t kPhasePerFrame = 256;

struct PulseState {
  std::uint32_t blink_frame = 0;
  float blink = 0.0f;
  std::uint32_t pulse_frame = 0;
  float pulse = 1.0f;
  std::uint32_t phase = 0;
};

PulseState g_pulse;

}  // namespace

void StepPulseValues() {
  if (!GetRecordServicesHost().IsTopStateBelow(1)) return;
  ++g_pulse.blink_frame;
  // Frame 18 gives 90 degrees and level 1; frame 36 wraps to 0.
  const auto degrees = static_cast<float>((g_pulse.blink_frame * kBlinkDegreesPerFrame) % 180);
  g_pulse.blink = FloatSin(degrees * kRadiansPerDegree);
  ++g_pulse.pulse_frame;
  const auto angle = static_cast<Angle16>(g_pulse.pulse_frame * kPulseAnglePerFrame);
  // Maps a sine of -1 to 1 and of +1 to 2.
  g_pulse.pulse = (KzSin(angle) + 1.0f) * 0.5f + 1.0f;
  // Skipped by the early return above, which leaves the clock's start where it was.
  AccruePlayTime();
}

float GetBlinkLevel() { return g_pulse.blink; }

void ResetPulseValues() { g_pulse = PulseState{}; }

float GetPulseLevel() { return g_pulse.pulse; }

void StepPhaseCounter() { g_pulse.phase += kPhasePerFrame; }

std::uint32_t GetPhaseCounter() { return g_pulse.phase; }

}  // namespace kwal
