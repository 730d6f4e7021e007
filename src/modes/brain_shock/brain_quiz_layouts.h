#pragma once
// Where a quiz stage's minions fly to and where their word boxes stand, turn
// by turn, and which word file a turn asks from. Minion positions are world
// positions in the quiz stages' camera area; box positions are screen
// positions. Stages whose tables are empty here lay nothing out.

#include <span>

#include "engine/math_types.h"

namespace kwal {

struct BrainMinionSpot {
  Vec3 start;
  Vec3 target;
};

struct BrainBoxSpot {
  float x;
  float y;
};

// All word boxes of the quiz stages stand at this depth.
inline constexpr float kBrainBoxDepth = 0.0101f;

// The minions' spots for the turn, taken in slot order and cycled through
// when more minions are present.
std::span<const BrainMinionSpot> BrainMinionSpots(int stage, int turn);
// The n-th arrived minion's box takes the n-th spot.
std::span<const BrainBoxSpot> BrainBoxRow(int stage, int turn);

// The word file the turn asks from (loaded into the stage's word slot when
// it differs from the loaded one); null keeps the stage's own file.
const char* BrainTurnWordFile(int stage, int turn);

// Stages 61 and 62 show their boxes only once every minion has arrived.
bool BrainRevealWaitsForAll(int stage);

// Stage 54's early turns ask among three: one wrong minion leaves first.
bool BrainDropsOneWrongMinion(int stage, int turn);

}  // namespace kwal
