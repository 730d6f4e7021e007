#pragma once
// Whether a side meets a mission command: `MissionCheck` tests the command's
// category against the play's state (the stage-cleared signal, the side's
// record and typing statistics, the running mode's clock, question counter
// and counters, the mission counters); `MissionHopeless` says when a command
// can no longer be met. The list queries run them over a stage's command
// list, and the profile keeps which commands a player has achieved.

namespace kwal {

bool MissionCheck(int side, int command, int stage);
bool MissionHopeless(int side, int command, int stage);

// Side 0 on command `index` of the stage's list (false outside it).
bool MissionCommandPassed(int stage, int index);
bool AllMissionCommandsPassed(int stage);
// Of the current stage's commands, those side 0 passes.
int CountPassedMissionCommands();
// Side 0 has no life left, or some command of the list is hopeless for it.
bool MissionLostForSide0(int stage);
// No side plays with a life left, or every command of the list is hopeless
// for both sides.
bool MissionLostForAll(int stage);

// The commands shown: for a progressive mission those achieved in the
// profile, counted from the first, and the next one; otherwise the list.
int CountVisibleMissionCommands(int stage);
// For a mission stage: which visible commands side 0 passed go into the
// profile's mission record, and the mission counts as cleared once every
// command of its list is achieved.
void RecordMissionResults(int stage);

}  // namespace kwal
