#pragma once
// The endurance drill's meter: each round waits for the script, announces
// itself, blinks until the announced word is typed, fades, counts in and
// then runs the clock for its share of the time; between rounds the clock
// is frozen and the next round's word comes first.

#include <cstdint>

namespace kwal {

class DrillModeTask;

enum class DrillMeterPhase : std::int32_t { kWait, kAnnounce, kBlink, kFade, kReady, kRun };

// The panel's alpha (0 to 255) on frame `frame` of a phase: a blink, a fade
// over three seconds, else opaque.
std::int32_t DrillMeterAlpha(DrillMeterPhase phase, std::int32_t frame, int fps);

void LoadEnduranceMeterRows();
void StepEnduranceMeter(DrillModeTask& mode);
// A completed word ends the blink.
void EnduranceWordTyped(DrillModeTask& mode);

}  // namespace kwal
