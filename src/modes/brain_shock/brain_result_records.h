#pragma once
// The word quiz's records in a profile: one top-10 table and one play
// history per quiz stage. Stages 56 to 58 rank points (higher first), the
// others play time in ms (lower first); valid entries rank before empty
// ones and equal values keep the stored entry ahead.

#include <cstdint>
#include <vector>

#include "gamestate/player_data.h"

namespace kwal {

bool HigherBrainValueFirst(const RecordEntry& a, const RecordEntry& b);
bool LowerBrainValueFirst(const RecordEntry& a, const RecordEntry& b);

struct BrainStoredPlay {
  std::int32_t best_value = 0;  // the best of the table, this play included
  bool new_record = true;       // false when an earlier play is better
};

// Ranks `entry` (its value word holding the play's value) in the stage's
// top-10 table and pushes it onto the stage's history. Outside stages 53
// to 62 nothing is stored and the play is its own best.
BrainStoredPlay StoreBrainPlay(int slot, int stage, const RecordEntry& entry);

// One point of the result's history graph.
struct BrainHistoryPoint {
  std::uint8_t colour;  // the day group, from 1 for the oldest day
  std::int32_t value;   // time stages negated, so that higher is better
};

// The stage's history, oldest first.
std::vector<BrainHistoryPoint> LoadBrainHistory(int slot, int stage);

}  // namespace kwal
