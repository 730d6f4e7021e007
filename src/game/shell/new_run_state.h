// The state a run of the game starts from, as a new process has it.
#pragma once

namespace kwal {

// Puts back what an earlier run in this process (a test's whole-program run,
// a started game) may have left: frame count, random generators, player slot,
// typing statistics, genre run, word selection, sides, play kind, stage numbers, background, sound kit,
// archive kit, pop-up blink, pulses, scene requests, unusable data files and
// the scene after the boot (none).
void ResetForNewRun();

}  // namespace kwal
