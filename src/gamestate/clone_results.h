#pragma once
// The win counts of a clone record: the games it played against the local
// player, the server's counts, and the win ratio of whichever of the two was
// written last.

#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

// wins / (wins + losses + draws); 0 before any game.
float CloneWinRatio(std::uint16_t wins, std::uint16_t losses, std::uint16_t draws);

// Writes the server's counts and the ratio from them.
void SetCloneServerResults(CloneRecord& clone, std::uint16_t wins, std::uint16_t losses, std::uint16_t draws);

// One game against the clone: it wins when the player's total is below its
// own, draws on equal totals and loses otherwise; the ratio then follows the
// local counts.
void CountCloneLocalResult(CloneRecord& clone, std::int32_t player_total, std::int32_t clone_total);

// The same on the current profile's selected clone; nothing when that slot
// holds no clone.
void CountSelectedCloneResult(std::int32_t player_total, std::int32_t clone_total);

}  // namespace kwal
