#pragma once
// Play states 13 and 14, the ranking name entry after a mode's result steps:
// its set-up and its run step. The front end above the stage play builds
// them; the shell installs them at start-up. Until then the states leave the
// stage for its successor.

namespace kwal {

inline constexpr int kPlayStateNameEntryStart = 13;
inline constexpr int kPlayStateNameEntryRun = 14;

using PlayStepFunction = void (*)();

// Null puts the default back.
void SetNameEntrySteps(PlayStepFunction start, PlayStepFunction run);
void RunNameEntryStartStep();
void RunNameEntryRunStep();

}  // namespace kwal
