#pragma once
// The play states the front end above the stage play builds: 13 and 14, the
// ranking name entry after a mode's result steps, and 17 and 18, the
// game-save step. The shell installs them at start-up. Until then the states
// leave the stage for its successor.

namespace kwal {

inline constexpr int kPlayStateNameEntryStart = 13;
inline constexpr int kPlayStateNameEntryRun = 14;
inline constexpr int kPlayStateGameSaveStart = 17;
inline constexpr int kPlayStateGameSaveRun = 18;

using PlayStepFunction = void (*)();

// Null puts the default back.
void SetNameEntrySteps(PlayStepFunction start, PlayStepFunction run);
void RunNameEntryStartStep();
void RunNameEntryRunStep();

// Null puts the default back.
void SetGameSaveSteps(PlayStepFunction start, PlayStepFunction run);
void RunGameSaveStartStep();
void RunGameSaveRunStep();

}  // namespace kwal
