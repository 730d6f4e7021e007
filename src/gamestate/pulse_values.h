#pragma once
// The values menus animate with: a blink level that rises from 0 to 1 and
// back in 36 frames, a pulse level that swings between 1 and 2 in 64 frames,
// and a phase counter that grows by 256 a frame. Stepping them also runs the
// play-time clock.

#include <cstdint>

namespace kwal {

// Once per frame; nothing while a game-state stack level (a pause or a menu)
// is open.
void StepPulseValues();
float GetBlinkLevel();
// Back to the values of the program's start (a run of the whole program in a
// process that has run one before).
void ResetPulseValues();
float GetPulseLevel();

void StepPhaseCounter();
std::uint32_t GetPhaseCounter();

}  // namespace kwal
