#pragma once
// STAND-IN for the result counters of the selected clone record (player
// lower, higher, equal, and the share of lower results) until the clone
// opponent lands: the outcome of a clone battle is reported, not counted.
// The clone code replaces this file; the story result keeps its call.

namespace kwal {

// 0 side 0 lower, 1 side 0 higher, 2 equal.
void CountCloneOutcome(int outcome);

}  // namespace kwal
